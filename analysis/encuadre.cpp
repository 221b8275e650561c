#include "analysis/encuadre.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "analysis/criterio.h"
#include "analysis/figuras_analiticas.h"
#include "scenario/fallo.h"

namespace velindor {

namespace {

// How much wider than the region the view is: room for what lies just
// beyond it (the Moon's orbit about the Earth's region in Sun-Earth).
constexpr double kHolgura = 1.6;

struct Caja {
  double x0 = std::numeric_limits<double>::infinity();
  double x1 = -std::numeric_limits<double>::infinity();
  double y0 = std::numeric_limits<double>::infinity();
  double y1 = -std::numeric_limits<double>::infinity();

  void Anadir(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
  bool Vacia() const { return !(x1 >= x0 && y1 >= y0); }
};

// Whether a curve of the boundary is about the minor body: its mean point
// nearer the minor body's centre than the major body's.
bool CurvaDelMenor(const Curva& c, double distancia) {
  if (c.empty()) return false;
  double sx = 0;
  double sy = 0;
  for (const PuntoPlano& p : c) {
    sx += p.x;
    sy += p.y;
  }
  const double n = static_cast<double>(c.size());
  return std::hypot(sx / n - distancia, sy / n) < std::hypot(sx / n, sy / n);
}

// The minor body's region by the criterion, as a box in metres; empty where
// there is none to frame.
Caja RegionDelMenor(const DatosCuerpos& datos, const Criterio& criterio) {
  Caja caja;
  const double d = datos.DistanciaCuerpos;
  if (criterio.nombre == CriterioAceleracion().nombre) {
    const Frontera f = CalcularFiguras(datos).frontera;
    if (f.tipo == Frontera::Tipo::Circulo && f.menorDentro && f.centro && f.radio) {
      caja.Anadir(*f.centro - *f.radio, -*f.radio);
      caja.Anadir(*f.centro + *f.radio, *f.radio);
    }
    return caja;
  }
  std::vector<Curva> curvas;
  try {
    curvas = criterio.Preparar(datos)->Frontera();
  } catch (const FalloEjecucion&) {
    return caja;
  }
  for (const Curva& c : curvas) {
    if (!CurvaDelMenor(c, d)) continue;
    for (const PuntoPlano& p : c) caja.Anadir(p.x, p.y);
  }
  return caja;
}

}  // namespace

std::optional<Encuadre> EncuadreMenor(const DatosCuerpos& datos, const Criterio& criterio,
                                      int ancho, int alto) {
  if (ancho <= 0 || alto <= 0) return std::nullopt;
  const double d = datos.DistanciaCuerpos;
  const double radio = std::fabs(datos.RadioMenor);
  if (!std::isfinite(d)) return std::nullopt;
  Caja caja = RegionDelMenor(datos, criterio);
  Encuadre e;
  if (!caja.Vacia() && std::isfinite(radio)) {
    // The minor body's disk is in the view too.
    caja.Anadir(d - radio, -radio);
    caja.Anadir(d + radio, radio);
    e.xCentro = caja.x0 / 2 + caja.x1 / 2;
    e.yCentro = caja.y0 / 2 + caja.y1 / 2;
    e.metrosPorPixel = kHolgura * std::max((caja.x1 - caja.x0) / ancho, (caja.y1 - caja.y0) / alto);
  } else {
    e.xCentro = d;
    e.metrosPorPixel = radio * 6 / std::min(ancho, alto);
  }
  if (!(e.metrosPorPixel > 0) || !std::isfinite(e.metrosPorPixel) || !std::isfinite(e.xCentro) ||
      !std::isfinite(e.yCentro)) {
    return std::nullopt;
  }
  return e;
}

}  // namespace velindor
