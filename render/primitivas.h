#pragma once

// The strokes, markers, type and boxes every part of a figure is drawn with.

#include <string>
#include <vector>

#include "analysis/geometria_superposicion.h"
#include "plot/color.h"
#include "render/lamina.h"
#include "render/plan_figura.h"

typedef struct _cairo cairo_t;

namespace velindor::dibujo {

constexpr double kPi = 3.14159265358979323846;

void FijarColor(cairo_t* cr, Color c, double alfa = 1);

// The path of a circle about a point of the axis at height `cy`, not
// stroked; past kRadioArco pixels only its arcs near the two crossings.
void TrazarCirculo(cairo_t* cr, const CirculoPx& c, double cy, const Lamina& l);

// Strokes the current path: first a dark casing a little wider, so that the
// line reads on light regions, then the line in `color` and the dash
// pattern `guiones` (in line widths), its gaps showing the casing.
void TrazarConFunda(cairo_t* cr, Color color, const std::vector<double>& guiones, double grosor,
                    Color funda);

// The same in the overlay's style.
void TrazarConEstilo(cairo_t* cr, TipoSuperposicion tipo, double grosor, Color funda);

// A ringed point `u` units in size.
void DibujarMarcador(cairo_t* cr, double x, double y, double u, Color funda,
                     Color color = EstiloDe(TipoSuperposicion::Neutro).color);

// The same type on every surface: no hinting, so that a PDF, an SVG and a
// PNG place every glyph alike.
void PrepararTipo(cairo_t* cr, double tamano);

double AnchoTexto(cairo_t* cr, const std::string& texto);

// An opaque box in the legend's colours.
void Caja(cairo_t* cr, double x, double y, double ancho, double alto, double u, bool borde,
          const ColoresTema& t);

}  // namespace velindor::dibujo
