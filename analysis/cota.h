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
// margin of kHolgura * mag, ten million times the rounding of one operation
// and still thirty thousand times that of the few hundred operations of any
// rule, is decided the same way at every pixel.
//
// Nothing here may be trusted near the ends of the double range: every
// operation gives up (an invalid Cota, which every later one passes on)
// when a bound or magnitude is not finite or beyond kGrande, which keeps
// the pixels' own arithmetic away from overflow and from its NaN fallbacks,
// and every magnitude carries kDiminuto, which covers the absolute error of
// a result that underflows to a subnormal number.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace velindor::cota {

inline constexpr double kHolgura = 1e-9;
inline constexpr double kGrande = 1e280;
inline constexpr double kDiminuto = 1e-280;
// A divisor or a root's argument must stay this far from 0 relative to its
// magnitude: its rounding errs then by at most some 1e6 k 2^-53 of its
// value, a part in 1e7 for a thousand operations, where the first-order
// bound above holds.
inline constexpr double kSeparacion = 1e-6;

struct Cota {
  double lo = 0;
  double hi = 0;
  double mag = 0;
  bool valida = false;

  double MaxAbs() const { return std::max(std::fabs(lo), std::fabs(hi)); }
};

inline Cota Invalida() { return {}; }

// A NaN fails lo <= hi; mag bounds |lo| and |hi| (up to rounding), so a
// magnitude below kGrande keeps them finite too.
inline Cota Hecha(double lo, double hi, double mag) {
  if (!(lo <= hi) || !(mag < kGrande)) return Invalida();
  return {lo, hi, mag, true};
}

inline double Min4(double a, double b, double c, double d) {
  return std::min(std::min(a, b), std::min(c, d));
}
inline double Max4(double a, double b, double c, double d) {
  return std::max(std::max(a, b), std::max(c, d));
}

// An exact number, or the exact values between a and b (in either order).
inline Cota Exacta(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return Invalida();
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
  return Hecha(Min4(p1, p2, p3, p4), Max4(p1, p2, p3, p4), a.mag * b.mag + kDiminuto);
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
  return Hecha(Min4(p1, p2, p3, p4), Max4(p1, p2, p3, p4), mag);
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

// The region an answer of Menor(a, b) gives a block: `siMenor` where a < b
// everywhere, `siNo` where a >= b everywhere, none where it is not known.
inline std::optional<std::uint8_t> RegionSegun(int menor, std::uint8_t siMenor, std::uint8_t siNo) {
  if (menor == 1) return siMenor;
  if (menor == 0) return siNo;
  return std::nullopt;
}

// Two bounds on the same quantity, worked out by two formulas equal in exact
// arithmetic: the tighter of each end, and the larger magnitude, which
// covers the rounding of either formula and of the pixels'.
inline Cota Ambas(const Cota& a, const Cota& b) {
  if (!a.valida || !b.valida) return Invalida();
  return Hecha(std::max(a.lo, b.lo), std::min(a.hi, b.hi), std::max(a.mag, b.mag));
}

// A / |(u, y)| + B / |(v, y)| + K ((u - c)^2 + y^2) about a box: its value
// at the box's centre (uc, vc, yc) and the bounds of its partial
// derivatives over the box, for the mean value bounds below.
struct DesarrolloDosCentros {
  Cota uc, vc, yc;
  Cota enCentro;
  Cota du, dv, dy;
};

inline DesarrolloDosCentros DesarrollarDosCentros(double A, double B, double K, double c,
                                                  const Cota& U, const Cota& V, const Cota& Y) {
  DesarrolloDosCentros d;
  d.uc = Exacta(U.lo + (U.hi - U.lo) / 2);
  d.vc = Exacta(V.lo + (V.hi - V.lo) / 2);
  d.yc = Exacta(Y.lo + (Y.hi - Y.lo) / 2);
  const Cota a = Exacta(A);
  const Cota b = Exacta(B);
  const Cota k = Exacta(K);
  const Cota centro = Exacta(c);
  const Cota uno = Exacta(1);
  d.enCentro = a / Raiz(Cuadrado(d.uc) + Cuadrado(d.yc)) +
               b / Raiz(Cuadrado(d.vc) + Cuadrado(d.yc)) +
               k * (Cuadrado(d.uc - centro) + Cuadrado(d.yc));
  const Cota y2 = Cuadrado(Y);
  const Cota r1 = Raiz(Cuadrado(U) + y2);
  const Cota r2 = Raiz(Cuadrado(V) + y2);
  const Cota i13 = uno / (Cuadrado(r1) * r1);
  const Cota i23 = uno / (Cuadrado(r2) * r2);
  const Cota dos = Exacta(2);
  d.du = -(a * U * i13) + dos * k * (U - centro);
  d.dv = -(b * V * i23);
  d.dy = Y * (dos * k - a * i13 - b * i23);
  return d;
}

// The same potential over u in U, v in V and y in Y: its terms nearly
// cancel each other's change across a block where the pull of the centres
// balances the centrifugal one, so that the sum of their bounds is far wider
// than the sum's own change. Bounded instead by the mean value theorem: the
// value at the block's centre plus each partial derivative's bounds over
// the block times the distance from the centre.
inline Cota DosCentros(double A, double B, double K, double c, const Cota& U, const Cota& V,
                       const Cota& Y) {
  if (!U.valida || !V.valida || !Y.valida) return Invalida();
  const DesarrolloDosCentros d = DesarrollarDosCentros(A, B, K, c, U, V, Y);
  return d.enCentro + d.du * (U - d.uc) + d.dv * (V - d.vc) + d.dy * (Y - d.yc);
}

// DosCentros where u and v are one position along the axis seen from the
// two centres, v = u + w with w in W (a narrow interval about the centres'
// offset, which the two roundings of the position leave it in). The
// derivatives in u and v, whose sum is what moves g along the axis, are
// then bounded as that sum: where the two centres' pulls and the
// centrifugal one balance (about the collinear points) the sum is far
// smaller than its terms, which DosCentros bounds apart.
//   g(p) = g(centre) + (g_u + g_v)(xi) (u - uc) + g_v(xi) (w - (vc - uc))
//          + g_y(xi) (y - yc), xi between the two in the box.
inline Cota DosCentrosEnEje(double A, double B, double K, double c, const Cota& U, const Cota& V,
                            const Cota& W, const Cota& Y) {
  if (!U.valida || !V.valida || !W.valida || !Y.valida) return Invalida();
  const DesarrolloDosCentros d = DesarrollarDosCentros(A, B, K, c, U, V, Y);
  return d.enCentro + (d.du + d.dv) * (U - d.uc) + d.dv * (W - (d.vc - d.uc)) + d.dy * (Y - d.yc);
}

// a || b for answers of Menor.
inline int Alguno(int a, int b) {
  if (a == 1 || b == 1) return 1;
  return a == 0 && b == 0 ? 0 : -1;
}

}  // namespace velindor::cota
