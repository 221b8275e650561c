#pragma once

// Bounds on a quantity over a rectangle of pixels, for deciding a whole
// block of a map at once with the same answer the pixels themselves get.
//
// A Cota holds [lo, hi], which contains the exact value of the expression at
// every point of the rectangle, and `mag`, a bound on the same expression
// evaluated with every term and factor replaced by its largest magnitude
// (divisors and square roots by their smallest). Evaluating an expression of
// k operations in doubles, rounding to nearest, errs by at most about
// k * 2^-53 * mag (first order; each operation adds one rounding of a result
// no larger than mag, and the errors of its operands reach it scaled by
// factors that mag already holds). That goes for the per-pixel evaluation as
// much as for the bounds worked out here, so a comparison decided with a
// margin of kHolgura * mag, some ten million times that error for the few
// hundred operations of any rule, is decided the same way at every pixel.
//
// Nothing here may be trusted near the ends of the double range: every
// operation gives up (an invalid Cota, which every later one passes on)
// when a bound or magnitude is not finite or beyond kGrande, which keeps
// the pixels' own arithmetic away from overflow and from its NaN fallbacks,
// and every magnitude carries kDiminuto, which covers the absolute error of
// a result that underflows to a subnormal number.
#include <algorithm>
#include <cmath>

namespace velindor::cota {

inline constexpr double kHolgura = 1e-9;
inline constexpr double kGrande = 1e280;
inline constexpr double kDiminuto = 1e-280;
// A divisor or a root's argument must stay this far from 0 relative to its
// magnitude, so that the first-order bound above holds.
inline constexpr double kSeparacion = 1e-3;

struct Cota {
  double lo = 0;
  double hi = 0;
  double mag = 0;
  bool valida = false;

  double MaxAbs() const { return std::max(std::fabs(lo), std::fabs(hi)); }
};

inline Cota Invalida() { return {}; }

inline Cota Hecha(double lo, double hi, double mag) {
  if (!(lo <= hi) || !std::isfinite(lo) || !std::isfinite(hi) || !(mag < kGrande) ||
      !(std::fabs(lo) < kGrande) || !(std::fabs(hi) < kGrande)) {
    return Invalida();
  }
  return {lo, hi, mag, true};
}

// An exact number, or the exact values between a and b (in either order).
inline Cota Exacta(double a, double b) {
  const double lo = std::min(a, b);
  const double hi = std::max(a, b);
  return Hecha(lo, hi, std::max(std::fabs(lo), std::fabs(hi)));
}
inline Cota Exacta(double a) { return Exacta(a, a); }

inline Cota operator+(const Cota& a, const Cota& b) {
  if (!a.valida || !b.valida) return Invalida();
  return Hecha(a.lo + b.lo, a.hi + b.hi, a.mag + b.mag + kDiminuto);
}

inline Cota operator-(const Cota& a) {
  if (!a.valida) return Invalida();
  return {-a.hi, -a.lo, a.mag, true};
}

inline Cota operator-(const Cota& a, const Cota& b) { return a + (-b); }

inline Cota operator*(const Cota& a, const Cota& b) {
  if (!a.valida || !b.valida) return Invalida();
  const double p1 = a.lo * b.lo;
  const double p2 = a.lo * b.hi;
  const double p3 = a.hi * b.lo;
  const double p4 = a.hi * b.hi;
  return Hecha(std::min({p1, p2, p3, p4}), std::max({p1, p2, p3, p4}),
               a.mag * b.mag + kDiminuto);
}

// a * a, which is never negative.
inline Cota Cuadrado(const Cota& a) {
  if (!a.valida) return Invalida();
  const double l = a.lo * a.lo;
  const double h = a.hi * a.hi;
  const double lo = a.lo <= 0 && a.hi >= 0 ? 0 : std::min(l, h);
  return Hecha(lo, std::max(l, h), a.mag * a.mag + kDiminuto);
}

inline Cota operator/(const Cota& a, const Cota& b) {
  if (!a.valida || !b.valida) return Invalida();
  const double minimo = b.lo > 0 ? b.lo : (b.hi < 0 ? -b.hi : 0);
  if (!(minimo > kSeparacion * b.mag)) return Invalida();
  const double p1 = a.lo / b.lo;
  const double p2 = a.lo / b.hi;
  const double p3 = a.hi / b.lo;
  const double p4 = a.hi / b.hi;
  // d(a/b) = da / b - a db / b^2.
  const double mag = a.mag / minimo + a.MaxAbs() / minimo * (b.mag / minimo) + kDiminuto;
  return Hecha(std::min({p1, p2, p3, p4}), std::max({p1, p2, p3, p4}), mag);
}

inline Cota Raiz(const Cota& a) {
  if (!a.valida || !(a.lo > kSeparacion * a.mag)) return Invalida();
  const double lo = std::sqrt(a.lo);
  const double hi = std::sqrt(a.hi);
  // d sqrt(a) = da / (2 sqrt(a)).
  return Hecha(lo, hi, hi + a.mag / (2 * lo) + kDiminuto);
}

// Whether a < b at every point: 1 yes, 0 no (a >= b at every point), -1 not
// known.
inline int Menor(const Cota& a, const Cota& b) {
  if (!a.valida || !b.valida) return -1;
  const double margen = kHolgura * (a.mag + b.mag);
  if (a.hi + margen < b.lo) return 1;
  if (a.lo - margen > b.hi) return 0;
  return -1;
}

// a || b for answers of Menor.
inline int Alguno(int a, int b) {
  if (a == 1 || b == 1) return 1;
  return a == 0 && b == 0 ? 0 : -1;
}

}  // namespace velindor::cota
