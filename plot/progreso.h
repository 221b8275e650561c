#pragma once

#include "plot/indicador_progreso.h"

namespace velindor {

// The three reports the dominance map makes to the progress display.

// Before the first ring: the bar's maximum becomes `maximo`; its value stays.
void InformeInicio(IndicadorProgreso& progreso, float maximo);

// After each ring: the bar advances by one, the label is repainted with the
// text it holds (the previous ring's percentage), then takes the new one.
// Throws FalloEjecucion when the percentage cannot be computed or does not
// fit a 16-bit integer.
void InformeAnillo(IndicadorProgreso& progreso);

// After the last ring: the bar returns to 0 and the label is blanked.
void InformeFin(IndicadorProgreso& progreso);

}  // namespace velindor
