#include "analysis/figuras_analiticas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velindor {

namespace {

// A figure that fits a double, with a zero always written +0; beyond the
// range of a double the figure is empty.
std::optional<double> SiCabe(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  return x + 0.0;
}

// A positive number held as f * 2^e, f in [0.5, 1), so that quotients and
// roots of masses anywhere in the double range, subnormal ones included,
// never leave it on the way.
struct Escalado {
  double f = 0;
  int e = 0;
};

Escalado Escalar(double x) {
  Escalado r;
  r.f = std::frexp(x, &r.e);
  return r;
}

// a / (c b) for positive finite a and b and a small whole c, rounded as
// a / (c * b) itself rounds wherever c * b and the quotient are normal.
Escalado Cociente(double a, double b, double c = 1) {
  const Escalado ea = Escalar(a);
  const Escalado eb = Escalar(b);
  Escalado q = Escalar(ea.f / (c * eb.f));
  q.e += ea.e - eb.e;
  return q;
}

// q^(p/n), where g(x) = x^(p/n): q = f 2^(n j + i) gives g(f 2^i) 2^(p j),
// with the quotient and remainder towards zero, so that g works on a number
// between 2^-n and 2^(n-1).
Escalado Potencia(Escalado q, int p, int n, double (*g)(double)) {
  Escalado r;
  r.f = g(std::ldexp(q.f, q.e % n));
  r.e = p * (q.e / n);
  return r;
}

double RaizCuadrada(double x) { return std::sqrt(x); }
// The C library's cube root may be several units in the last place off;
// the power is within one, and on the mantissas used here, between 1/8 and
// 4, 1.0 / 3 differs from 1/3 by less than half a unit of the result.
double RaizCubica(double x) { return std::pow(x, 1.0 / 3); }
double DosQuintos(double x) { return std::pow(x, 0.4); }

// |x| * f * 2^e, rounded once unless the result is subnormal, with the sign
// of x: a product of a length and a ratio that only overflows when the
// result itself does.
double Producto(double x, Escalado r) {
  const Escalado ex = Escalar(std::fabs(x));
  return std::copysign(std::ldexp(ex.f * r.f, ex.e + r.e), x);
}

// Both accelerations are equal where M r2^2 = m r1^2. With r1^2 = x^2 + y^2
// and r2^2 = (x - d)^2 + y^2 that is (M - m)(x^2 + y^2) - 2 M d x + M d^2 = 0:
// a circle about x = M d / (M - m) of radius |d| sqrt(M m) / |M - m| when the
// masses differ and share a sign, the line x = d / 2 when they are equal.
// The crossings are written in the square roots of the masses, which keeps
// the neutral point free of cancellation; the outer crossing is written
// d (M + sqrt(M m)) / (M - m), whose difference is exact where the masses
// are close.
Frontera CalcularFrontera(double d, double M, double m) {
  Frontera f;
  const bool mismoSigno = (M > 0 && m > 0) || (M < 0 && m < 0);
  if (!mismoSigno) {
    // A zero mass pulls nowhere, and masses of opposite sign never balance.
    // The comparison g1 >= g2 then has one answer everywhere.
    f.tipo = Frontera::Tipo::Ninguna;
    f.mayorEnTodo = M >= 0 && m <= 0;
    return f;
  }
  if (M == m) {
    f.tipo = Frontera::Tipo::Recta;
    f.recta = SiCabe(d / 2);
    f.cruceInterior = f.recta;
    return f;
  }
  f.tipo = Frontera::Tipo::Circulo;
  // With positive masses the more massive body's pull wins near the other
  // one's far side; with negative masses every comparison turns round.
  f.menorDentro = (std::fabs(M) > std::fabs(m)) != (M < 0);
  if (!std::isfinite(d) || !std::isfinite(M) || !std::isfinite(m)) return f;

  // Only the ratio of the masses matters, and M / (M - m) reads the same
  // with both signs turned round. Both masses are scaled by one even power
  // of two that brings the larger into [1, 4): the square roots scale
  // exactly, and neither product nor sum can overflow.
  const double A = std::fabs(M);
  const double a = std::fabs(m);
  int e = 0;
  std::frexp(std::max(A, a), &e);
  const int k = (e - 1) - ((e - 1) & 1);
  const double As = std::ldexp(A, -k);
  const double as = std::ldexp(a, -k);
  if (std::min(As, as) >= std::numeric_limits<double>::min()) {
    // Both scaled masses are normal doubles, so the scaling lost nothing.
    const double s = std::sqrt(As);
    const double t = std::sqrt(as);
    const double diferencia = As - as;  // never zero: the masses differ
    f.cruceInterior = SiCabe(d * (s / (s + t)));
    f.cruceExterior = SiCabe(d * ((As + s * t) / diferencia));
    f.centro = SiCabe(d * (As / diferencia));
    f.radio = SiCabe(std::fabs(d) * (s * t / std::fabs(diferencia)));
    return f;
  }
  // The masses are more than 2^1021 apart: u = sqrt(min / max) is below
  // 2^-510, and 1 + u, 1 - u and 1 - u^2 are all 1 to the last bit.
  const Escalado u = Potencia(Cociente(std::min(A, a), std::max(A, a)), 1, 2, RaizCuadrada);
  f.radio = SiCabe(Producto(std::fabs(d), u));
  if (a < A) {
    // The minor body is the lighter: the circle shrinks onto its centre.
    f.cruceInterior = SiCabe(d);
    f.cruceExterior = SiCabe(d);
    f.centro = SiCabe(d);
  } else {
    // The minor body is the heavier: the circle shrinks onto the major
    // body's centre, its centre at -d u^2 and its crossings at +-d u.
    f.cruceInterior = SiCabe(Producto(d, u));
    f.cruceExterior = SiCabe(-Producto(d, u));
    f.centro = SiCabe(-Producto(d, Cociente(A, a)));
  }
  return f;
}

// d (m / 3M)^(1/3) and d (m / M)^(2/5) are radii about the minor body and
// have a meaning only for a ratio m / M that is not negative: a zero minor
// mass gives 0, a zero major mass or masses of opposite sign give nothing,
// at every magnitude.
bool CocienteValido(double M, double m) {
  if (!std::isfinite(M) || !std::isfinite(m) || M == 0) return false;
  return m == 0 || (M > 0) == (m > 0);
}

}  // namespace

FigurasAnaliticas CalcularFiguras(const DatosCuerpos& datos) {
  const double d = datos.DistanciaCuerpos;
  const double M = datos.MasaMayor;
  const double m = datos.MasaMenor;

  FigurasAnaliticas fig;
  fig.frontera = CalcularFrontera(d, M, m);
  fig.puntoNeutro = fig.frontera.cruceInterior;

  if (!std::isfinite(d) || !CocienteValido(M, m)) return fig;
  if (m == 0) {
    fig.radioHill = 0.0;
    fig.radioLaplace = 0.0;
    return fig;
  }
  const double A = std::fabs(M);
  const double a = std::fabs(m);
  fig.esferasSinValidez = a >= A;
  // The ratios are kept as mantissa and exponent, so that they may lie far
  // beyond the double range while the radius itself fits. Where 3 M and
  // m / (3 M) are normal doubles the ratio rounds as written out.
  const Escalado hill = Potencia(Cociente(a, A, 3), 1, 3, RaizCubica);
  fig.radioHill = SiCabe(Producto(std::fabs(d), hill));

  // (m / M)^(2/5): with m / M = f 2^(5j + i) it is (f 2^i)^0.4 * 2^(2j), a
  // power of a number between 1/32 and 16, where 0.4 differs from 2/5 by
  // less than one unit in the last place of the result.
  const Escalado laplace = Potencia(Cociente(a, A), 2, 5, DosQuintos);
  fig.radioLaplace = SiCabe(Producto(std::fabs(d), laplace));
  return fig;
}

}  // namespace velindor
