#include "analysis/vistas.h"

#include <cmath>

namespace velindor {

VistaFigura VistaDelMarco(const MarcoPixeles& marco, int anchoPx, int altoPx, int escala) {
  VistaFigura v;
  const double ppm = marco.pixelesPorMetro;
  v.x = (anchoPx / 2.0 - marco.centroX) / ppm;
  v.y = (marco.centroY - altoPx / 2.0) / std::fabs(ppm);
  v.mpp = escala / std::fabs(ppm);
  v.ancho = anchoPx / escala;
  v.alto = altoPx / escala;
  return v;
}

}  // namespace velindor
