#pragma once

#include <vector>

#include "movimiento/problema.h"

namespace velindor {

// How a path ended: at its duration, or on a body's surface.
enum class FinTrayectoria { Duracion, ChoqueMayor, ChoqueMenor };

// Its name as velindor-render's summary and the page write it: "duracion",
// "choque-mayor", "choque-menor".
const char* NombreFin(FinTrayectoria fin);

// What the drawing needs beyond the integrator's accepted steps.
struct OpcionesTrayectoria {
  // Points of the dense output inside each accepted step, evenly in time,
  // the step's end the last of them: the path drawn from them is smooth at
  // any zoom, the steps being short where the path turns fast.
  int porPaso = 8;
  // Besides, this many points evenly in time from the start to the end (both
  // included when at least 2), for a clock that plays the path back.
  int uniformes = 0;
};

struct MuestraAdim {
  double t = 0;  // in units of 1 / omega
  EstadoAdim s{};
};

// A path in the dimensionless units of ModeloJacobi.
struct TrayectoriaAdim {
  std::vector<MuestraAdim> muestras;   // the start, each accepted step, the end
  std::vector<MuestraAdim> densos;     // the start, then porPaso points a step
  std::vector<MuestraAdim> uniformes;  // evenly in time
  FinTrayectoria fin = FinTrayectoria::Duracion;
  double tFin = 0;
  double jacobi = 0;        // C at the start
  double derivaJacobi = 0;  // the largest |C - C0| / |C0| over the samples (|C - C0| if C0 is 0)
};

// Integrates the planar restricted three-body problem from `inicio` for
// `duracion` units of time with Boost.Odeint's Bulirsch-Stoer stepper, the
// error of each step's increment held to 3e-15 relative and absolute and
// the increments added to the state with their rounding carried (C then
// drifts by some 1e-13 over a hundred periods, and by some 1e-12 over a
// pass within 1e-4 of a body); between its accepted steps the
// dense output is TramoHermite's. The path ends at `duracion` (the last
// step cut to land on it), or at the first instant it reaches a body's
// surface: that instant is found by bisection on the dense output of the
// step in which the path enters the body, checked at eight points a step,
// and the state there by the stepper from the step's start (a body of radius 0 is never reached; a
// path the stepper cannot carry on, as into a point mass, ends there as a
// collision with the nearer body). Throws FalloMovimiento when the start
// lies inside a body or on its surface or a coordinate is not finite, or
// the duration is not a finite number at least 0.
TrayectoriaAdim IntegrarAdim(const ProblemaRestringido& p, const EstadoAdim& inicio,
                             double duracion, const OpcionesTrayectoria& opciones = {});

struct MuestraPlano {
  double t = 0;  // seconds
  EstadoPlano e;
};

// The same path in the run's frame: metres, m/s relative to the turning
// frame, seconds.
struct Trayectoria {
  EstadoPlano inicio;
  std::vector<MuestraPlano> muestras;
  std::vector<MuestraPlano> densos;
  std::vector<MuestraPlano> uniformes;
  FinTrayectoria fin = FinTrayectoria::Duracion;
  double tFin = 0;          // seconds
  double jacobi = 0;        // dimensionless
  double jacobiSi = 0;      // m^2/s^2
  double derivaJacobi = 0;
};

// `duracion` in seconds; throws as IntegrarAdim does, the messages naming
// the quantities as the user gave them.
Trayectoria IntegrarTrayectoria(const ProblemaRestringido& p, const EstadoPlano& inicio,
                                double duracion, const OpcionesTrayectoria& opciones = {});

}  // namespace velindor
