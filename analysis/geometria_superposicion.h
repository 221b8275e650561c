#pragma once

#include <optional>
#include <string>

#include "plot/color.h"
#include "plot/superficie_raster.h"
#include "scenario/datos_cuerpos.h"

namespace velindor {

// The figures that can be drawn over a finished picture.
struct Superposiciones {
  bool frontera = false;  // where both accelerations are equal
  bool hill = false;      // Hill sphere of the minor body
  bool laplace = false;   // Laplace sphere of influence of the minor body
  bool neutro = false;    // the neutral point on the axis
  bool lagrange = false;  // the five Lagrange points, labelled
  bool roche = false;     // the critical equipotential through L1: both Roche lobes
  bool jacobi = false;    // the zero-velocity curves 2 Omega = C
  std::optional<double> orbita;  // a circle of this radius about the minor body

  bool Alguna() const {
    return frontera || hill || laplace || neutro || lagrange || roche || jacobi ||
           orbita.has_value();
  }
};

// Where the run placed the bodies on the image, in continuous pixel
// coordinates: pixel (c, f) covers [c, c + 1) x [f, f + 1).
struct MarcoPixeles {
  double centroX = 0;  // the major body's centre
  double centroY = 0;
  double pixelesPorMetro = 0;

  double X(double metros) const { return centroX + metros * pixelesPorMetro; }
};

// The frame of a finished run: the surface still holds the run's frame, and
// `factorEscala` is the run's FactorEscala.
MarcoPixeles MarcoDeLaEjecucion(const SuperficieRaster& superficie, const DatosCuerpos& datos,
                                double factorEscala);

// Overlay colours, none of them used by the map, the axes or the disks, and
// apart from each other for the common colour-vision deficiencies (the
// palette with its dash patterns is in analysis/rotulos.h).
namespace colores_superposicion {
inline constexpr Color kFrontera = Rgb(240, 228, 66);   // yellow
inline constexpr Color kNeutro = Rgb(204, 51, 17);      // red
inline constexpr Color kHill = Rgb(170, 51, 119);       // purple
inline constexpr Color kLaplace = Rgb(86, 180, 233);    // sky blue
inline constexpr Color kLagrange = Rgb(153, 102, 255);  // violet
inline constexpr Color kRoche = Rgb(204, 255, 187);     // pale green
inline constexpr Color kOrbita = Rgb(170, 136, 102);    // tan
inline constexpr Color kJacobi = Rgb(255, 153, 85);     // light orange
}  // namespace colores_superposicion

// A length in kilometres for the legend: whole kilometres in groups of three
// digits from 100 km up, three significant digits below.
std::string TextoKilometros(double metros);

// The longest length of the form 1, 2 or 5 times a power of ten that is at
// most `metros`; 0 when there is none.
double LongitudRedonda(double metros);

}  // namespace velindor
