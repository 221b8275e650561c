#pragma once

// Where the labels written on the map go: each beside the point or body it
// names, clear of the other labels, the key, the scale bar and the markers,
// inside the picture, and over as little of the drawn lines as it can. A
// label tries the places round its point nearest first, then the same places
// further out with a leader line back to the point.

#include <string>
#include <vector>

#include "render/lamina.h"
#include "render/plan_figura.h"

typedef struct _cairo cairo_t;

namespace velindor::dibujo {

// A box in the map's pixels, [x0, x1] x [y0, y1].
struct Recuadro {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  double Ancho() const { return x1 - x0; }
  double Alto() const { return y1 - y0; }
  // Whether the two boxes share more than an edge.
  bool Corta(const Recuadro& r) const { return x0 < r.x1 && r.x0 < x1 && y0 < r.y1 && r.y0 < y1; }
  bool Dentro(const Recuadro& r) const {
    return x0 >= r.x0 && x1 <= r.x1 && y0 >= r.y0 && y1 <= r.y1;
  }
};

// A label to place: a box of `ancho` x `alto` naming the point (x, y),
// kept at least `apartado` from it (the marker's or the body's radius and a
// gap). A body's name tries above and below first, and a disk of radius
// `disco` wide enough holds it.
struct Rotulo {
  double x = 0, y = 0;
  double apartado = 0;
  double ancho = 0, alto = 0;
  bool cuerpo = false;
  double disco = 0;
};

struct Colocacion {
  Recuadro caja;
  bool guia = false;  // far from its point: a leader line joins them
  bool libre = true;  // clear of everything it must not cover
};

// Where the lines are drawn, on a grid of cells, to count how much of them
// a box would cover.
class Ocupacion {
 public:
  Ocupacion(double ancho, double alto, double celda);
  void Punto(double x, double y, double grosor);
  void Segmento(double xa, double ya, double xb, double yb, double grosor);
  void Circulo(const CirculoPx& c, double cy, double grosor);
  // Cells of lines inside the box.
  long Cubre(const Recuadro& r) const;

 private:
  void Preparar() const;
  int columnas_, filas_;
  double celda_;
  std::vector<unsigned char> celdas_;
  mutable std::vector<long> sumas_;  // summed-area table, made at the first count
};

// Places the labels in their order (the first ones choose first) inside
// `lienzo`, clear of `obstaculos` and of each other.
std::vector<Colocacion> Colocar(const std::vector<Rotulo>& rotulos, const Recuadro& lienzo,
                                std::vector<Recuadro> obstaculos, const Ocupacion& lineas);

// What a figure writes on its map, placed.
enum class ClaseRotulo { Cuerpo, Lagrange, Trayectoria };

struct RotuloFigura {
  ClaseRotulo clase = ClaseRotulo::Cuerpo;
  std::string texto;
  TipoSuperposicion tipo = TipoSuperposicion::Lagrange;  // its colour, for a point's label
  int trayectoria = -1;       // a path's number at its start: the path's colour
  double x = 0, y = 0;        // the point it names
  double apartado = 0;
  Colocacion donde;
  double relleno = 0;         // between the box's edge and the text
  bool marcador = false;      // a body too small to see, drawn as a ring
};

struct RotulosFigura {
  std::vector<RotuloFigura> rotulos;
  std::vector<Recuadro> fijos;  // the key over the map and the scale bar
};

// The figure's labels placed for the type and surface of `cr`, in the
// map's pixels. Leaves the cairo type at the page's size.
RotulosFigura ColocarRotulos(cairo_t* cr, const Lamina& l, const Plan& plan);

}  // namespace velindor::dibujo
