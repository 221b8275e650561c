#include "scenario/numero_texto.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "scenario/fallo.h"

namespace velindor {
namespace {

using std::string_literals::operator""s;

struct CasoLectura {
  std::string texto;
  double esperado;
};

void PrintTo(const CasoLectura& caso, std::ostream* os) {
  *os << '"';
  for (unsigned char c : caso.texto) {
    if (c >= 0x20 && c < 0x7f) {
      *os << c;
    } else {
      *os << "\\x" << std::hex << int{c} << std::dec;
    }
  }
  *os << "\" -> " << caso.esperado;
}

class LecturaNumero : public ::testing::TestWithParam<CasoLectura> {};

TEST_P(LecturaNumero, LeeElNumeroInicial) {
  const CasoLectura& caso = GetParam();
  const double leido = LeerNumeroInicial(caso.texto);
  EXPECT_EQ(leido, caso.esperado);
  if (caso.esperado == 0.0) {
    EXPECT_FALSE(std::signbit(leido)) << "a zero reading is +0";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ejemplos, LecturaNumero,
    ::testing::Values(
        CasoLectura{"1.99e30", 1.99e30},
        CasoLectura{"384400000 m", 384400000.0},
        CasoLectura{"abc", 0.0},
        CasoLectura{"", 0.0},
        CasoLectura{"1,5", 1.0},
        CasoLectura{" 1 000", 1000.0},
        CasoLectura{"6378000", 6378000.0},
        CasoLectura{"-384400000", -384400000.0},
        CasoLectura{"5.98E24", 5.98e24},
        CasoLectura{"7.37e+22", 7.37e22}));

// Blanks, tabs, line feeds and carriage returns vanish wherever they stand,
// also between the sign and the digits and inside the exponent.
INSTANTIATE_TEST_SUITE_P(
    Blancos, LecturaNumero,
    ::testing::Values(
        CasoLectura{"  -  3 8 4 4 0 0 0 0 0", -384400000.0},
        CasoLectura{"\t-\n2.5\r\n", -2.5},
        CasoLectura{"2 e 3", 2000.0},
        CasoLectura{"2e+ 3", 2000.0},
        CasoLectura{"1 . 5", 1.5},
        CasoLectura{"   ", 0.0},
        CasoLectura{"1\f2", 1.0},   // a form feed is not a blank
        CasoLectura{"1\v2", 1.0}));

INSTANTIATE_TEST_SUITE_P(
    Forma, LecturaNumero,
    ::testing::Values(
        CasoLectura{"+7", 7.0},
        CasoLectura{".5", 0.5},
        CasoLectura{"-.25", -0.25},
        CasoLectura{"5.", 5.0},
        CasoLectura{".", 0.0},
        CasoLectura{"-", 0.0},
        CasoLectura{"-.", 0.0},
        CasoLectura{"--5", 0.0},
        CasoLectura{"+-5", 0.0},
        CasoLectura{"1.2.3", 1.2},
        CasoLectura{"00012", 12.0},
        CasoLectura{"0.000123", 0.000123},
        CasoLectura{"12abc34", 12.0},
        CasoLectura{"-0", 0.0},
        CasoLectura{"-0.0e5", 0.0},
        CasoLectura{"1e-999", 0.0},
        CasoLectura{"-1e-999", 0.0},
        CasoLectura{"0e999999", 0.0},
        CasoLectura{"1e-99999999999999999999", 0.0},
        CasoLectura{"0.000000000000000000001e320", 1e299}));

// An exponent letter only belongs to the number when digits follow it; only
// "E" and "e" are exponent letters.
INSTANTIATE_TEST_SUITE_P(
    Exponente, LecturaNumero,
    ::testing::Values(
        CasoLectura{"5e", 5.0},
        CasoLectura{"5e+", 5.0},
        CasoLectura{"5E-", 5.0},
        CasoLectura{"5ex3", 5.0},
        CasoLectura{"5e3.5", 5000.0},
        CasoLectura{"5e-3", 0.005},
        CasoLectura{"e5", 0.0},
        CasoLectura{".e5", 0.0},
        CasoLectura{"1D5", 1.0},
        CasoLectura{"1d5", 1.0}));

// No prefixes, no words, and nothing beyond plain ASCII digits.
INSTANTIATE_TEST_SUITE_P(
    NoNumeros, LecturaNumero,
    ::testing::Values(
        CasoLectura{"0x1F", 0.0},
        CasoLectura{"&H1F", 0.0},
        CasoLectura{"nan", 0.0},
        CasoLectura{"inf", 0.0},
        CasoLectura{"-inf", 0.0},
        CasoLectura{"infinity", 0.0},
        CasoLectura{"\xC3\xB1" "5", 0.0},
        CasoLectura{"5\xC3\xB1" "7", 5.0},
        CasoLectura{"\xEF\xBC\x95", 0.0},  // full-width digit five
        CasoLectura{"12\0" "34"s, 12.0},
        CasoLectura{"\0" "5"s, 0.0},
        CasoLectura{"\x01\x02\x7f", 0.0}));

// The result is the double nearest to the decimal read, ties to even.
INSTANTIATE_TEST_SUITE_P(
    Redondeo, LecturaNumero,
    ::testing::Values(
        CasoLectura{"0.1", 0.1},
        CasoLectura{"9007199254740993", 9007199254740992.0},
        CasoLectura{"9007199254740993.0000000000000000000001",
                    9007199254740994.0},
        CasoLectura{"9007199254740995", 9007199254740996.0},
        CasoLectura{"1.7976931348623157e308", DBL_MAX},
        CasoLectura{"4.9406564584124654e-324",
                    std::numeric_limits<double>::denorm_min()},
        CasoLectura{"2.2250738585072014e-308", DBL_MIN},
        CasoLectura{"1e-310", 1e-310}));

TEST(LecturaNumeroLarga, CifrasMasAllaDeLasGuardadasDecidenElRedondeo) {
  // Exactly halfway between two doubles: ties to even.
  const std::string mitad = "9007199254740993." + std::string(1000, '0');
  EXPECT_EQ(LeerNumeroInicial(mitad), 9007199254740992.0);
  // The same with a non-zero digit far beyond: rounds up.
  EXPECT_EQ(LeerNumeroInicial(mitad + "1"), 9007199254740994.0);
  EXPECT_EQ(LeerNumeroInicial(mitad + "0001 e0"), 9007199254740994.0);
  // The long digits may also stand before the point, with an exponent that
  // takes them back.
  EXPECT_EQ(LeerNumeroInicial("9007199254740993" + std::string(1000, '0') +
                              "1e-1001"),
            9007199254740994.0);
}

TEST(LecturaNumeroLarga, MegabyteDeCifras) {
  EXPECT_EQ(LeerNumeroInicial("0." + std::string(1 << 20, '3')), 1.0 / 3.0);
  EXPECT_EQ(LeerNumeroInicial(std::string(1 << 20, '0') + "1"), 1.0);
  EXPECT_EQ(LeerNumeroInicial("." + std::string(1 << 20, '0') + "1"), 0.0);
  EXPECT_EQ(LeerNumeroInicial(std::string(1 << 20, ' ') + "7"), 7.0);
  EXPECT_EQ(LeerNumeroInicial("1" + std::string(1 << 20, '0') + "e-1048570"),
            1e6);
  EXPECT_EQ(LeerNumeroInicial("2" + std::string(1 << 20, ' ') + "x"), 2.0);
  // A huge exponent is no trouble either.
  EXPECT_EQ(LeerNumeroInicial("0." + std::string(1 << 20, '0') + "5e" +
                              std::to_string((1 << 20) + 1)),
            5.0);
  EXPECT_EQ(LeerNumeroInicial("1e-" + std::string(1 << 20, '9')), 0.0);
}

class LecturaDesbordada : public ::testing::TestWithParam<std::string> {};

TEST_P(LecturaDesbordada, FallaPorDesbordamiento) {
  try {
    const double leido = LeerNumeroInicial(GetParam());
    ADD_FAILURE() << "read " << leido << " instead of failing";
  } catch (const FalloEjecucion& fallo) {
    EXPECT_EQ(fallo.Tipo(), TipoFallo::Desbordamiento);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Textos, LecturaDesbordada,
    ::testing::Values("1e999", "1e309", "-1e309", "1.8e308", "1 e 9 9 9",
                      "179769313486232e294",  // just above the largest double
                      "1e99999999999999999999",
                      "0.01e311", "9" + std::string(400, '9')));

TEST(LecturaNumeroLarga, MegabyteDesbordado) {
  EXPECT_THROW(LeerNumeroInicial("1" + std::string(1 << 20, '0')),
               FalloEjecucion);
  EXPECT_THROW(LeerNumeroInicial("1e" + std::string(1 << 20, '9')),
               FalloEjecucion);
}

struct CasoTexto {
  double valor;
  std::string esperado;
};

void PrintTo(const CasoTexto& caso, std::ostream* os) {
  *os << caso.valor << " -> \"" << caso.esperado << '"';
}

class TextoDeNumero : public ::testing::TestWithParam<CasoTexto> {};

TEST_P(TextoDeNumero, Escribe) {
  EXPECT_EQ(TextoNumero(GetParam().valor), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Ejemplos, TextoDeNumero,
    ::testing::Values(CasoTexto{1.99e30, " 1.99E+30"},
                      CasoTexto{5.98e24, " 5.98E+24"},
                      CasoTexto{7.37e22, " 7.37E+22"},
                      CasoTexto{6378000.0, " 6378000"},
                      CasoTexto{1740000.0, " 1740000"},
                      CasoTexto{384400000.0, " 384400000"},
                      CasoTexto{0.0, " 0"},
                      CasoTexto{0.5, " .5"},
                      CasoTexto{-0.25, "-.25"},
                      CasoTexto{-384400000.0, "-384400000"},
                      CasoTexto{-7.37e22, "-7.37E+22"}));

INSTANTIATE_TEST_SUITE_P(
    Bordes, TextoDeNumero,
    ::testing::Values(
        CasoTexto{-0.0, " 0"},
        CasoTexto{1.0, " 1"},
        CasoTexto{100.0, " 100"},
        CasoTexto{1234.5, " 1234.5"},
        CasoTexto{0.1, " .1"},
        CasoTexto{0.1 + 0.2, " .3"},
        CasoTexto{12.000000000000002, " 12"},
        CasoTexto{1.0 / 3.0, " .333333333333333"},
        CasoTexto{-2.0 / 3.0, "-.666666666666667"},
        CasoTexto{123456789012345.6, " 123456789012346"},
        CasoTexto{999999999999999.0, " 999999999999999"},
        CasoTexto{999999999999999.9, " 1E+15"},  // rounds up to 1E15
        CasoTexto{1e15, " 1E+15"},
        CasoTexto{1.5e15, " 1.5E+15"},
        CasoTexto{1e100, " 1E+100"},
        CasoTexto{1e-4, " .0001"},
        CasoTexto{1.25e-4, " .000125"},
        CasoTexto{1e-5, " 1E-05"},
        CasoTexto{-1.5e-7, "-1.5E-07"},
        CasoTexto{std::nextafter(1e-4, 0.0), " .0001"},  // rounds up to 1E-4
        CasoTexto{9.99999999999994e-5, " 9.99999999999994E-05"},
        CasoTexto{DBL_MAX, " 1.79769313486232E+308"},
        CasoTexto{std::numeric_limits<double>::denorm_min(),
                  " 4.94065645841247E-324"},
        CasoTexto{std::numeric_limits<double>::infinity(), " inf"},
        CasoTexto{-std::numeric_limits<double>::infinity(), "-inf"},
        CasoTexto{std::numeric_limits<double>::quiet_NaN(), " nan"}));

TEST(TextoDeNumero, LineasDeConfirmacion) {
  EXPECT_EQ("OK Masa Planetaria Mayor:" + TextoNumero(1.99e30) + " Menor:" +
                TextoNumero(5.98e24),
            "OK Masa Planetaria Mayor: 1.99E+30 Menor: 5.98E+24");
  EXPECT_EQ("OK Radio Planetario Mayor:" + TextoNumero(6378000) + " Menor:" +
                TextoNumero(1740000),
            "OK Radio Planetario Mayor: 6378000 Menor: 1740000");
  EXPECT_EQ("OK Masa Planetaria Mayor:" + TextoNumero(LeerNumeroInicial("")) +
                " Menor:" + TextoNumero(LeerNumeroInicial("")),
            "OK Masa Planetaria Mayor: 0 Menor: 0");
}

// A value written and read back is the value rounded to 15 significant
// digits: within half a unit of the 15th digit, and written the same again.
void ComprobarIdaYVuelta(double x) {
  const std::string texto = TextoNumero(x);
  const double leido = LeerNumeroInicial(texto);
  EXPECT_LE(std::fabs(leido - x), std::fabs(x) * 5.0000001e-15)
      << x << " written as \"" << texto << "\"";
  EXPECT_EQ(TextoNumero(leido), texto);
}

TEST(IdaYVuelta, ValoresConQuinceCifrasVuelvenExactos) {
  for (double x : {1.99e30, 5.98e24, 6378000.0, 384400000.0, 0.5, -0.25,
                   123456789012345.0, 0.000123456789012345, 1e15, 1e-5,
                   -9.87654321098765e-300, 1.23456789012345e307}) {
    EXPECT_EQ(LeerNumeroInicial(TextoNumero(x)), x) << TextoNumero(x);
  }
}

TEST(IdaYVuelta, ValoresCualesquiera) {
  for (double x : {1.0 / 3.0, -2.0 / 3.0, 0.1 + 0.2, 999999999999999.9,
                   std::nextafter(1e-4, 0.0), 6.02214076e23 * 1.0000000001}) {
    ComprobarIdaYVuelta(x);
  }
  std::mt19937_64 azar(20240611);
  std::uniform_real_distribution<double> exponente(-300.0, 307.0);
  std::uniform_real_distribution<double> mantisa(1.0, 10.0);
  for (int i = 0; i < 5000; ++i) {
    const double x = mantisa(azar) * std::pow(10.0, exponente(azar));
    ComprobarIdaYVuelta(i % 2 == 0 ? x : -x);
  }
}

TEST(IdaYVuelta, ElMayorDobleRedondeadoYaNoCabe) {
  // DBL_MAX rounded to 15 digits lies beyond the double range.
  EXPECT_THROW(LeerNumeroInicial(TextoNumero(DBL_MAX)), FalloEjecucion);
  EXPECT_EQ(LeerNumeroInicial(TextoNumero(1.79769313486231e308)),
            1.79769313486231e308);
}

}  // namespace
}  // namespace velindor
