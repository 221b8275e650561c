#pragma once

#include <optional>
#include <string_view>

namespace velindor {

// The whole text as one finite double, or nothing: no blanks, no trailing
// characters, no "inf" or "nan", nothing beyond the double range, "," is not
// a decimal mark. An optional leading "+" is accepted.
std::optional<double> LeerNumeroEstricto(std::string_view texto);

}  // namespace velindor
