#include "analysis/figuras_analiticas.h"

#include <cmath>

namespace velindor {

namespace {

std::optional<double> SiFinito(double x) {
  if (std::isfinite(x)) return x;
  return std::nullopt;
}

// Both accelerations are equal where M r2^2 = m r1^2. With r1^2 = x^2 + y^2
// and r2^2 = (x - d)^2 + y^2 that is (M - m)(x^2 + y^2) - 2 M d x + M d^2 = 0:
// a circle about x = M d / (M - m) of radius |d| sqrt(M m) / |M - m| when the
// masses differ and share a sign, the line x = d / 2 when they are equal.
// The crossings are written in the square roots of the masses, which keeps
// the neutral point free of cancellation.
Frontera CalcularFrontera(double d, double M, double m) {
  Frontera f;
  const bool mismoSigno = (M > 0 && m > 0) || (M < 0 && m < 0);
  if (!mismoSigno) {
    // A zero mass pulls nowhere, and masses of opposite sign never balance.
    // The comparison g1 >= g2 then has one answer everywhere.
    f.tipo = Frontera::Tipo::Ninguna;
    f.mayorEnTodo = M >= 0 && m <= 0;
    return f;
  }
  if (M == m) {
    f.tipo = Frontera::Tipo::Recta;
    f.recta = SiFinito(d / 2);
    f.cruceInterior = f.recta;
    return f;
  }
  f.tipo = Frontera::Tipo::Circulo;
  const double s = std::sqrt(std::fabs(M));
  const double t = std::sqrt(std::fabs(m));
  // The ratios are formed first, so that a distance near the top of the
  // double range does not overflow on the way.
  f.cruceInterior = SiFinito(d * (s / (s + t)));
  f.cruceExterior = SiFinito(d * (s / (s - t)));
  f.centro = SiFinito(d * (M / (M - m)));
  f.radio = SiFinito(std::fabs(d) * (s * t / std::fabs(M - m)));
  // With positive masses the more massive body's pull wins near the other
  // one's far side; with negative masses every comparison turns round.
  f.menorDentro = (std::fabs(M) > std::fabs(m)) != (M < 0);
  return f;
}

}  // namespace

FigurasAnaliticas CalcularFiguras(const DatosCuerpos& datos) {
  const double d = datos.DistanciaCuerpos;
  const double M = datos.MasaMayor;
  const double m = datos.MasaMenor;

  FigurasAnaliticas fig;
  fig.frontera = CalcularFrontera(d, M, m);
  fig.puntoNeutro = fig.frontera.cruceInterior;

  const double cocienteHill = m / (3.0 * M);
  if (std::isfinite(cocienteHill) && cocienteHill >= 0) {
    fig.radioHill = SiFinito(std::fabs(d) * std::cbrt(cocienteHill));
  }
  const double cocienteLaplace = m / M;
  if (std::isfinite(cocienteLaplace) && cocienteLaplace >= 0) {
    fig.radioLaplace = SiFinito(std::fabs(d) * std::pow(cocienteLaplace, 0.4));
  }
  return fig;
}

}  // namespace velindor
