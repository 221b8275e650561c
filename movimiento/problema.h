#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include "analysis/jacobi.h"
#include "scenario/datos_cuerpos.h"

namespace velindor {

// A particle's state in the run's frame, which turns with both bodies:
// metres from the major body's centre (the minor body at (d, 0)) and
// metres per second relative to that frame.
struct EstadoPlano {
  double x = 0;
  double y = 0;
  double vx = 0;
  double vy = 0;
};

// The same in the dimensionless units of ModeloJacobi, about the
// barycentre: X, Y, dX/dtau, dY/dtau.
using EstadoAdim = std::array<double, 4>;

// A request the motion cannot start from (a start inside a body, a duration
// that is not a finite number of seconds at least 0). what() is the Spanish
// message for the user, naming what is wrong; Ingles() the page's English.
class FalloMovimiento : public std::invalid_argument {
 public:
  FalloMovimiento(const std::string& mensaje, std::string ingles)
      : std::invalid_argument(mensaje), ingles_(std::move(ingles)) {}
  const std::string& Ingles() const { return ingles_; }

 private:
  std::string ingles_;
};

// The restricted three-body problem of a scenario: the model, both bodies'
// radii in units of d, and the changes of units.
class ProblemaRestringido {
 public:
  // Throws FalloEjecucion (MasasNoPositivas, DivisionPorCero) unless both
  // masses are positive and the distance finite and not 0, as the jacobi
  // criterion does.
  explicit ProblemaRestringido(const DatosCuerpos& datos);

  const ModeloJacobi& Modelo() const { return m_; }
  double Mu() const { return m_.mu; }
  // The bodies' radii in units of |d| (a negative radius counts as its
  // size), and their centres' X.
  double RadioMayor() const { return radioMayor_; }
  double RadioMenor() const { return radioMenor_; }
  // Seconds in one unit of time, 1 / omega; one period of the pair is
  // 2 pi of them.
  double Segundos() const { return 1 / m_.omega; }
  double Periodo() const;

  EstadoAdim AAdim(const EstadoPlano& e) const;
  EstadoPlano APlano(const EstadoAdim& s) const;

  // The state at `t` seconds as seen from the barycentre in a frame that
  // does not turn, the one that turns having matched it at t = 0: metres
  // from the barycentre and m/s.
  EstadoPlano Inercial(double t, const EstadoPlano& e) const;

  // C = 2 Omega - v^2, dimensionless; times UnidadC() it is in m^2/s^2.
  double Jacobi(const EstadoAdim& s) const;
  double UnidadC() const { return m_.unidadC; }

  // The distances from both centres, in units of d.
  double R1(const EstadoAdim& s) const;
  double R2(const EstadoAdim& s) const;

  // The state's derivative: the equations of motion in the turning frame,
  //   X'' - 2 Y' = dOmega/dX,  Y'' + 2 X' = dOmega/dY.
  void operator()(const EstadoAdim& s, EstadoAdim& ds, double /*t*/) const;

  // The same at the state base + desvio, `desvio` small next to `base`:
  // the distances from each centre are formed as (base - centre) + desvio,
  // the first difference exact near that centre, so a path close to a body
  // keeps the digits of its small distance from it that the sum about the
  // barycentre would round away. With desvio 0 it is operator() exactly.
  void Derivada(const EstadoAdim& base, const EstadoAdim& desvio, EstadoAdim& ds) const;

 private:
  ModeloJacobi m_;
  double radioMayor_ = 0;
  double radioMenor_ = 0;
};

}  // namespace velindor
