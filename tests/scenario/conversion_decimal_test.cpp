/*
 * These tests check two pairs of decimal conversion routines against a table of what
 * std::from_chars gives and against to_chars-style scientific output: this build's LeerDecimal and
 * EscribirCientifico, and the ones in conversion_c. A read must report how far it got and any
 * std::errc, leaving the target untouched on error. A write fills a buffer given by its ends and
 * returns nullptr when the text won't fit. Where <charconv> has floating point, random texts and
 * random bit patterns must give identical results both ways.
 */
#include "scenario/conversion_decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <version>

namespace velindor {
namespace {

// What std::from_chars with chars_format::general gives, as libstdc++ reads
// it; the build without floating-point <charconv> must read the same.
struct CasoLeer {
  const char* texto;
  long leidos;  // characters read
  std::errc error;
  // kIntacto is the expected value for every error row, since a failed read must not write the
  // target.
  double valor;  // when there is no error; -7 (untouched) otherwise
};

constexpr double kIntacto = -7;
// The least subnormal. 2.5e-324 is more than half of it and reads as it, while 2e-324 is less than
// half, rounds to 0 and is reported out of range.
constexpr double kMinimo = std::numeric_limits<double>::denorm_min();

const CasoLeer kCasosLeer[] = {
    {"384400000", 9, std::errc{}, 384400000.0},
    {"5.98e24", 7, std::errc{}, 5.98e24},
    {"-1.5E-3", 7, std::errc{}, -1.5e-3},
    {".5", 2, std::errc{}, 0.5},
    {"5.", 2, std::errc{}, 5.0},
    {"-0", 2, std::errc{}, -0.0},
    {"1e", 1, std::errc{}, 1.0},  // an exponent needs a digit
    {"1e+", 1, std::errc{}, 1.0},
    {"2E+x", 1, std::errc{}, 2.0},
    {"0x10", 1, std::errc{}, 0.0},  // no hexadecimal
    {"12 3", 2, std::errc{}, 12.0},
    {"1,5", 1, std::errc{}, 1.0},
    {"1e308", 5, std::errc{}, 1e308},
    {"1e-320", 6, std::errc{}, 1e-320},  // subnormal: read
    {"2.5e-324", 8, std::errc{}, kMinimo},
    {"INF", 3, std::errc{}, std::numeric_limits<double>::infinity()},
    {"-infinity", 9, std::errc{}, -std::numeric_limits<double>::infinity()},
    {"infinit", 3, std::errc{}, std::numeric_limits<double>::infinity()},
    {"1e400", 5, std::errc::result_out_of_range, kIntacto},
    {"1.7976931348623159e308", 22, std::errc::result_out_of_range, kIntacto},
    {"2e-324", 6, std::errc::result_out_of_range, kIntacto},  // rounds to 0
    {"1e-400", 6, std::errc::result_out_of_range, kIntacto},
    {"0e-400", 6, std::errc{}, 0.0},  // zero itself is no underflow
    {"", 0, std::errc::invalid_argument, kIntacto},
    {".", 0, std::errc::invalid_argument, kIntacto},
    {"  1", 0, std::errc::invalid_argument, kIntacto},
    {"+1", 0, std::errc::invalid_argument, kIntacto},
    {"-", 0, std::errc::invalid_argument, kIntacto},
    {"e5", 0, std::errc::invalid_argument, kIntacto},
};

// Both ways: the one this build uses, and the C library's.
using Leer = LecturaDecimal (*)(const char*, const char*, double&);
using Escribir = char* (*)(char*, char*, double, int);
// Names one pair of reader and writer so that each test runs its cases once for each entry in
// kFormas.
struct Forma {
  const char* nombre;
  Leer leer;
  Escribir escribir;
};
const Forma kFormas[] = {
    {"esta compilación", &LeerDecimal, &EscribirCientifico},
    {"biblioteca C", &conversion_c::LeerDecimal, &conversion_c::EscribirCientifico},
};

TEST(ConversionDecimal, LeeComoFromChars) {
  for (const Forma& forma : kFormas) {
    SCOPED_TRACE(forma.nombre);
    // The local pointer shadows the function's name so the loop calls the chosen form.
    const Leer LeerDecimal = forma.leer;
    for (const CasoLeer& caso : kCasosLeer) {
      SCOPED_TRACE(caso.texto);
      double valor = kIntacto;
      const char* fin = caso.texto + std::strlen(caso.texto);
      const LecturaDecimal r = LeerDecimal(caso.texto, fin, valor);
      EXPECT_EQ(r.fin - caso.texto, caso.leidos);
      EXPECT_EQ(r.error, caso.error);
      EXPECT_EQ(valor, caso.valor);
      // EXPECT_EQ takes -0.0 and 0.0 as equal; signbit tells them apart, as the "-0" row needs.
      EXPECT_EQ(std::signbit(valor), std::signbit(caso.valor));
    }
    for (const char* texto : {"nan", "-NaN", "nan(123_abc)"}) {
      double valor = 0;
      const LecturaDecimal r = LeerDecimal(texto, texto + std::strlen(texto), valor);
      EXPECT_EQ(r.fin, texto + std::strlen(texto)) << texto;
      EXPECT_TRUE(std::isnan(valor)) << texto;
    }
    // An unclosed parenthesis is not part of the NaN.
    const char* texto = "nan(12";
    double valor = 0;
    // With no closing parenthesis, only "nan" is read, and fin lands 3 characters in.
    EXPECT_EQ(LeerDecimal(texto, texto + 6, valor).fin, texto + 3);
  }
}

TEST(ConversionDecimal, EscribeComoToChars) {
  for (const Forma& forma : kFormas) {
    SCOPED_TRACE(forma.nombre);
    const Escribir EscribirCientifico = forma.escribir;
    struct Caso {
      double x;
      int decimales;
      const char* texto;
    };
    const Caso casos[] = {
        {384400000.0, 14, "3.84400000000000e+08"},
        {5.98e24, 14, "5.98000000000000e+24"},
        {0.1, 14, "1.00000000000000e-01"},
        {0.1, 20, "1.00000000000000005551e-01"},  // the exact binary value
        {1.0 / 3, 14, "3.33333333333333e-01"},
        {2.5, 0, "2e+00"},  // ties to even
        {3.5, 0, "4e+00"},
        {1.25, 1, "1.2e+00"},
        {1e-320, 5, "9.99989e-321"},  // subnormal: 2024 times the least
        {1.7976931348623157e308, 14, "1.79769313486232e+308"},
        {0.0, 2, "0.00e+00"},
        {-2.0, 1, "-2.0e+00"},
    };
    for (const Caso& caso : casos) {
      char buffer[64];
      const char* fin = EscribirCientifico(buffer, buffer + sizeof buffer, caso.x, caso.decimales);
      ASSERT_NE(fin, nullptr) << caso.texto;
      EXPECT_EQ(std::string(static_cast<const char*>(buffer), fin), caso.texto);
    }
    char corto[4];
    // "1.00000000000000e+00" needs 20 characters, so a 4-byte buffer must give nullptr.
    EXPECT_EQ(EscribirCientifico(corto, corto + sizeof corto, 1.0, 14), nullptr);
  }
}

#if defined(__cpp_lib_to_chars)
// Where <charconv> has floating point, the C library's way gives exactly its
// results on arbitrary texts and numbers, as the WebAssembly build needs.
TEST(ConversionDecimal, BibliotecaCIgualACharconv) {
  // A fixed seed repeats the same 200000 texts and numbers on every run.
  std::mt19937_64 azar(20261213);
  // 0 and the dot appear more than once, so they are drawn more often than other characters.
  const std::string alfabeto = "0123456789000..eE+-";
  const char* prefijos[] = {"", "", "", "-", "inf", "-INFINITY", "nan", "nan(a_1)", "1e-3", "9e30"};
  for (int i = 0; i < 200000; ++i) {
    std::string texto = prefijos[azar() % std::size(prefijos)];
    for (std::size_t n = azar() % 24; n > 0; --n)
      texto.push_back(alfabeto[azar() % alfabeto.size()]);
    double a = -7;
    double b = -7;
    const char* inicio = texto.data();
    const char* fin = inicio + texto.size();
    const LecturaDecimal ra = LeerDecimal(inicio, fin, a);
    const LecturaDecimal rb = conversion_c::LeerDecimal(inicio, fin, b);
    ASSERT_EQ(ra.fin, rb.fin) << texto;
    ASSERT_EQ(ra.error, rb.error) << texto;
    // Bits are compared so that -0.0 and 0.0 count as different; NaNs pass whenever both are NaN,
    // whatever their bits.
    ASSERT_TRUE(std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b))) << texto;
  }
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t bits = azar();
    double x;
    std::memcpy(&x, &bits, sizeof x);
    // Random bits can form infinities or NaNs; only finite numbers are written.
    if (!std::isfinite(x)) continue;
    const int decimales = static_cast<int>(azar() % 20);
    char a[80];
    char b[80];
    const char* fa = EscribirCientifico(a, a + sizeof a, x, decimales);
    const char* fb = conversion_c::EscribirCientifico(b, b + sizeof b, x, decimales);
    ASSERT_EQ(std::string(static_cast<const char*>(a), fa),
              std::string(static_cast<const char*>(b), fb));
  }
}
#endif

}  // namespace
}  // namespace velindor
