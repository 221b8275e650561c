#pragma once

#include <optional>
#include <string_view>

namespace velindor {

// The whole text as one finite double, or nothing: no blanks, no trailing
// characters, no "inf" or "nan", nothing beyond the largest double, "," is
// not a decimal mark. An optional leading "+" is accepted. A number too
// small for a double is read as the nearest one: a subnormal, or a zero of
// its sign ("1e-400" is 0, "-1e-400" is -0).
std::optional<double> LeerNumeroEstricto(std::string_view texto);

}  // namespace velindor
