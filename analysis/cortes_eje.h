#pragma once

#include <vector>

#include "analysis/criterio.h"
#include "analysis/figuras_analiticas.h"
#include "analysis/roche.h"
#include "scenario/datos_cuerpos.h"

namespace velindor {

// Where a criterion's boundary crosses the x axis (y = 0), in metres from
// the major body's centre, sorted from left to right. By the acceleration's
// rule the closed-form crossings of the circle of equal pulls (or the
// bisector's x); by any other, every change of region along the axis found
// by bisection on the rule itself down to two neighbouring doubles, the
// value given being the first double of the region on the right. The axis
// is searched from far off (about 10^6 times the distance) down to 2^-60
// times the distance about both centres and L1, L2 and L3, and evenly over
// four distances each side: regions narrower than these samples on the axis
// would go unseen. Empty when the scenario does not admit the criterion.
std::vector<double> CortesEje(const DatosCuerpos& datos, const Criterio& criterio,
                              const FigurasAnaliticas& figuras, const FigurasRoche& roche);

}  // namespace velindor
