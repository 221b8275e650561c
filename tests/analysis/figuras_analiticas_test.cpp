// The closed-form figures checked against physics and published values, not
// against the formulas the code uses.
#include "analysis/figuras_analiticas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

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

}  // namespace
}  // namespace velindor
