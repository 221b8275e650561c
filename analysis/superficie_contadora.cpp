#include "analysis/superficie_contadora.h"

#include "plot/color.h"

namespace velindor {

void SuperficieContadora::Contar(Color color) {
  if (color == colores::kDominaMayor) {
    ++mayor_;
  } else if (color == colores::kDominaMenor) {
    ++menor_;
  } else {
    for (std::size_t k = 0; k < otras_.size(); ++k) {
      if (color == otras_[k]) {
        ++cuentaOtras_;
        ++porOtra_[k];
      }
    }
  }
}

// The map's batches are nearly all in the two dominance colours: those are
// counted in one pass without branches, the rest (axes, a criterion's other
// regions) one by one only when the batch holds any.
void SuperficieContadora::Puntos(std::span<const PuntoColor> puntos) {
  std::int64_t mayor = 0;
  std::int64_t menor = 0;
  for (const PuntoColor& p : puntos) {
    mayor += p.color == colores::kDominaMayor;
    menor += p.color == colores::kDominaMenor;
  }
  mayor_ += mayor;
  menor_ += menor;
  if (!otras_.empty() && mayor + menor != static_cast<std::int64_t>(puntos.size())) {
    for (const PuntoColor& p : puntos) {
      if (p.color != colores::kDominaMayor && p.color != colores::kDominaMenor) Contar(p.color);
    }
  }
  destino_.Puntos(puntos);
}

}  // namespace velindor
