#pragma once

// What is written on the map itself: the labels and the scale bar.

#include <optional>

#include "render/colocacion.h"
#include "render/lamina.h"

typedef struct _cairo cairo_t;

namespace velindor::dibujo {

// A round length's bar in the bottom-left corner of the map whose bottom
// edge is at `yInferior`, and its box; none when the frame has no scale.
void DibujarBarraEscala(cairo_t* cr, const Lamina& l, double x0, double yInferior);
std::optional<Recuadro> CajaBarraEscala(cairo_t* cr, const Lamina& l, double x0,
                                        double yInferior);

// The labels where the placement put them: a body's name in a box (a body
// too small to see as a ring), a point's name in its colour with a casing
// round the letters, and a leader line to a label set apart.
void DibujarRotulos(cairo_t* cr, const Lamina& l, const RotulosFigura& rf);

}  // namespace velindor::dibujo
