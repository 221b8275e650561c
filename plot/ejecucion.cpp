#include "plot/ejecucion.h"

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

void Ejecucion::DibujarEjes() {
  const float ancho = superficie_.AnchoInterior();
  for (double x = 0; x <= ancho; x += 1) {
    superficie_.Punto(static_cast<float>(x), 0, colores::kEjes);
  }
  const double fin = superficie_.AltoInterior() / 2.0;
  const double inicio = -(superficie_.AltoInterior() / 2.0);
  for (double y = inicio; y <= fin; y += 1) {
    superficie_.Punto(0, static_cast<float>(y), colores::kEjes);
  }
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
