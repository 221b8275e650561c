#pragma once

// The x and y axes round the map: round ticks in one unit, and their drawing.

#include <string>
#include <vector>

#include "analysis/rotulos.h"
#include "render/lamina.h"

typedef struct _cairo cairo_t;

namespace velindor::dibujo {

struct Eje {
  UnidadEje unidad;
  std::vector<double> marcas;  // in units
  double paso = 0;
  std::vector<std::string> textos;
};

struct Ejes {
  Eje x;
  Eje y;
};

// The figure's one unit of length, for its axes, key and scale bar: the
// axis unit of the picture's longer side.
UnidadEje UnidadDeLaFigura(const Lamina& l);

// Ticks for the map's span in x and y, as many as fit with their labels.
Ejes CalcularEjes(cairo_t* cr, const Lamina& l, double textoPx);

void DibujarEjes(cairo_t* cr, const Lamina& l, const Ejes& ejes);

}  // namespace velindor::dibujo
