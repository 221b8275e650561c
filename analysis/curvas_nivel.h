#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "analysis/criterio.h"

namespace velindor {

// A rectangle of the plane sampled on a grid of nx x ny cells.
struct RejillaNivel {
  double x0 = 0;
  double y0 = 0;
  double x1 = 1;
  double y1 = 1;
  int nx = 1;
  int ny = 1;
};

// Faster ways to the side of f's sign, as a caller may have them, each
// giving exactly what f itself would: dentro[i] = !(f(x, y) < 0), 1 or 0.
struct LadosNivel {
  // At a row of the grid's nodes, (xs[i], y) for i in [0, n).
  std::function<void(const double* xs, int n, double y, std::uint8_t* dentro)> fila;
  // At the points (xs[i], ys[i]) for i in [0, n).
  std::function<void(const double* xs, const double* ys, int n, std::uint8_t* dentro)> puntos;
};

// The curves where f changes sign (f >= 0 on one side, f < 0 or NaN-free
// negative on the other; a NaN counts as >= 0), traced by marching squares
// over the grid: each crossing is found on its cell's edge by bisection
// of f itself, so the points lie on the curve to the double's precision
// wherever f is monotone along the edge. Crossings are joined into
// polylines: closed ones end on their first point, open ones end on the
// rectangle's border. Cells whose centre `omitir` accepts are left out.
// Those of `lados` that are given stand in for f at the nodes and along
// the bisections.
std::vector<Curva> CurvasNivel(const std::function<double(double, double)>& f,
                               const RejillaNivel& rejilla,
                               const std::function<bool(double, double)>& omitir = {},
                               const LadosNivel& lados = {});

}  // namespace velindor
