#pragma once

// What is written on the map itself: the bodies' names and the scale bar.

#include "render/lamina.h"

typedef struct _cairo cairo_t;

namespace velindor::dibujo {

// A round length's bar in the bottom-left corner of the map whose bottom
// edge is at `yInferior`.
void DibujarBarraEscala(cairo_t* cr, const Lamina& l, double x0, double yInferior);

// Each body's name above it; a body too small to see gets a marker and says
// it is not to scale.
void DibujarCuerpos(cairo_t* cr, const Lamina& l);

}  // namespace velindor::dibujo
