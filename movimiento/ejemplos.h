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
// ratio, each offered only when its path, over the duration given, does
// what its name says:
// - "renacuajo": at rest 0.25 rad from L4 along the circle about the
//   barycentre, for one and a half librations; it never reaches the axis
//   and stays out of the minor body's Hill sphere (above Routh's mass ratio,
//   0.0385, it leaves L4 and is not offered);
// - "herradura": at rest ahead of the minor body on the circle through it
//   (0.35, 0.25 or 0.15 rad, the first that works), to the far end: round
//   L4, L3 and L5 to behind the minor body, never passing it nor entering
//   its Hill sphere, within a thousand periods (none for Earth and Moon,
//   whose Moon is too heavy, nor for the lightest minor bodies);
// - "lyapunov-l1": the planar orbit about L1, for two of its turns, staying
//   nearer L1 than half L1's distance from the minor body;
// - "retrograda": clockwise about the minor body at half its Hill radius
//   (three times the body's radius if that is larger), inside the Hill
//   sphere for a period;
// - "captura-l1" and "escape-l1": at C halfway between C(L1) and C(L2),
//   passing L1 along the axis a quarter period after the start, from the
//   major body's realm into the minor body's, or out of it;
// - and, when `par` is "sol-jupiter", "troyano": at rest 0.1 rad from L4,
//   held as the tadpole is.
// None ends on a body; one that would start inside or on a body is left
// out too. Throws only as ProblemaRestringido does.
std::vector<EjemploTrayectoria> EjemplosTrayectoria(const DatosCuerpos& datos,
                                                    std::string_view par = "");

}  // namespace velindor
