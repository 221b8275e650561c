#pragma once

#include <optional>

#include "scenario/datos_cuerpos.h"

namespace velindor {

struct Criterio;

// A view of the map: its centre in metres in the run's frame (the major body
// at the origin, the minor one at (d, 0)) and its metres per pixel.
struct Encuadre {
  double xCentro = 0;
  double yCentro = 0;
  double metrosPorPixel = 1;
};

// The view of a picture `ancho` × `alto` pixels on the minor body and its
// region by `criterio`, with room around: the circle of equal accelerations
// when the minor body's region is its inside, the exact sphere of influence,
// the minor body's Roche lobe. Where the criterion gives the minor body no
// such region (or the scenario does not admit the criterion), the minor body
// six radii across the picture's shorter side. None when not even that can
// be framed (a size or a value that is not finite, a body of no size).
std::optional<Encuadre> EncuadreMenor(const DatosCuerpos& datos, const Criterio& criterio,
                                      int ancho, int alto);

}  // namespace velindor
