#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "plot/indicador_progreso.h"
#include "plot/superficie_raster.h"
#include "analysis/criterio.h"
#include "analysis/figuras_analiticas.h"
#include "analysis/roche.h"
#include "analysis/vistas.h"
#include "scenario/datos_cuerpos.h"

namespace velindor {

// The picture can be drawn with 1 to 16 times the window's pixels.
inline constexpr int kEscalaMinima = 1;
inline constexpr int kEscalaMaxima = 16;

// The window's picture area: 9255 x 5415 twips less a two-pixel sunken
// border on each side leave 613 x 357 pixels at 96 dpi, 15 twips each.
inline constexpr int kAnchoAreaPx = 613;
inline constexpr int kAltoAreaPx = 357;
inline constexpr double kTwipsPorPixel = 15.0;
inline constexpr int kPuntosPorPulgada = 96;

// A fresh picture area at `escala` times the pixels: the same frame in
// twips, each twip spread over `escala` times as many pixels.
SuperficieRaster SuperficieParaEscala(int escala, Color fondo = colores::kFondo);

// What the map did. The ring map counts its rings and samples; the dense
// map has no rings and counts the pixels it evaluated as samples.
struct Recuento {
  std::optional<std::int64_t> anillos;
  std::int64_t muestras = 0;
  std::int64_t dominaMayor = 0;
  std::int64_t dominaMenor = 0;
  // The samples (or pixels) in each of the criterion's regions, region 0
  // first; they add up to `muestras`.
  std::vector<std::int64_t> porRegion;
};

struct OpcionesFigura {
  int escala = 1;
  bool denso = false;
  // The picture area's background. The window takes it from the desktop's
  // palette (its shadow colour); without a desktop it is black.
  Color fondo = colores::kFondo;
  // The rule of the map, rings or dense: by default the run's own.
  const Criterio* criterio = &CriterioAceleracion();
  // A view of the plane instead of the window's frame: the picture is the
  // view's pixels times `escala`, the dense map evaluated at each pixel's
  // centre, the ring map's samples (the window's rings) wherever they fall
  // in it, both bodies to scale. None: the window's frame, as it draws it.
  std::optional<VistaFigura> vista = std::nullopt;
};

struct Figura {
  SuperficieRaster superficie;
  DatosCuerpos datos;  // the inputs with the run's AnchoTotal
  Recuento recuento;
  FigurasAnaliticas figuras;
  FigurasRoche roche;  // the Lagrange points only: the lobes' radii take a quadrature
  const Criterio* criterio = &CriterioAceleracion();
  std::optional<VistaFigura> vista = std::nullopt;  // the view drawn, when one was asked for
};

// Where the picture puts the bodies: the run's frame, or the view's.
MarcoPixeles MarcoDeLaFigura(const Figura& figura, int escala);

// What the picture shows, at escala 1.
VistaFigura VistaDeLaFigura(const Figura& figura, int escala);

// The picture of one "Ejecutar" on a fresh window holding `entrada`: axes,
// map and disks, pixel for pixel the window's picture area at escala 1
// without overlays, given the window's background colour. With `denso` the
// map step colours every pixel instead of sampling rings. By another
// criterion than the acceleration's, the map's samples or pixels take their
// regions' colours by that criterion; a scenario it does not admit throws
// FalloEjecucion before anything is drawn. Progress goes to `progreso`.
// Throws FalloEjecucion on an arithmetic fault, as the window's run does.
Figura DibujarFigura(const DatosCuerpos& entrada, const OpcionesFigura& opciones,
                     IndicadorProgreso& progreso);

}  // namespace velindor
