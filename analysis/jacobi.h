#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "analysis/roche.h"
#include "scenario/datos_cuerpos.h"

namespace velindor {

// The restricted three-body problem in the units textbooks tabulate it in:
// lengths in units of the distance d, masses in M + m, times in 1/omega with
// omega^2 = G (M + m) / |d|^3, the origin at the barycentre, the major body
// at (-mu, 0) and the minor one at (1 - mu, 0), mu = m / (M + m). The
// effective potential is Omega = (X^2 + Y^2) / 2 + (1 - mu) / r1 + mu / r2,
// and a particle moving at speed v there keeps C = 2 Omega - v^2, Jacobi's
// constant. A point of the run's frame (metres from the major body's
// centre, the minor body at (d, 0)) maps to X = x / d - mu, Y = y / d; a
// negative d turns the plane half a turn, which keeps its sense.
struct ModeloJacobi {
  double mu = 0;          // the minor body's share of the mass
  double unoMenosMu = 1;  // the major body's, formed without rounding 1 - mu
  double d = 1;           // metres
  double omega = 1;       // radians per second
  double unidadC = 1;     // (omega d)^2: a dimensionless C times it is m^2/s^2
  // The Lagrange points' C: L1 between the bodies, L2 beyond the minor
  // body, L3 beyond the major one, L4 and L5.
  std::array<double, 5> cLagrange{};
  // The collinear points as offsets from the minor body along X (L1's
  // negative, L2's positive), for the planes across the axis through them.
  double xiL1 = 0;
  double xiL2 = 0;

  // 2 Omega at the point given by its offsets from the major body (xi1 = X +
  // mu) and from the minor one (xi2 = X - 1 + mu), both given so that
  // neither is formed by a difference that loses digits.
  double DosOmega(double xi1, double xi2, double y) const;
};

// Both masses positive and finite, the distance finite and not 0: the
// model; otherwise none.
std::optional<ModeloJacobi> PrepararModeloJacobi(const DatosCuerpos& datos);

// The constant a jacobi map is drawn at: a dimensionless number, or the C
// of one of the Lagrange points (1 to 5).
struct ConstanteJacobi {
  int lagrange = 1;  // 1..5: that point's C; 0: `valor`
  double valor = 0;

  double En(const ModeloJacobi& m) const {
    return lagrange >= 1 && lagrange <= 5 ? m.cLagrange[lagrange - 1] : valor;
  }
};

// "L1" .. "L5" or a finite number in the program's strict notation; none
// otherwise.
std::optional<ConstanteJacobi> LeerConstanteJacobi(std::string_view texto);

}  // namespace velindor
