#pragma once

// The page's layout round the map.

#include "render/lamina.h"

namespace velindor::dibujo {

// The type's largest size in pixels: a 24th of the map's width, so that on
// a narrow page the map keeps its share of the figure.
double TopeTexto(const Lamina& l);

// The width for a key below the map: the page's less its margins. Its
// height (Disposicion::altoLeyendaMax) is half the rest of the page, so that
// the key takes at most a third of the figure.
double AnchoLeyendaFuera(const Lamina& l, const Disposicion& d);

// Lays the page out: the type's size for the printed width, the margins the
// axes, title and legend need.
void Disponer(Lamina& l);

}  // namespace velindor::dibujo
