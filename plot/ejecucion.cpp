#include "plot/ejecucion.h"

#include <array>
#include <cstddef>
#include <span>

#include "plot/aritmetica.h"

namespace velindor {

using aritmetica::Comprobar;

double GradosARadianes(double t) {
  constexpr float kPi = 3.141592f;
  constexpr float kMediaVuelta = 180.0f;
  // The quotient is formed in single precision, then widened.
  const float radianesPorGrado = kPi / kMediaVuelta;
  return static_cast<double>(radianesPorGrado) * t;
}

void Ejecucion::Ejecutar() {
  CalcularAnchoTotal();
  EstablecerEscala();
  DibujarEjes();
  DibujarCampo();
  superficie_.Refrescar();
  DibujarCuerpos();
}

void Ejecucion::CalcularAnchoTotal() {
  // Three times half the distance plus both radii, left to right.
  datos_.AnchoTotal = Comprobar(
      (datos_.DistanciaCuerpos / 2 + datos_.RadioMayor + datos_.RadioMenor) * 3, "AnchoTotal");
}

void Ejecucion::EstablecerEscala() {
  const float alto = superficie_.AltoInterior();
  const float ancho = superficie_.AnchoInterior();
  const float altoOtraVez = superficie_.AltoInterior();
  // y = 0 runs through the middle; the units stay what they were.
  superficie_.FijarEscala(0, -alto / 2, ancho, altoOtraVez / 2);
}

// The axes are a point every unit of the frame (some fourteen thousand on a
// fresh window), handed to the surface in batches of kLoteEjes and in the
// order the loops visit them, as if each had been drawn alone.
void Ejecucion::DibujarEjes() {
  constexpr std::size_t kLoteEjes = 512;
  std::array<SuperficieDibujo::PuntoColor, kLoteEjes> lote;
  std::size_t n = 0;
  auto poner = [&](float x, float y) {
    lote[n++] = {x, y, colores::kEjes};
    if (n == kLoteEjes) {
      superficie_.Puntos(lote);
      n = 0;
    }
  };
  const float ancho = superficie_.AnchoInterior();
  for (double x = 0; x <= ancho; x += 1) {
    poner(static_cast<float>(x), 0);
  }
  const double fin = superficie_.AltoInterior() / 2.0;
  const double inicio = -(superficie_.AltoInterior() / 2.0);
  for (double y = inicio; y <= fin; y += 1) {
    poner(0, static_cast<float>(y));
  }
  if (n > 0) superficie_.Puntos(std::span(lote.data(), n));
}

double Ejecucion::FactorEscala() const {
  return aritmetica::Dividir(static_cast<double>(superficie_.AnchoInterior()), datos_.AnchoTotal,
                             "FactorEscala");
}

void EjecutarSecuencia(DatosCuerpos& datos, SuperficieDibujo& superficie,
                       IndicadorProgreso& progreso) {
  Ejecucion(datos, superficie, progreso).Ejecutar();
}

}  // namespace velindor
