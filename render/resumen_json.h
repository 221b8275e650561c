#pragma once

#include <string>

#include "analysis/figura.h"

namespace velindor {

// The --resumen object: the five inputs, AnchoTotal, the ring step, the
// counts of the map and the analytic figures in metres from the major
// body's centre, two spaces of indent, keys in that order. Counts are
// integers; every other number is written in the shortest form that reads
// back to the same double (a whole one as "384400000.0"); a figure that does
// not exist or does not fit a double is null. Ends in a newline.
std::string ResumenJson(const Figura& figura, const OpcionesFigura& opciones);

}  // namespace velindor
