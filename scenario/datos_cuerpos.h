#pragma once

namespace velindor {

// The physical problem every run draws: two bodies whose centres lie on one
// horizontal line, the major body on the left. Lengths in metres, masses in
// kilograms. No invariant is enforced: any double may be stored and the run
// reports what it cannot compute.
struct DatosCuerpos {
  double RadioMayor = 0;
  double RadioMenor = 0;
  double DistanciaCuerpos = 0;
  double MasaMayor = 0;
  double MasaMenor = 0;
  double AnchoTotal = 0;  // metres spanned by the plot's width; set by each run
};

}  // namespace velindor
