#pragma once

#include <string>
#include <string_view>

namespace velindor {

// Reads the leading number of a typed text, as the custom-value prompts do.
// Blanks, tabs and line breaks are ignored wherever they stand; an optional
// sign, digits with at most one ".", and an optional exponent ("E" or "e",
// optional sign, digits) are read; reading stops at the first character that
// cannot continue the number. A text without a leading number reads as 0;
// "," is not a decimal mark. A number beyond the double range throws
// FalloEjecucion(Desbordamiento).
double LeerNumeroInicial(std::string_view texto);

// Number to text: a leading blank for zero and positive values, "-" for
// negative ones; at most 15 significant digits, no trailing zeros, "." as
// decimal mark, no "0" before the point (" .5"); magnitudes from 1E15 up with
// an exponent (" 1.99E+30").
std::string TextoNumero(double x);

}  // namespace velindor
