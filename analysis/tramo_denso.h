#pragma once

namespace velindor {

// Columns the dense maps evaluate together.
inline constexpr int kTramoDenso = 256;

// The dense map's steps for a stretch of n pixels of one row, without
// checks: for each pixel at xs[c] from the major body's centre and dxs[c]
// from the minor one's along the axis, with y2 the square of the row's
// distance from the axis, its distance r to the major body's centre and d to
// the minor one's, both pulls g1 = M / r^2 * G and g2 = m / d^2 * G, and in
// `controles` 0 where every intermediate result is finite, NaN otherwise
// (x - x is 0 for a finite x; a sum is finite only if each of its terms is).
// The loop has no branches, so it is vectorised; where the processor offers
// wider vectors a second version uses them. The operations are the same IEEE
// operations either way.
void TramoDenso(const double *__restrict xs, const double *__restrict dxs,
                int n, double y2, double masaMayor, double masaMenor,
                double *__restrict rs, double *__restrict ds,
                double *__restrict g1s, double *__restrict g2s,
                double *__restrict controles);

} // namespace velindor
