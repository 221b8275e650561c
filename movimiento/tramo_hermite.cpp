#include "movimiento/tramo_hermite.h"

#include <cmath>

namespace velindor {

namespace {

// v, a and the jerk (a's derivative along the path) of a state:
// a = (2 Y' + dOmega/dX, -2 X' + dOmega/dY), and its derivative by the
// chain rule through Omega's second derivatives.
void Derivadas(const ProblemaRestringido& p, const EstadoAdim& s, double* d) {
  EstadoAdim ds;
  p(s, ds, 0);
  const double mu = p.Mu();
  const double unoMenosMu = p.Modelo().unoMenosMu;
  const double a = s[0] + mu;
  const double b = s[0] - unoMenosMu;
  const double y = s[1];
  const double r1c = a * a + y * y;
  const double r2c = b * b + y * y;
  const double i13 = 1 / (r1c * std::sqrt(r1c));
  const double i23 = 1 / (r2c * std::sqrt(r2c));
  const double i15 = i13 / r1c;
  const double i25 = i23 / r2c;
  const double oxx = 1 - unoMenosMu * (i13 - 3 * a * a * i15) - mu * (i23 - 3 * b * b * i25);
  const double oyy = 1 - unoMenosMu * (i13 - 3 * y * y * i15) - mu * (i23 - 3 * y * y * i25);
  const double oxy = 3 * unoMenosMu * a * y * i15 + 3 * mu * b * y * i25;
  const double vx = s[2];
  const double vy = s[3];
  d[0] = vx;
  d[1] = vy;
  d[2] = ds[2];
  d[3] = ds[3];
  d[4] = 2 * ds[3] + oxx * vx + oxy * vy;
  d[5] = -2 * ds[2] + oxy * vx + oyy * vy;
}

// The quintic Hermite polynomial at u in [0, 1] of the step h through q, q'
// and q'' at both ends.
double Quintica(double u, double h, double q0, double d0, double dd0, double q1, double d1,
                double dd1) {
  const double u2 = u * u;
  const double u3 = u2 * u;
  const double u4 = u3 * u;
  const double u5 = u4 * u;
  const double h00 = 1 - 10 * u3 + 15 * u4 - 6 * u5;
  const double h01 = u - 6 * u3 + 8 * u4 - 3 * u5;
  const double h02 = (u2 - 3 * u3 + 3 * u4 - u5) / 2;
  const double h10 = 10 * u3 - 15 * u4 + 6 * u5;
  const double h11 = -4 * u3 + 7 * u4 - 3 * u5;
  const double h12 = (u3 - 2 * u4 + u5) / 2;
  return h00 * q0 + h01 * h * d0 + h02 * h * h * dd0 + h10 * q1 + h11 * h * d1 +
         h12 * h * h * dd1;
}

}  // namespace

TramoHermite::TramoHermite(const ProblemaRestringido& p, double t0, const EstadoAdim& s0,
                           double t1, const EstadoAdim& s1)
    : t0_(t0), t1_(t1), s0_(s0), s1_(s1) {
  Derivadas(p, s0, d0_);
  Derivadas(p, s1, d1_);
}

EstadoAdim TramoHermite::En(double t) const {
  if (t == t0_) return s0_;
  if (t == t1_) return s1_;
  const double h = t1_ - t0_;
  const double u = (t - t0_) / h;
  EstadoAdim s;
  for (int i = 0; i < 2; ++i) {
    s[i] = Quintica(u, h, s0_[i], d0_[i], d0_[2 + i], s1_[i], d1_[i], d1_[2 + i]);
    s[2 + i] = Quintica(u, h, s0_[2 + i], d0_[2 + i], d0_[4 + i], s1_[2 + i], d1_[2 + i],
                        d1_[4 + i]);
  }
  return s;
}

}  // namespace velindor
