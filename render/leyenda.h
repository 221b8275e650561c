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
  int columnas = 1;
  int filas = 0;
  double anchoColumna = 0;  // sample, gap and text of one column
};

MedidasLeyenda MedirLeyenda(cairo_t* cr, const std::vector<EntradaLeyenda>& entradas,
                            double textoPx, int columnas = 1);

// The key fitted into `anchoMax` x `altoMax` pixels: its type made smaller
// (down to 7/8 of `textoPx`), then set in up to four columns, and if it still
// does not fit, its last lines dropped for one that says how many, and its
// type made as small as the width needs. Leaves the cairo type at the key's
// size.
struct LeyendaDispuesta {
  std::vector<EntradaLeyenda> entradas;
  double textoPx = 0;
  MedidasLeyenda medidas;
};
LeyendaDispuesta AjustarLeyenda(cairo_t* cr, std::vector<EntradaLeyenda> entradas,
                                double textoPx, double anchoMax, double altoMax);

// The key's box with its top-left corner at (x0, y0).
void DibujarLeyenda(cairo_t* cr, const std::vector<EntradaLeyenda>& entradas, double x0,
                    double y0, const MedidasLeyenda& m, const Lamina& l);

}  // namespace velindor::dibujo
