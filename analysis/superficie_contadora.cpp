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

}  // namespace velindor
