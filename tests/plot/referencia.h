#pragma once

// The dominance map written out plainly, one operation after another, as the
// reference the program's map must match bit for bit: sine and cosine for
// every sample, the scale factor read afresh twice per sample, one point call
// per sample. No fault checks: it is only run on scenarios that compute.

#include <cmath>

#include "plot/ejecucion.h"
#include "plot/superficie_dibujo.h"
#include "scenario/datos_cuerpos.h"

namespace velindor::prueba {

inline void CampoLiteral(const DatosCuerpos& d, SuperficieDibujo& s) {
  auto factorEscala = [&] { return static_cast<double>(s.AnchoInterior()) / d.AnchoTotal; };
  auto radianes = [](double t) {
    const float pi = 3.141592f;
    const float media = 180.0f;
    const float q = pi / media;
    return t * static_cast<double>(q);
  };
  const double paso = d.DistanciaCuerpos / 100;
  const double fin = d.AnchoTotal;
  for (double r = d.RadioMayor; paso >= 0 ? r <= fin : r >= fin; r = r + paso) {
    const double g1 = d.MasaMayor / (r * r) * 6.67e-11;
    for (double t = 0; t <= 360; t = t + 1) {
      double a = radianes(t);
      const double cx = std::cos(a) * r;
      const double dx = d.DistanciaCuerpos - cx;
      a = radianes(t);
      const double sy = std::sin(a) * r;
      const double dist = std::sqrt(sy * sy + dx * dx);
      const double x = (d.AnchoTotal / 6 + d.RadioMayor + cx) * factorEscala();
      const double y = factorEscala() * sy;
      const double g2 = d.MasaMenor / (dist * dist) * 6.67e-11;
      s.Punto(static_cast<float>(x), static_cast<float>(y),
              g1 >= g2 ? colores::kDominaMayor : colores::kDominaMenor);
    }
  }
}

}  // namespace velindor::prueba
