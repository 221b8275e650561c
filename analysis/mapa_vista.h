#pragma once

#include <cstdint>

#include "analysis/criterio.h"
#include "scenario/datos_cuerpos.h"

namespace velindor {

// A rectangle of the plane seen as an image: `ancho` x `alto` pixels around
// the point (xCentro, yCentro), in metres from the major body's centre, x
// towards the minor body, y growing downwards on the image. Pixel (c, f)
// stands for its centre, (xCentro + (c + 0.5 - ancho / 2) metrosPorPixel,
// yCentro + (f + 0.5 - alto / 2) metrosPorPixel).
struct Vista {
  int ancho = 0;
  int alto = 0;
  double xCentro = 0;
  double yCentro = 0;
  double metrosPorPixel = 1;
};

// What one point of the plane reads: its distances from both centres, the
// two pulls, their ratio, and which body dominates by the map's rule
// (g1 >= g2 goes to the major body). The arithmetic is the dense map's, step
// for step; nothing is checked, so a point on a centre reads an infinite
// pull and a ratio that may be infinite or NaN.
struct LecturaPunto {
  double d1 = 0;  // metres from the major body's centre
  double d2 = 0;  // metres from the minor body's centre
  double g1 = 0;  // m/s^2 towards the major body
  double g2 = 0;  // m/s^2 towards the minor body
  double razon = 0;  // g1 / g2
  bool dominaMayor = false;
};

LecturaPunto LeerPunto(const DatosCuerpos& datos, double x, double y);

// What a point reads by a criterion: its region and the criterion's own
// quantities (both perturbation ratios for Laplace's, Phi and Phi - Phi(L1)
// for Roche's). Throws FalloEjecucion when the scenario does not admit the
// criterion.
LecturaCriterio LeerCriterio(const DatosCuerpos& datos, const Criterio& criterio, double x,
                             double y);

// The dense map of a view, rows [filaInicio, filaFin) (clamped to the
// image), as RGBA bytes, four per pixel, rows top to bottom: every pixel
// whose centre lies outside both bodies in the colour of the body whose pull
// is the larger there, by the rule and arithmetic of the dense map; inside
// the major body its fill, inside the minor body its fill. Never throws: a
// pixel whose evaluation leaves the finite range (a centre itself, a pull
// that overflows) takes the fill of the body whose centre is the nearer.
// `salida` holds 4 * ancho * (filaFin - filaInicio) bytes.
// By another criterion than the acceleration's, each pixel outside both
// bodies takes the colour of its region by that criterion's rule (a centre
// goes to the nearer body's region); preparing the rule throws
// FalloEjecucion, before anything is written, when the scenario does not
// admit it.
void DibujarMapaVista(const DatosCuerpos& datos, const Vista& vista, int filaInicio, int filaFin,
                      std::uint8_t* salida, const Criterio& criterio = CriterioAceleracion());

// The same picture, bit for bit, with `porBloques` false drawn pixel by
// pixel; with it true (what DibujarMapaVista does) blocks of pixels certain
// to share one colour are filled at once and only the others evaluated.
void DibujarMapaVistaEn(const DatosCuerpos& datos, const Vista& vista, int filaInicio,
                        int filaFin, std::uint8_t* salida, const Criterio& criterio,
                        bool porBloques);

}  // namespace velindor
