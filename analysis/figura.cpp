#include "analysis/figura.h"

#include <optional>
#include <stdexcept>

#include "plot/ejecucion.h"
#include "analysis/mapa_denso.h"
#include "analysis/superficie_contadora.h"

namespace velindor {

SuperficieRaster SuperficieParaEscala(int escala, Color fondo) {
  SuperficieRaster s(kAnchoAreaPx * escala, kAltoAreaPx * escala, kTwipsPorPixel / escala, fondo);
  s.FijarLadoPunto(escala);
  return s;
}

namespace {

// A criterion's rule as the ring map's colour for each sample.
class MuestrasPorCriterio final : public ReglaMuestras {
 public:
  MuestrasPorCriterio(const Criterio& criterio, const ReglaCriterio& regla)
      : colores_(criterio.colores), regla_(regla) {}
  Color ColorMuestra(double x, double dx, double y) const override {
    return colores_[regla_.Punto(x, dx, y)];
  }

 private:
  std::span<const Color> colores_;
  const ReglaCriterio& regla_;
};

// The run with the ring map, exactly as the window's "Ejecutar" by default.
Recuento EjecutarConAnillos(DatosCuerpos& datos, SuperficieRaster& superficie,
                            IndicadorProgreso& progreso, const Criterio& criterio) {
  std::unique_ptr<ReglaCriterio> regla;
  std::optional<MuestrasPorCriterio> muestras;
  if (&criterio != &CriterioAceleracion()) {
    regla = criterio.Preparar(datos);
    muestras.emplace(criterio, *regla);
  }
  SuperficieContadora contadora(superficie, criterio.colores.subspan(2));
  ProgresoContador contador(progreso);
  Ejecucion ejecucion(datos, contadora, contador);
  if (muestras) ejecucion.FijarReglaMuestras(&*muestras);
  ejecucion.Ejecutar();
  Recuento r;
  r.anillos = contador.Anillos();
  r.dominaMayor = contadora.DominaMayor();
  r.dominaMenor = contadora.DominaMenor();
  r.muestras = r.dominaMayor + r.dominaMenor + contadora.Otras();
  r.porRegion = {r.dominaMayor, r.dominaMenor};
  r.porRegion.insert(r.porRegion.end(), contadora.PorOtra().begin(), contadora.PorOtra().end());
  return r;
}

// The same sequence with the dense map in place of the rings.
Recuento EjecutarDenso(DatosCuerpos& datos, SuperficieRaster& superficie,
                       IndicadorProgreso& progreso, const Criterio& criterio) {
  // A criterion the scenario does not admit stops the run before it draws.
  if (&criterio != &CriterioAceleracion()) criterio.Preparar(datos);
  Ejecucion ejecucion(datos, superficie, progreso);
  ejecucion.CalcularAnchoTotal();
  ejecucion.EstablecerEscala();
  ejecucion.DibujarEjes();
  const RecuentoDenso denso =
      DibujarMapaDenso(datos, ejecucion.FactorEscala(), superficie, progreso, criterio);
  superficie.Refrescar();
  ejecucion.DibujarCuerpos();
  Recuento r;
  r.muestras = denso.pixeles;
  r.dominaMayor = denso.dominaMayor;
  r.dominaMenor = denso.dominaMenor;
  r.porRegion = denso.porRegion;
  return r;
}

}  // namespace

Figura DibujarFigura(const DatosCuerpos& entrada, const OpcionesFigura& opciones,
                     IndicadorProgreso& progreso) {
  if (opciones.escala < kEscalaMinima || opciones.escala > kEscalaMaxima) {
    throw std::invalid_argument("escala fuera de 1 a 16");
  }
  Figura figura{
      SuperficieParaEscala(opciones.escala, opciones.fondo), entrada, {}, CalcularFiguras(entrada), {}, &CriterioAceleracion()};
  figura.datos.AnchoTotal = 0;  // a fresh window's record
  const Criterio& criterio = opciones.criterio ? *opciones.criterio : CriterioAceleracion();
  figura.criterio = &criterio;
  figura.roche = CalcularFigurasRoche(entrada, false);  // the points; the radii on demand
  figura.recuento =
      opciones.denso ? EjecutarDenso(figura.datos, figura.superficie, progreso, criterio)
                     : EjecutarConAnillos(figura.datos, figura.superficie, progreso, criterio);

  return figura;
}

}  // namespace velindor
