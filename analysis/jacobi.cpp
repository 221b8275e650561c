/*
 * Builds the restricted three-body model of a scenario and reads the constant a jacobi map is
 * drawn at. PrepararModeloJacobi turns the masses into mu, takes the collinear points from the
 * Roche model, and evaluates DosOmega at all five Lagrange points to fill cLagrange.
 */
#include "analysis/jacobi.h"

#include <cmath>
#include <string>

#include "plot/ejecucion.h"
#include "scenario/numero_estricto.h"

namespace velindor {

double ModeloJacobi::DosOmega(double xi1, double xi2, double y) const {
  const double x = xi1 - mu;
  const double y2 = y * y;
  const double r1 = std::sqrt(xi1 * xi1 + y2);
  const double r2 = std::sqrt(xi2 * xi2 + y2);
  // X comes from xi1 - mu, while r1 and r2 use the given offsets directly.
  return x * x + y2 + 2 * unoMenosMu / r1 + 2 * mu / r2;
}

std::optional<ModeloJacobi> PrepararModeloJacobi(const DatosCuerpos& datos) {
  const double d = datos.DistanciaCuerpos;
  if (!std::isfinite(d) || d == 0) return std::nullopt;
  const std::optional<ModeloRoche> roche = PrepararModeloRoche(datos.MasaMayor, datos.MasaMenor);
  if (!roche) return std::nullopt;
  const ModeloRoche& r = *roche;
  ModeloJacobi m;
  const double q = datos.MasaMenor / datos.MasaMayor;
  if (!(q > 0) || !std::isfinite(q)) return std::nullopt;
  // Built from q alone: q = 1 gives mu = 0.5 and unoMenosMu = 0.5.
  m.mu = q / (1 + q);
  m.unoMenosMu = 1 / (1 + q);
  m.d = d;
  const double ad = std::fabs(d);
  // G (M + m) / |d| as G M (1 + q) / |d|, which overflows later.
  m.unidadC = kGravitacion * datos.MasaMayor / ad * (1 + q);
  m.omega = std::sqrt(m.unidadC) / ad;
  if (!std::isfinite(m.unidadC) || !(m.omega > 0) || !std::isfinite(m.omega)) return std::nullopt;

  // The collinear points from the model about the lighter body.
  double xi2L1, xi2L2, xi1L3;
  // When the minor body is not the lighter one, its points are restated from the model's other
  // body, so L1 becomes -(1 - s1).
  if (r.menorLigero) {
    xi2L1 = -r.s1;
    xi2L2 = r.s2;
    xi1L3 = -r.z3;
  } else {
    xi2L1 = -(1 - r.s1);
    xi2L2 = r.z3;
    xi1L3 = -r.s2;
  }
  m.xiL1 = xi2L1;
  m.xiL2 = xi2L2;
  m.cLagrange[0] = m.DosOmega(1 + xi2L1, xi2L1, 0);
  m.cLagrange[1] = m.DosOmega(1 + xi2L2, xi2L2, 0);
  m.cLagrange[2] = m.DosOmega(xi1L3, xi1L3 - 1, 0);
  // Offsets 0.5 and -0.5 at height sqrt(3)/2 put L4 at distance 1 from both bodies.
  m.cLagrange[3] = m.DosOmega(0.5, -0.5, std::sqrt(3.0) / 2);
  // Omega depends on Y only through Y^2, so the mirror point L5 has the same C.
  m.cLagrange[4] = m.cLagrange[3];
  return m;
}

std::optional<ConstanteJacobi> LeerConstanteJacobi(std::string_view texto) {
  if (texto.size() == 2 && texto[0] == 'L' && texto[1] >= '1' &&
      texto[1] <= '5') {
    return ConstanteJacobi{texto[1] - '0', 0};
  }
  const std::optional<double> v = LeerNumeroEstricto(texto);
  if (!v) return std::nullopt;
  return ConstanteJacobi{0, *v};
}

}  // namespace velindor
