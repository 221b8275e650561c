// The closed-form figures checked against physics and published values, not
// against the formulas the code uses.
#include "analysis/figuras_analiticas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "tests/analysis/escenarios.h"

namespace velindor {
namespace {

constexpr double kKm = 1000;

// Each body's pull at (x, y), metres from the major body's centre.
double PullMayor(const DatosCuerpos& d, double x, double y) {
  return 6.67e-11 * d.MasaMayor / (x * x + y * y);
}
double PullMenor(const DatosCuerpos& d, double x, double y) {
  const double dx = x - d.DistanciaCuerpos;
  return 6.67e-11 * d.MasaMenor / (dx * dx + y * y);
}

void ExpectPullsIguales(const DatosCuerpos& d, double x, double y) {
  const double g1 = PullMayor(d, x, y);
  const double g2 = PullMenor(d, x, y);
  EXPECT_NEAR(g1 / g2, 1.0, 1e-9) << "at (" << x << ", " << y << ")";
}

TEST(FigurasAnaliticas, TierraLunaPuntoNeutroAUnos346000KmDeLaTierra) {
  const DatosCuerpos d = prueba::TierraLuna();
  const FigurasAnaliticas f = CalcularFiguras(d);
  ASSERT_EQ(f.frontera.tipo, Frontera::Tipo::Circulo);
  ASSERT_TRUE(f.puntoNeutro.has_value());
  EXPECT_NEAR(*f.puntoNeutro, 346000 * kKm, 1000 * kKm);
  EXPECT_GT(*f.puntoNeutro, 0);
  EXPECT_LT(*f.puntoNeutro, d.DistanciaCuerpos);
  EXPECT_EQ(f.puntoNeutro, f.frontera.cruceInterior);
  // The Moon's region lies inside the circle, which lies around the Moon.
  EXPECT_TRUE(f.frontera.menorDentro);
  EXPECT_LT(std::fabs(*f.frontera.centro - d.DistanciaCuerpos), *f.frontera.radio);

  // The pulls balance at both crossings and all round the circle.
  ExpectPullsIguales(d, *f.frontera.cruceInterior, 0);
  ExpectPullsIguales(d, *f.frontera.cruceExterior, 0);
  for (double grados : {30.0, 90.0, 145.0, 200.0, 300.0}) {
    const double a = grados * std::numbers::pi / 180;
    ExpectPullsIguales(d, *f.frontera.centro + *f.frontera.radio * std::cos(a),
                       *f.frontera.radio * std::sin(a));
  }
  // Inside the circle the Moon pulls harder, outside the Earth does.
  EXPECT_GT(PullMenor(d, *f.frontera.centro, 1), PullMayor(d, *f.frontera.centro, 1));
  EXPECT_LT(PullMenor(d, *f.frontera.centro + 1.01 * *f.frontera.radio, 0),
            PullMayor(d, *f.frontera.centro + 1.01 * *f.frontera.radio, 0));
}

// With the Sun, the Earth's region has a radius of some 259,000 km, less
// than one ring step (a hundredth of 149,600,000 km).
TEST(FigurasAnaliticas, SolTierraLaRegionDeLaTierraEsMenorQueUnPasoDeAnillo) {
  const DatosCuerpos d = prueba::SolTierra();
  const FigurasAnaliticas f = CalcularFiguras(d);
  ASSERT_EQ(f.frontera.tipo, Frontera::Tipo::Circulo);
  EXPECT_NEAR(*f.frontera.radio, 259000 * kKm, 1000 * kKm);
  EXPECT_LT(*f.frontera.radio, d.DistanciaCuerpos / 100);
  ExpectPullsIguales(d, *f.puntoNeutro, 0);
}

// Published radii: Hill sphere a (m / 3M)^(1/3) and Laplace sphere of
// influence a (m / M)^(2/5) for the Moon about the Earth, the Earth and
// Jupiter about the Sun.
TEST(FigurasAnaliticas, RadiosDeHillYLaplaceDeLaLunaLaTierraYJupiter) {
  struct Caso {
    const char* cuerpo;
    DatosCuerpos datos;
    double hillKm;
    double laplaceKm;
  };
  for (const Caso& c : {
           Caso{"Luna", prueba::TierraLuna(), 61500, 66100},
           Caso{"Tierra", prueba::SolTierra(), 1.5e6, 925000},
           Caso{"Jupiter", prueba::SolJupiter(), 53.1e6, 48.2e6},
       }) {
    const FigurasAnaliticas f = CalcularFiguras(c.datos);
    ASSERT_TRUE(f.radioHill && f.radioLaplace) << c.cuerpo;
    EXPECT_NEAR(*f.radioHill / kKm, c.hillKm, 0.01 * c.hillKm) << c.cuerpo;
    EXPECT_NEAR(*f.radioLaplace / kKm, c.laplaceKm, 0.01 * c.laplaceKm) << c.cuerpo;
    // For a small minor body the boundary of equal pulls lies well inside both.
    EXPECT_LT(*f.frontera.radio, *f.radioHill) << c.cuerpo;
    EXPECT_LT(*f.frontera.radio, *f.radioLaplace) << c.cuerpo;
  }
}

TEST(FigurasAnaliticas, MasasIgualesDanLaMediatrizNoUnaDivisionPorCero) {
  for (double masa : {5.98e24, 1.0, 1e308}) {
    DatosCuerpos d = prueba::TierraLuna();
    d.MasaMayor = masa;
    d.MasaMenor = masa;
    const FigurasAnaliticas f = CalcularFiguras(d);
    ASSERT_EQ(f.frontera.tipo, Frontera::Tipo::Recta) << masa;
    EXPECT_EQ(f.frontera.recta, d.DistanciaCuerpos / 2);
    EXPECT_EQ(f.puntoNeutro, d.DistanciaCuerpos / 2);
    EXPECT_FALSE(f.frontera.centro.has_value());
    EXPECT_FALSE(f.frontera.radio.has_value());
    EXPECT_FALSE(f.frontera.cruceExterior.has_value());
    ExpectPullsIguales(d, d.DistanciaCuerpos / 2, 12345678);
  }
}

TEST(FigurasAnaliticas, SinMasaMenorNoHayRegion) {
  DatosCuerpos d = prueba::TierraLuna();
  d.MasaMenor = 0;
  const FigurasAnaliticas f = CalcularFiguras(d);
  EXPECT_EQ(f.frontera.tipo, Frontera::Tipo::Ninguna);
  EXPECT_TRUE(f.frontera.mayorEnTodo);
  EXPECT_FALSE(f.puntoNeutro.has_value());
  EXPECT_EQ(f.radioHill, 0.0);
  EXPECT_EQ(f.radioLaplace, 0.0);
}

// The record accepts any values; the figures never turn into infinities.
TEST(FigurasAnaliticas, CasosRarosNoDanInfinitos) {
  DatosCuerpos sinMayor = prueba::TierraLuna();
  sinMayor.MasaMayor = 0;
  FigurasAnaliticas f = CalcularFiguras(sinMayor);
  EXPECT_EQ(f.frontera.tipo, Frontera::Tipo::Ninguna);
  EXPECT_FALSE(f.frontera.mayorEnTodo);
  EXPECT_FALSE(f.radioHill.has_value());
  EXPECT_FALSE(f.radioLaplace.has_value());

  DatosCuerpos opuestas = prueba::TierraLuna();
  opuestas.MasaMenor = -7.37e22;
  f = CalcularFiguras(opuestas);
  EXPECT_EQ(f.frontera.tipo, Frontera::Tipo::Ninguna);
  EXPECT_TRUE(f.frontera.mayorEnTodo);
  EXPECT_FALSE(f.radioHill.has_value());

  DatosCuerpos nada;
  f = CalcularFiguras(nada);
  EXPECT_EQ(f.frontera.tipo, Frontera::Tipo::Ninguna);
  EXPECT_TRUE(f.frontera.mayorEnTodo);  // ties go to the major body

  // The outer crossing of an almost balanced pair lies beyond the double range.
  DatosCuerpos lejos;
  lejos.DistanciaCuerpos = 1e308;
  lejos.MasaMayor = 4;
  lejos.MasaMenor = 1;
  f = CalcularFiguras(lejos);
  ASSERT_EQ(f.frontera.tipo, Frontera::Tipo::Circulo);
  EXPECT_NEAR(*f.puntoNeutro, 1e308 * (2.0 / 3), 1e294);
  EXPECT_FALSE(f.frontera.cruceExterior.has_value());
}

// A minor body heavier than the major one: the circle surrounds the major
// body and the minor body rules outside it.
TEST(FigurasAnaliticas, MenorMasMasivoQueElMayor) {
  DatosCuerpos d = prueba::TierraLuna();
  std::swap(d.MasaMayor, d.MasaMenor);
  const FigurasAnaliticas f = CalcularFiguras(d);
  ASSERT_EQ(f.frontera.tipo, Frontera::Tipo::Circulo);
  EXPECT_FALSE(f.frontera.menorDentro);
  EXPECT_NEAR(*f.puntoNeutro, d.DistanciaCuerpos - 346000 * kKm, 1000 * kKm);
  EXPECT_LT(*f.frontera.cruceExterior, 0);  // behind the major body
  ExpectPullsIguales(d, *f.frontera.cruceExterior, 0);
  EXPECT_LT(std::fabs(*f.frontera.centro), *f.frontera.radio);
}

// The figures across the whole double range against values worked out from
// the defining formulas in 200-digit decimal arithmetic by
// figuras_referencia.py beside this file (exact decimal images of the
// inputs, Python's decimal module), printed to 21 digits and pasted here.
// kNada: the figure lies beyond the double range, or does not exist.
// 0.0: the figure is nearer zero than to the least subnormal.
constexpr std::optional<double> kNada = std::nullopt;

struct CasoRango {
  const char* nombre;
  double d, M, m;
  Frontera::Tipo tipo;
  std::optional<double> centro, radio, recta, cruceInterior, cruceExterior, hill, laplace;
};

using T = Frontera::Tipo;
const CasoRango kCasosRango[] = {
    {"el atajo", 384400000.0, 6.018e24, 7.37e22, T::Circulo, 3.89165957303635415119e+8,
     4.30667892527122264025e+7, kNada, 3.46099168050923188717e+8, 4.32232746556347641522e+8,
     6.14348396275616867212e+7, 6.60677475704718190278e+7},
    {"el atajo, distancia negativa", -384400000.0, 6.018e24, 7.37e22, T::Circulo,
     -3.89165957303635415119e+8, 4.30667892527122264025e+7, kNada, -3.46099168050923188717e+8,
     -4.32232746556347641522e+8, 6.14348396275616867212e+7, 6.60677475704718190278e+7},
    {"Tierra y Luna del menu", 384400000.0, 5.98e24, 7.37e22, T::Circulo, 3.89196620557709563879e+8,
     4.32068109348306145343e+7, kNada, 3.45989809622878949345e+8, 4.32403431492540178413e+8,
     6.15646944975057229325e+7, 6.62353599127054162321e+7},
    {"el atajo, masas negativas", 384400000.0, -6.018e24, -7.37e22, T::Circulo,
     3.89165957303635415119e+8, 4.30667892527122264025e+7, kNada, 3.46099168050923188717e+8,
     4.32232746556347641522e+8, 6.14348396275616867212e+7, 6.60677475704718190278e+7},
    {"menor mas masivo", 384400000.0, 7.37e22, 6.018e24, T::Circulo, -4.76595730363541511914e+6,
     4.30667892527122264025e+7, kNada, 3.83008319490768112834e+7, -4.78327465563476415217e+7,
     1.15630177577376911047e+9, 2.23654302490616536762e+9},
    {"masas iguales de 1e308", 384400000.0, 1e308, 1e308, T::Recta, kNada, kNada,
     1.92200000000000000000e+8, 1.92200000000000000000e+8, kNada, 2.66528073860383980542e+8,
     3.84400000000000000000e+8},
    {"masas iguales subnormales, distancia negativa", -384400000.0, 5e-324, 5e-324, T::Recta, kNada,
     kNada, -1.92200000000000000000e+8, -1.92200000000000000000e+8, kNada,
     2.66528073860383980542e+8, 3.84400000000000000000e+8},
    {"masas enormes distintas", 1e10, 1.7e308, 1.6e308, T::Circulo, 1.70000000000000059875e+11,
     1.64924225024706481896e+11, kNada, 5.07577497529357797963e+9, 3.34924225024706541771e+11,
     6.79490311687462128204e+9, 9.76041816486034415765e+9},
    {"masas casi iguales", 1.0, 1.0, 1.0000000000000002, T::Circulo, -4.50359962737049600000e+15,
     4.50359962737049650000e+15, kNada, 4.99999999999999972244e-1, -9.00719925474099250000e+15,
     6.93361274350634756162e-1, 1.00000000000000008882e+0},
    {"mayor diminuta, menor grande", 1.0, 1e-300, 1e10, T::Circulo, -1.00000000000000002506e-310,
     1.00000000000000001253e-155, kNada, 1.00000000000000001253e-155, -1.00000000000000001253e-155,
     1.49380158218572155710e+103, 9.99999999999999989976e+123},
    {"masas subnormales", 384400000.0, 1e-323, 5e-324, T::Circulo, 7.68800000000000000000e+8,
     5.43623693376217736759e+8, kNada, 2.25176306623782263241e+8, 1.31242369337621773676e+9,
     2.11543472412515749547e+8, 2.91320724083298511427e+8},
    {"mayor enorme, menor subnormal", 384400000.0, 1e308, 5e-324, T::Circulo,
     3.84400000000000000000e+8, 8.54428463302063779945e-308, kNada, 3.84400000000000000000e+8,
     3.84400000000000000000e+8, 9.77997729151652374582e-203, 1.15424297962314390060e-244},
    {"mayor subnormal, menor enorme", 384400000.0, 5e-324, 1e308, T::Circulo, 0.0,
     8.54428463302063779945e-308, kNada, 8.54428463302063779945e-308, -8.54428463302063779945e-308,
     7.26353569525629993846e+218, 1.28017551424262675684e+261},
    {"mayor subnormal, menor enorme, distancia negativa", -1e300, 5e-324, 1e308, T::Circulo, 0.0,
     2.22275874948507758795e-16, kNada, -2.22275874948507758795e-16, 2.22275874948507758795e-16,
     kNada, kNada},
    {"distancia diminuta", 1e-300, 6.018e24, 7.37e22, T::Circulo, 1.01239843211143450799e-300,
     1.12036392436816408641e-301, kNada, 9.00362039674618099348e-301, 1.12443482454825091663e-300,
     1.59820082277735921594e-301, 1.71872392222871541840e-301},
    {"distancia subnormal", 5e-324, 4.0, 1.0, T::Circulo, 6.58754194454995392235e-324,
     3.29377097227497696118e-324, kNada, 3.29377097227497696118e-324, 9.88131291682493088353e-324,
     0.0, 2.83766197319193797582e-324},
    {"distancia enorme", 1e308, 4.0, 1.0, T::Circulo, 1.33333333333333334797e+308,
     6.66666666666666673986e+307, kNada, 6.66666666666666673986e+307, kNada,
     4.36790232368149439319e+307, 5.74349177498517509705e+307},
    {"distancia maxima negativa", -1.7976931348623157e308, 1e-300, 1e10, T::Circulo,
     1.79769313486231575319e-2, 1.79769313486231573067e+153, kNada, -1.79769313486231573067e+153,
     1.79769313486231573067e+153, kNada, kNada},
    {"distancia diminuta, cociente enorme", 1e-200, 1e-300, 1e300, T::Circulo, 0.0, 0.0, kNada, 0.0,
     0.0, 6.93361274350634698776e-1, 9.99999999999999993079e+39},
    {"distancia diminuta, cociente diminuto", 1e-300, 1e300, 1e-300, T::Circulo,
     1.00000000000000002506e-300, 0.0, kNada, 1.00000000000000002506e-300,
     1.00000000000000002506e-300, 0.0, 0.0},
    {"menor nula", 384400000.0, 6.018e24, 0.0, T::Ninguna, kNada, kNada, kNada, kNada, kNada, 0.0,
     0.0},
    {"menor -0", 384400000.0, 6.018e24, -0.0, T::Ninguna, kNada, kNada, kNada, kNada, kNada, 0.0,
     0.0},
    {"mayor nula", 384400000.0, 0.0, 7.37e22, T::Ninguna, kNada, kNada, kNada, kNada, kNada, kNada,
     kNada},
    {"ambas nulas", 384400000.0, 0.0, 0.0, T::Ninguna, kNada, kNada, kNada, kNada, kNada, kNada,
     kNada},
    {"opuestas pequenas", 384400000.0, 6.018e24, -7.37e22, T::Ninguna, kNada, kNada, kNada, kNada,
     kNada, kNada, kNada},
    {"opuestas enormes", 384400000.0, 1e308, -1e308, T::Ninguna, kNada, kNada, kNada, kNada, kNada,
     kNada, kNada},
    {"opuestas subnormales", 384400000.0, -5e-324, 1e-323, T::Ninguna, kNada, kNada, kNada, kNada,
     kNada, kNada, kNada},
};

// Within `ulps` units in the last place of the expected value; an expected
// zero must come out as +0, and an empty figure empty.
::testing::AssertionResult Cerca(const char* que, const std::optional<double>& obtenido,
                                 const std::optional<double>& esperado, double ulps) {
  if (!esperado) {
    if (!obtenido) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << que << ": " << *obtenido << " y se esperaba nada";
  }
  if (!obtenido)
    return ::testing::AssertionFailure() << que << ": nada y se esperaba " << *esperado;
  const double e = *esperado;
  const double o = *obtenido;
  if (e == 0) {
    if (o == 0 && !std::signbit(o)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << que << ": " << o << " y se esperaba +0";
  }
  const double ulp = std::nextafter(std::fabs(e), HUGE_VAL) - std::fabs(e);
  if (std::fabs(o - e) <= ulps * ulp) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << std::setprecision(17) << que << ": " << o << " y se esperaba " << e << " ("
         << (o - e) / ulp << " ulp)";
}

TEST(FigurasAnaliticas, TodoElRangoDeLosDoublesContraValoresDecimales) {
  constexpr double kUlps = 2;
  for (const CasoRango& c : kCasosRango) {
    DatosCuerpos datos;
    datos.DistanciaCuerpos = c.d;
    datos.MasaMayor = c.M;
    datos.MasaMenor = c.m;
    const FigurasAnaliticas f = CalcularFiguras(datos);
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(f.frontera.tipo, c.tipo);
    EXPECT_TRUE(Cerca("centro", f.frontera.centro, c.centro, kUlps));
    EXPECT_TRUE(Cerca("radio", f.frontera.radio, c.radio, kUlps));
    EXPECT_TRUE(Cerca("recta", f.frontera.recta, c.recta, kUlps));
    EXPECT_TRUE(Cerca("cruceInterior", f.frontera.cruceInterior, c.cruceInterior, kUlps));
    EXPECT_TRUE(Cerca("cruceExterior", f.frontera.cruceExterior, c.cruceExterior, kUlps));
    EXPECT_EQ(f.puntoNeutro, f.frontera.cruceInterior);
    EXPECT_TRUE(Cerca("radioHill", f.radioHill, c.hill, kUlps));
    EXPECT_TRUE(Cerca("radioLaplace", f.radioLaplace, c.laplace, kUlps));
  }
}

// The inputs, for a failure's message.
struct En {
  const DatosCuerpos& datos;
};
std::ostream& operator<<(std::ostream& o, const En& e) {
  return o << std::setprecision(17) << "d " << e.datos.DistanciaCuerpos << " M "
           << e.datos.MasaMayor << " m " << e.datos.MasaMenor;
}

// Finite doubles of every magnitude: random sign, exponent and mantissa,
// subnormals included, each table case's inputs first.
std::vector<DatosCuerpos> MuestraDeTodoElRango() {
  std::vector<DatosCuerpos> muestra;
  for (const CasoRango& c : kCasosRango) {
    DatosCuerpos datos;
    datos.DistanciaCuerpos = c.d;
    datos.MasaMayor = c.M;
    datos.MasaMenor = c.m;
    muestra.push_back(datos);
  }
  std::mt19937_64 azar(20261212);
  auto Cualquiera = [&azar] {
    for (;;) {
      // The bits as a double (std::bit_cast is missing from the WebAssembly
      // build's libc++).
      const std::uint64_t bits = azar();
      double x;
      std::memcpy(&x, &bits, sizeof x);
      if (std::isfinite(x)) return x;
    }
  };
  for (int i = 0; i < 200000; ++i) {
    DatosCuerpos datos;
    datos.DistanciaCuerpos = Cualquiera();
    datos.MasaMayor = Cualquiera();
    datos.MasaMenor = Cualquiera();
    muestra.push_back(datos);
  }
  return muestra;
}

// A negative distance puts the minor body's centre at x = d < 0: the map is
// the mirror image, so every position changes sign and every radius and
// every side stays as it was, to the bit.
TEST(FigurasAnaliticas, DistanciaNegativaDaLaImagenEspecular) {
  auto Opuesto = [](const std::optional<double>& x) -> std::optional<double> {
    if (!x) return x;
    return -*x + 0.0;
  };
  for (DatosCuerpos datos : MuestraDeTodoElRango()) {
    const FigurasAnaliticas f = CalcularFiguras(datos);
    datos.DistanciaCuerpos = -datos.DistanciaCuerpos;
    const FigurasAnaliticas g = CalcularFiguras(datos);
    ASSERT_EQ(g.frontera.tipo, f.frontera.tipo) << En{datos};
    ASSERT_EQ(g.frontera.centro, Opuesto(f.frontera.centro)) << En{datos};
    ASSERT_EQ(g.frontera.recta, Opuesto(f.frontera.recta)) << En{datos};
    ASSERT_EQ(g.frontera.cruceInterior, Opuesto(f.frontera.cruceInterior)) << En{datos};
    ASSERT_EQ(g.frontera.cruceExterior, Opuesto(f.frontera.cruceExterior)) << En{datos};
    ASSERT_EQ(g.frontera.radio, f.frontera.radio) << En{datos};
    ASSERT_EQ(g.frontera.menorDentro, f.frontera.menorDentro) << En{datos};
    ASSERT_EQ(g.frontera.mayorEnTodo, f.frontera.mayorEnTodo) << En{datos};
    ASSERT_EQ(g.radioHill, f.radioHill) << En{datos};
    ASSERT_EQ(g.radioLaplace, f.radioLaplace) << En{datos};
  }
}

// Over the whole range the figures agree with each other: the circle's
// crossings lie one radius either side of its centre, the neutral point
// lies between the bodies, and both radii give back the ratio of the
// masses, 3 (rH / d)^3 = (rL / d)^(5/2) = m / M. Checked in long double,
// whose range and precision exceed the double's.
TEST(FigurasAnaliticas, LasFigurasConcuerdanEnTodoElRango) {
  using L = long double;
#if defined(__EMSCRIPTEN__)
  constexpr L kErrorLog = 2 * std::numeric_limits<double>::epsilon();
#else
  constexpr L kErrorLog = 0;
#endif
  auto Ulp = [](L x) {
    const double d = static_cast<double>(std::fabs(x));
    return static_cast<L>(std::nextafter(d, HUGE_VAL) - d);
  };
  auto Normal = [](double x) { return std::fabs(x) >= std::numeric_limits<double>::min(); };
  int circulos = 0;
  int radios = 0;
  for (const DatosCuerpos& datos : MuestraDeTodoElRango()) {
    const FigurasAnaliticas f = CalcularFiguras(datos);
    const double d = datos.DistanciaCuerpos;
    for (const std::optional<double>& x :
         {f.frontera.centro, f.frontera.radio, f.frontera.recta, f.frontera.cruceInterior,
          f.frontera.cruceExterior, f.radioHill, f.radioLaplace}) {
      if (x && *x == 0) {
        ASSERT_FALSE(std::signbit(*x)) << En{datos};
      }
    }
    if (f.puntoNeutro) {
      ASSERT_LE(std::fabs(*f.puntoNeutro), std::fabs(d)) << En{datos};
      ASSERT_GE(*f.puntoNeutro * d, 0) << En{datos};
    }
    const Frontera& c = f.frontera;
    if (c.centro && c.radio && c.cruceInterior && c.cruceExterior) {
      ++circulos;
      const L centro = *c.centro;
      const L tolerancia = 8 * Ulp(std::max({std::fabs(centro), static_cast<L>(*c.radio),
                                             std::fabs(static_cast<L>(*c.cruceInterior)),
                                             std::fabs(static_cast<L>(*c.cruceExterior))}));
      ASSERT_LE(std::fabs(std::fabs(*c.cruceInterior - centro) - *c.radio), tolerancia)
          << En{datos};
      ASSERT_LE(std::fabs(std::fabs(*c.cruceExterior - centro) - *c.radio), tolerancia)
          << En{datos};
      ASSERT_LE((*c.cruceInterior - centro) * (*c.cruceExterior - centro), 0) << En{datos};
    }
    if (f.radioHill && f.radioLaplace && Normal(*f.radioHill) && Normal(*f.radioLaplace) &&
        Normal(d)) {
      ++radios;
      const L cociente = std::log(std::fabs(static_cast<L>(datos.MasaMenor))) -
                         std::log(std::fabs(static_cast<L>(datos.MasaMayor)));
      const L logD = std::log(std::fabs(static_cast<L>(d)));
      const L logHill = std::log(static_cast<L>(*f.radioHill));
      const L logLaplace = std::log(static_cast<L>(*f.radioLaplace));
      const L hill = 3 * (logHill - logD) + std::log(3.0L);
      const L laplace = 2.5L * (logLaplace - logD);
      // A few units in the last place of each radius, and the rounding of
      // the reference's own logarithms where they are only as precise as a
      // double's (WebAssembly's C library computes logl as log).
      const L masas = std::fabs(std::log(std::fabs(static_cast<L>(datos.MasaMenor)))) +
                      std::fabs(std::log(std::fabs(static_cast<L>(datos.MasaMayor))));
      const L holguraHill =
          1e-14L + kErrorLog * (masas + 3 * (std::fabs(logHill) + std::fabs(logD)) + 2);
      const L holguraLaplace =
          1e-14L + kErrorLog * (masas + 2.5L * (std::fabs(logLaplace) + std::fabs(logD)));
      ASSERT_LE(std::fabs(hill - cociente), holguraHill) << En{datos};
      ASSERT_LE(std::fabs(laplace - cociente), holguraLaplace) << En{datos};
    }
  }
  // The sample reached both checks often enough to mean something.
  EXPECT_GT(circulos, 10000);
  EXPECT_GT(radios, 10000);
}

}  // namespace
}  // namespace velindor
