#pragma once

#include <optional>

#include "scenario/datos_cuerpos.h"

namespace velindor {

// Where the two accelerations M/r1^2 and m/r2^2 are equal. Positions are in
// metres along the axis, from the major body's centre towards the minor one
// (the minor body's centre is at x = DistanciaCuerpos, which may be
// negative: then every position changes sign and the radii stay). Each
// figure is worked out over the whole double range, subnormal and huge
// masses and distances included, to within a few units in the last place;
// a figure that does not exist or does not fit a double is empty, and one
// that rounds to zero is +0.
struct Frontera {
  enum class Tipo {
    Circulo,  // the circle of Apollonius, masses different and of one sign
    Recta,    // equal masses: the perpendicular bisector x = d/2
    Ninguna,  // one mass zero, or masses of opposite signs: no boundary
  };
  Tipo tipo = Tipo::Ninguna;

  std::optional<double> centro;         // circle only
  std::optional<double> radio;          // circle only
  std::optional<double> recta;          // bisector only: its x
  std::optional<double> cruceInterior;  // crossing between the bodies: the neutral point
  std::optional<double> cruceExterior;  // the circle's other crossing

  // Circle: whether the minor body's region is the inside of the circle.
  bool menorDentro = true;
  // No boundary: whether the major body dominates everywhere (ties go to it).
  bool mayorEnTodo = true;
};

struct FigurasAnaliticas {
  Frontera frontera;
  std::optional<double> puntoNeutro;  // = frontera.cruceInterior
  // Radii about the minor body, |d| (m / 3M)^(1/3) and |d| (m / M)^(2/5):
  // 0 when the minor mass is zero, empty when the major mass is zero or the
  // masses have opposite signs (a negative ratio has no real fractional
  // power), at every magnitude.
  std::optional<double> radioHill;
  std::optional<double> radioLaplace;
  // Both formulas assume a minor mass far below the major one; where
  // |m| >= |M| they are still worked out, but describe nothing (the Hill
  // radius passes d at m = 3M): figures do not draw them and the summary
  // gives them as null with kNotaEsferas.
  bool esferasSinValidez = false;
};

// The closed-form figures of a scenario. Never fails: a figure that cannot
// be formed is left empty.
FigurasAnaliticas CalcularFiguras(const DatosCuerpos& datos);

}  // namespace velindor
