#pragma once

#include <string_view>
#include <vector>

#include "movimiento/problema.h"

namespace velindor {

// A path worth launching for a pair: its name, where it starts (metres and
// m/s in the run's frame) and for how long, in seconds.
struct EjemploTrayectoria {
  std::string_view nombre;  // "renacuajo", "herradura", "lyapunov-l1", "retrograda",
                            // "captura-l1", "escape-l1", "troyano"
  EstadoPlano inicio;
  double duracion = 0;
};

// The named examples for the scenario's pair, worked out for its mass
// ratio: a tadpole about L4 (at rest 0.25 rad from L4 along the circle about
// the barycentre), a horseshoe (at rest 0.35 rad ahead of the minor body on
// that circle), a planar orbit about L1 (the linear Lyapunov orbit with its
// starting speed corrected so that it crosses the axis again at right
// angles), a retrograde orbit about the minor body at half its Hill radius,
// a capture and an escape through the L1 neck (at C halfway between C(L1)
// and C(L2), passing L1 along the axis a quarter period after the start),
// and, when `par` is "sol-jupiter", a Trojan (at rest 0.1 rad from L4).
// With a mass ratio above Routh's 0.0385 the points about L4 do not
// librate and the tadpole and horseshoe leave. An example that would start
// inside or on a body (bodies so large that one fills the L1 neck) is left
// out. Throws only as ProblemaRestringido does.
std::vector<EjemploTrayectoria> EjemplosTrayectoria(const DatosCuerpos& datos,
                                                    std::string_view par = "");

}  // namespace velindor
