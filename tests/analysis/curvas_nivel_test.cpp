// Level curves by marching squares: closed and open curves, saddle cells,
// left-out cells and the nodes' signs given row by row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analysis/curvas_nivel.h"

namespace velindor {
namespace {

using Funcion = std::function<double(double, double)>;

// The grid's last node may fall an ulp short of the rectangle's side.
bool EnElBorde(const PuntoPlano& p, const RejillaNivel& r) {
  auto Cerca = [](double a, double b) { return std::fabs(a - b) < 1e-12; };
  return Cerca(p.x, r.x0) || Cerca(p.x, r.x1) || Cerca(p.y, r.y0) || Cerca(p.y, r.y1);
}

// The same sides as f, worked out a row or a batch of points at a time.
LadosNivel LadosDe(const Funcion& f) {
  LadosNivel lados;
  lados.fila = [f](const double* xs, int n, double y, std::uint8_t* dentro) {
    for (int i = 0; i < n; ++i) dentro[i] = !(f(xs[i], y) < 0);
  };
  lados.puntos = [f](const double* xs, const double* ys, int n, std::uint8_t* dentro) {
    for (int i = 0; i < n; ++i) dentro[i] = !(f(xs[i], ys[i]) < 0);
  };
  return lados;
}

// Every point lies on f = 0; closed curves end on their first point, open
// ones on the rectangle's border. Giving the sides a row or a batch of
// points at a time changes no point.
TEST(CurvasNivel, CerradasYAbiertas) {
  struct Caso {
    std::string nombre;
    Funcion f;
    RejillaNivel rejilla;
    int cerradas;
    int abiertas;
  };
  const std::vector<Caso> casos = {
      {"circulo", [](double x, double y) { return 0.5 - (x * x + y * y); }, {-1, -1, 1, 1, 40, 40}, 1, 0},
      {"dos circulos",
       [](double x, double y) {
         return std::max(0.09 - ((x + 0.5) * (x + 0.5) + y * y), 0.04 - ((x - 0.5) * (x - 0.5) + y * y));
       },
       {-1, -1, 1, 1, 64, 48},
       2,
       0},
      {"recta", [](double x, double y) { return y - 0.3 * x - 0.1; }, {-1, -1, 1, 1, 17, 23}, 0, 1},
      // Cut by the rectangle: two arcs of one circle.
      {"arcos", [](double x, double y) { return 1 - (x * x + y * y); }, {-2, -0.5, 2, 0.5, 50, 50}, 0, 2},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const std::vector<Curva> curvas = CurvasNivel(caso.f, caso.rejilla);
    int cerradas = 0;
    int abiertas = 0;
    for (const Curva& c : curvas) {
      ASSERT_GE(c.size(), 3u);
      for (const PuntoPlano& p : c) EXPECT_NEAR(caso.f(p.x, p.y), 0, 1e-12);
      if (c.front().x == c.back().x && c.front().y == c.back().y) {
        ++cerradas;
      } else {
        ++abiertas;
        EXPECT_TRUE(EnElBorde(c.front(), caso.rejilla));
        EXPECT_TRUE(EnElBorde(c.back(), caso.rejilla));
      }
    }
    EXPECT_EQ(cerradas, caso.cerradas);
    EXPECT_EQ(abiertas, caso.abiertas);

    const std::vector<Curva> porFilas = CurvasNivel(caso.f, caso.rejilla, {}, LadosDe(caso.f));
    ASSERT_EQ(porFilas.size(), curvas.size());
    for (std::size_t k = 0; k < curvas.size(); ++k) {
      ASSERT_EQ(porFilas[k].size(), curvas[k].size());
      for (std::size_t i = 0; i < curvas[k].size(); ++i) {
        EXPECT_EQ(porFilas[k][i].x, curvas[k][i].x);
        EXPECT_EQ(porFilas[k][i].y, curvas[k][i].y);
      }
    }
  }
}

// x y + e on a grid whose middle cell is a saddle (its corners alternate
// in sign): the value at the cell's centre, e, decides which corners the
// curves cut off, so each curve is one branch of the hyperbola x y = -e,
// on one side of the y axis, from border to border.
TEST(CurvasNivel, CeldaSilla) {
  const RejillaNivel r{-1, -1, 1, 1, 7, 7};
  for (double e : {0.01, -0.01}) {
    SCOPED_TRACE(e);
    const Funcion f = [e](double x, double y) { return x * y + e; };
    const std::vector<Curva> curvas = CurvasNivel(f, r);
    ASSERT_EQ(curvas.size(), 2u);
    for (const Curva& c : curvas) {
      EXPECT_TRUE(EnElBorde(c.front(), r));
      EXPECT_TRUE(EnElBorde(c.back(), r));
      EXPECT_FALSE(c.front().x == c.back().x && c.front().y == c.back().y);
      const bool izquierda = c.front().x < 0;
      for (const PuntoPlano& p : c) {
        EXPECT_NEAR(f(p.x, p.y), 0, 1e-12);
        EXPECT_EQ(p.x < 0, izquierda) << p.x << ", " << p.y;
      }
    }
  }
}

// Cells whose centre is left out hold no segment: a circle with its right
// half's cells left out is one open arc, ending inside the rectangle where
// the left-out cells begin.
TEST(CurvasNivel, CeldasOmitidas) {
  const RejillaNivel r{-1, -1, 1, 1, 40, 40};
  const Funcion f = [](double x, double y) { return 0.5 - (x * x + y * y); };
  const std::vector<Curva> curvas = CurvasNivel(f, r, [](double x, double) { return x > 0; });
  ASSERT_EQ(curvas.size(), 1u);
  const Curva& c = curvas[0];
  EXPECT_FALSE(EnElBorde(c.front(), r));
  EXPECT_FALSE(EnElBorde(c.back(), r));
  for (const PuntoPlano& p : c) EXPECT_LE(p.x, 1e-12);
  EXPECT_NEAR(c.front().x, 0, 1e-12);
  EXPECT_NEAR(c.back().x, 0, 1e-12);
  EXPECT_NEAR(c.front().y, -c.back().y, 1e-12);
}

}  // namespace
}  // namespace velindor
