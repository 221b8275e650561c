#pragma once

#include <string>

#include "plot/superficie_raster.h"
#include "analysis/figura.h"
#include "analysis/geometria_superposicion.h"
#include "analysis/figuras_analiticas.h"
#include "scenario/datos_cuerpos.h"

namespace velindor {

// Draws the chosen figures over the image, antialiased, then a legend in
// the top-left corner and a scale bar in kilometres in the bottom-left one.
// Lines, text and margins grow with `escala`. The surface's frame is left in
// pixel units.
void DibujarSuperposiciones(SuperficieRaster& superficie, const MarcoPixeles& marco,
                            const DatosCuerpos& datos, const FigurasAnaliticas& figuras,
                            const Superposiciones& cuales, int escala);

// The chosen figures over a finished run's picture, in the run's frame.
void SuperponerFiguras(Figura& figura, const Superposiciones& cuales, int escala);

}  // namespace velindor
