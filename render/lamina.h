#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/criterio.h"
#include "analysis/figura.h"
#include "analysis/figuras_analiticas.h"
#include "analysis/geometria_superposicion.h"
#include "analysis/rotulos.h"
#include "movimiento/trayectoria.h"
#include "scenario/datos_cuerpos.h"

namespace velindor {

// How the figure is presented around and over the run's picture.
struct Presentacion {
  Superposiciones cuales;
  int escala = 1;                 // lines, text and margins grow with it
  bool leyenda = false;           // the key, labels and scale bar even without overlays
  bool ejes = false;              // x and y axes with ticks, round the map
  std::string titulo;             // above the map; none when empty
  Tema tema = Tema::Oscuro;
  std::optional<double> anchoCm;  // the page's printed width
  double puntosTexto = 8;         // the text's size on the printed page
  NombresFigura nombres = NombresDeLaFigura(std::nullopt, std::nullopt);
  ConstanteJacobi jacobi;                // the C of the zero-velocity curves overlay
  std::vector<Trayectoria> trayectorias;  // paths drawn over the map

  // Some text is drawn: the key, body labels and the scale bar go with it.
  bool Texto() const {
    return cuales.Alguna() || leyenda || ejes || !titulo.empty() || !trayectorias.empty();
  }
  // The map sits on a page with margins round it.
  bool Margenes() const { return ejes || !titulo.empty() || tema == Tema::Claro; }
  // The picture is more than the run's pixels.
  bool Algo() const { return Texto() || Margenes(); }
};

// One line of the legend.
struct LineaLeyenda {
  std::string texto;
  bool dibujada = false;  // the line shows a sample (of a figure drawn, or a region)
};

// Where things go on the page, in the picture's pixels.
struct Disposicion {
  int anchoPagina = 0;
  int altoPagina = 0;
  double mapaX = 0;  // the map's top-left corner on the page
  double mapaY = 0;
  double textoPx = 11;        // the type's size
  double puntosPorPixel = 0;  // on the printed page
  bool leyendaFuera = false;  // the legend below the map, not over it
  double altoLeyendaMax = 0;  // the height a legend below the map may take
};

// What is drawn over a picture of `anchoPx` x `altoPx` pixels whose bodies
// sit where `marco` says.
struct Lamina {
  int anchoPx = 0;
  int altoPx = 0;
  int escala = 1;
  MarcoPixeles marco;
  DatosCuerpos datos;
  FigurasAnaliticas figuras;
  Superposiciones cuales;
  const Criterio* criterio = &CriterioAceleracion();  // whose boundary `frontera` draws
  std::vector<std::int64_t> porRegion;  // the map's samples or pixels in each region; none: not known
  FigurasRoche roche;
  std::vector<Curva> fronteraCriterio;  // the boundary of a criterion other than the default
  std::vector<Curva> lobulos;           // both Roche lobes, when asked for and defined
  std::vector<Curva> curvasJacobi;      // the zero-velocity curves, when asked for
  double cJacobi = 0;                   // their C, dimensionless
  Presentacion presentacion;
  Disposicion disposicion;
};

}  // namespace velindor
