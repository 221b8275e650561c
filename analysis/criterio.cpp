/*
 * Lists the criteria of dominance, finds one by name and checks that a scenario admits a physical
 * criterion. CriterioDeNombre searches the fixed list first and then checks jacobi by itself,
 * since jacobi is not listed. ExigirCriterioFisico throws FalloEjecucion for bad masses before it
 * checks the distance.
 */
#include "analysis/criterio.h"

#include <array>
#include <cmath>

#include "scenario/fallo.h"

namespace velindor {

std::span<const Criterio* const> Criterios() {
  static const std::array<const Criterio*, 3> kCriterios{
      &CriterioAceleracion(), &CriterioLaplace(), &CriterioRoche()};
  return kCriterios;
}

const Criterio* CriterioDeNombre(std::string_view nombre) {
  for (const Criterio* c : Criterios()) {
    if (c->nombre == nombre) return c;
  }
  if (nombre == CriterioJacobi().nombre) return &CriterioJacobi();
  return nullptr;
}

void ExigirCriterioFisico(const DatosCuerpos& datos, const char* donde) {
  const double M = datos.MasaMayor;
  const double m = datos.MasaMenor;
  // The ratio checks catch masses that are each valid but too far apart: m = 1e-300 and M = 1e100
  // give m / M of 1e-400, which underflows to 0 and throws.
  if (!(M > 0) || !(m > 0) || !std::isfinite(M) || !std::isfinite(m) || !(m / M > 0) ||
      !std::isfinite(m / M)) {
    throw FalloEjecucion(TipoFallo::MasasNoPositivas, donde);
  }
  const double d = datos.DistanciaCuerpos;
  if (d == 0 || !std::isfinite(d)) throw FalloEjecucion(TipoFallo::DivisionPorCero, donde);
}

std::string_view NombresCriterios() { return "aceleracion, laplace, roche, jacobi"; }

}  // namespace velindor
