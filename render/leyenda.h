#pragma once

// The key: its size for a type size, and its drawing.

#include <vector>

#include "render/lamina.h"
#include "render/plan_figura.h"

typedef struct _cairo cairo_t;

namespace velindor::dibujo {

// The legend's size and metrics, for a type of `textoPx` pixels.
struct MedidasLeyenda {
  double u;  // the legend's unit: a pixel at 11-pixel type
  double relleno, muestra, hueco, linea, margen;
  double ancho = 0, alto = 0;
};

MedidasLeyenda MedirLeyenda(cairo_t* cr, const std::vector<EntradaLeyenda>& entradas,
                            double textoPx);

// The key's box with its top-left corner at (x0, y0).
void DibujarLeyenda(cairo_t* cr, const std::vector<EntradaLeyenda>& entradas, double x0,
                    double y0, const MedidasLeyenda& m, const Lamina& l);

}  // namespace velindor::dibujo
