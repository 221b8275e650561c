#pragma once

#include <string>

#include "analysis/figura.h"

namespace velindor {

// The --resumen object: the five inputs, AnchoTotal, the ring step, the
// counts of the map and the analytic figures in metres from the major
// body's centre. Numbers are written in the shortest form that reads back to
// the same double; a figure that does not exist is null. Ends in a newline.
std::string ResumenJson(const Figura& figura, const OpcionesFigura& opciones);

}  // namespace velindor
