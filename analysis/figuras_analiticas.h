#pragma once

#include <optional>

#include "scenario/datos_cuerpos.h"

namespace velindor {

// Where the two accelerations M/r1^2 and m/r2^2 are equal. Positions are in
// metres along the axis, from the major body's centre towards the minor one
// (the minor body's centre is at x = DistanciaCuerpos). A figure that does
// not exist or does not fit a double is empty.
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
  std::optional<double> puntoNeutro;   // = frontera.cruceInterior
  std::optional<double> radioHill;     // d (m / 3M)^(1/3), about the minor body
  std::optional<double> radioLaplace;  // d (m / M)^(2/5), about the minor body
};

// The closed-form figures of a scenario. Never fails: a figure that cannot
// be formed is left empty.
FigurasAnaliticas CalcularFiguras(const DatosCuerpos& datos);

}  // namespace velindor
