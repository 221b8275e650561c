#pragma once

#include <cstdint>
#include <vector>

#include "analysis/criterio.h"
#include "plot/indicador_progreso.h"
#include "plot/superficie_raster.h"
#include "scenario/datos_cuerpos.h"

namespace velindor {

// Pixels evaluated by the dense map and how many each body dominates.
struct RecuentoDenso {
  std::int64_t pixeles = 0;
  std::int64_t dominaMayor = 0;
  std::int64_t dominaMenor = 0;
  std::int64_t otras = 0;  // in the criterion's other regions (the Roche map's bands)
  std::vector<std::int64_t> porRegion;  // in each of the criterion's regions, region 0 first
};

// The dominance map without rings: every pixel whose centre lies outside the
// major body takes the colour of the body whose pull is the larger at that
// centre, by the rule and arithmetic of the ring map (g1 >= g2 goes to the
// major body). Pixels whose centre lies inside the major body, which its disk
// covers, take the major body's colour without being evaluated.
//
// The surface must hold the run's frame (after EstablecerEscala) and
// `datos.AnchoTotal` must be set; `factorEscala` is the run's FactorEscala.
// The rows are shared among all cores and drawn in order as they are done;
// when the system lets fewer worker threads start, or none, the work is
// shared among those that did, or done on the calling thread.
// Progress goes to `progreso` as rows drawn out of all rows. An arithmetic
// fault throws FalloEjecucion; the rows above the faulting one are drawn,
// none after it, as a run that stops at that step would leave them.
//
// `criterio` decides each pixel's region and colour. By the acceleration's
// rule every step is checked as the ring map checks it; another criterion's
// rule is prepared first (it may throw FalloEjecucion before anything is
// drawn) and never faults on a pixel.
RecuentoDenso DibujarMapaDenso(const DatosCuerpos& datos, double factorEscala,
                               SuperficieRaster& superficie, IndicadorProgreso& progreso,
                               const Criterio& criterio = CriterioAceleracion());

// The dense map's regions alone, as numbers: for each pixel of an image of
// `ancho` x `alto`, row 0 at the top, the criterion's region at its centre
// (region 0, the major body's, where the centre lies inside the major body,
// as the picture colours it), with the edges of the image in metres from the
// major body's centre (x towards the minor body, y up). Computed as
// DibujarMapaDenso computes them, on all cores; the count leaves out the
// pixels inside the major body, as the picture's does. Throws
// FalloEjecucion as DibujarMapaDenso does, and std::bad_alloc.
struct MapaRegiones {
  int ancho = 0;
  int alto = 0;
  std::vector<std::uint8_t> regiones;
  double izquierda = 0;
  double derecha = 0;
  double abajo = 0;
  double arriba = 0;
  RecuentoDenso recuento;
};

// The run's frame (what "Ejecutar" shows, its width spread over `ancho`
// pixels and its height at the same scale): at 613N x 357N pixels, the map
// of velindor-render --denso --escala N.
MapaRegiones RegionesDelMarco(const DatosCuerpos& datos, int ancho, int alto,
                              const Criterio& criterio = CriterioAceleracion());

// A view centred on (x, y) at `metrosPorPixel`: pixel (c, f) has its centre
// at x + (c + 0.5 - ancho / 2) metrosPorPixel, y - (f + 0.5 - alto / 2)
// metrosPorPixel.
MapaRegiones RegionesDeVista(const DatosCuerpos& datos, double x, double y, double metrosPorPixel,
                             int ancho, int alto, const Criterio& criterio = CriterioAceleracion());

namespace prueba {
// At most `limite` worker threads start; a further one fails as it would
// when the system allows no more threads. -1 lifts the limit. For tests.
void LimitarHilosMapaDenso(int limite);
}  // namespace prueba

}  // namespace velindor
