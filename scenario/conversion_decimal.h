#pragma once

#include <system_error>

namespace velindor {

// The two floating-point conversions the core needs from <charconv>. Where
// the standard library has them they are std::from_chars and std::to_chars;
// a library without floating-point <charconv> (libc++ 13, the WebAssembly
// build's) gets the same results from the C library, which converts
// exactly rounded.

struct LecturaDecimal {
  const char* fin;
  std::errc error;
};

// As std::from_chars(primero, ultimo, valor, std::chars_format::general):
// an optional "-", decimal digits with an optional "." and exponent, or
// "inf", "infinity", "nan", "nan(...)" in any case; no blanks, "+" or hex.
// A number that rounds to infinity or, though not zero, to zero gives
// std::errc::result_out_of_range and leaves `valor` as it was.
LecturaDecimal LeerDecimal(const char* primero, const char* ultimo, double& valor);

// As std::to_chars(primero, ultimo, x, std::chars_format::scientific,
// decimales) for a finite x: "d.ddde+XX", exactly rounded to nearest, ties
// to even. Returns the end of the text, or nullptr when it does not fit.
char* EscribirCientifico(char* primero, char* ultimo, double x, int decimales);

// The same two through the C library (strtod, snprintf), which the build
// without floating-point <charconv> uses; everywhere built, so that a test
// can hold them to <charconv>'s results.
namespace conversion_c {
LecturaDecimal LeerDecimal(const char* primero, const char* ultimo, double& valor);
char* EscribirCientifico(char* primero, char* ultimo, double x, int decimales);
}  // namespace conversion_c

}  // namespace velindor
