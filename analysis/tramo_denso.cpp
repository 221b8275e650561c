/*
 * Fills caller-owned arrays pixel by pixel with each pixel's distances and pulls from both bodies;
 * the restrict pointers promise the compiler that none of the eleven arrays overlap.
 */
#include "analysis/tramo_denso.h"

#include <cmath>

#include "plot/ejecucion.h"
#include "plot/variantes.h"

namespace velindor {

VELINDOR_VARIANTES_X86 void
TramoDenso(const double *__restrict xs, const double *__restrict dxs, int n,
           double y2, double masaMayor, double masaMenor, double *__restrict rs,
           double *__restrict ds, double *__restrict g1s,
           double *__restrict g2s, double *__restrict controles) {
  for (int c = 0; c < n; ++c) {
    const double x = xs[c];
    const double s = x * x + y2;
    const double r = std::sqrt(s);
    // The pull divides by the square of the rounded root rather than by s itself, so r2 and d2 may
    // differ from s and t in the last bit.
    const double r2 = r * r;
    const double g1 = masaMayor / r2 * kGravitacion;
    const double dx = dxs[c];
    const double t = y2 + dx * dx;
    const double d = std::sqrt(t);
    const double d2 = d * d;
    const double g2 = masaMenor / d2 * kGravitacion;
    rs[c] = r;
    ds[c] = d;
    g1s[c] = g1;
    g2s[c] = g2;
    const double terminos = s + r2 + g1 + t + d2 + g2;
    controles[c] = terminos - terminos;
  }
}

} // namespace velindor
