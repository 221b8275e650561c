#pragma once

// What a figure draws over its map, decided before anything is drawn: each
// overlay's stroke in the map's pixels and each line of the key. A new
// overlay is one entry here and one drawing function.

#include <array>
#include <string>
#include <vector>

#include "analysis/geometria_superposicion.h"
#include "plot/color.h"
#include "render/lamina.h"

namespace velindor::dibujo {

// Past this radius in pixels a circle is drawn as the arcs near its two
// crossings with the axis: the arc of a whole circle would leave the range
// of the drawing library's fixed-point coordinates.
constexpr double kRadioArco = 1e5;

// A circle about a point of the axis, in pixels. The crossings with the
// axis are kept apart from the centre: for a circle far larger than the
// picture they are known far more precisely than centre minus radius.
struct CirculoPx {
  double cx = 0;
  double radio = 0;
  double izquierda = 0;  // the crossing on the left, cx - radio
  double derecha = 0;    // the crossing on the right, cx + radio
  double cy = 0;         // the centre's height: the axis's row, which a view may put off the picture
};

enum class Forma { Circulo, Vertical, Marcador, Curva, Etiqueta };

struct Trazo {
  Forma forma;
  TipoSuperposicion tipo;
  CirculoPx circulo;  // Circulo
  double x = 0;       // Vertical, Marcador, Etiqueta
  double y = 0;       // Etiqueta
  std::vector<std::vector<std::array<double, 2>>> curvas = {};  // Curva, in pixels
  std::string texto = {};  // Etiqueta
};

enum class Muestra { Ninguna, Linea, Marcador, Region };

struct EntradaLeyenda {
  Muestra muestra;
  std::string texto;
  TipoSuperposicion tipo = TipoSuperposicion::Frontera;  // Linea, Marcador
  Color region = 0;                                      // Region
  int trayectoria = -1;  // Linea: the style of this path, not of `tipo`
};

struct Plan {
  std::vector<Trazo> trazos;  // in drawing order
  std::vector<EntradaLeyenda> leyenda;
};

// The size of strokes and markers, in the map's pixels per 3/4 of a printed
// point: escala itself on a page without a printed width (it prints at 96
// dpi at escala 1), and with --ancho-cm the pixels that put a stroke at the
// same printed width whatever the escala. Where the type is held below its
// size in points (a page too narrow for it), the strokes shrink with it.
double EscalaTrazos(const Lamina& l);

// The overlays' line width in the map's pixels: 1.125 printed points.
double Grosor(const Lamina& l);

// Whether some of a circle's outline, `margen` wide on each side, falls on
// the picture, wherever its centre is.
bool CirculoEnImagen(const CirculoPx& c, double ancho, double alto, double margen);

// Whether the arc of a circle past kRadioArco near its crossing `cruce`
// with the axis, bending `hacia` (+1 or -1) towards the centre, comes over
// the picture, `margen` wide on each side.
bool ArcoEnImagen(double cruce, double hacia, double radio, double cy, double ancho, double alto,
                  double margen);

bool XEnImagen(double x, double ancho, double margen);

// The strokes and the key's lines of a sheet. A sphere about the minor
// body's centre, a boundary circle or a point smaller than a pixel, inside a
// body, or off the picture is not drawn, and its key line says why.
Plan Planear(const Lamina& l);

}  // namespace velindor::dibujo
