#pragma once

#include "analysis/geometria_superposicion.h"

namespace velindor {

// A figure's view: the picture's centre in metres in the map's frame (x
// towards the minor body, y up, the major body at the origin), metres per
// pixel and the picture's size in pixels, both at escala 1.
struct VistaFigura {
  double x = 0;
  double y = 0;
  double mpp = 1;
  int ancho = 0;
  int alto = 0;
};

// The view a frame of `anchoPx` x `altoPx` pixels at `escala` shows. A
// mirrored frame (a negative distance) gives its centre in metres as they
// are and the size of its metres per pixel.
VistaFigura VistaDelMarco(const MarcoPixeles& marco, int anchoPx, int altoPx, int escala);

}  // namespace velindor
