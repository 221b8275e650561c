#pragma once

#include "movimiento/problema.h"

namespace velindor {

// The path between two accepted steps, from the equations themselves: at
// both ends the position, velocity and acceleration give the position as
// the quintic Hermite polynomial through them, and the velocity,
// acceleration and jerk the velocity as another. Both are of sixth order
// in the step, the steps' own accuracy wherever a step is short next to
// the distance from either body.
class TramoHermite {
 public:
  TramoHermite(const ProblemaRestringido& p, double t0, const EstadoAdim& s0, double t1,
               const EstadoAdim& s1);

  double T0() const { return t0_; }
  double T1() const { return t1_; }
  // The state at t in [T0, T1]; the ends exactly.
  EstadoAdim En(double t) const;

 private:
  double t0_;
  double t1_;
  EstadoAdim s0_;
  EstadoAdim s1_;
  // Per end: velocity, acceleration and jerk of X and Y.
  double d0_[6];
  double d1_[6];
};

}  // namespace velindor
