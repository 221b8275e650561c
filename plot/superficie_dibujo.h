#pragma once

#include <span>

#include "plot/color.h"

namespace velindor {

// The picture area as the plot uses it. Coordinates and radii are single
// precision, in the surface's current units. The surface keeps a persistent
// image: nothing it draws is lost until the surface itself is created anew.
class SuperficieDibujo {
 public:
  struct PuntoColor {
    float x;
    float y;
    Color color;
  };

  virtual ~SuperficieDibujo() = default;

  // Size of the inner area in current units; after FijarEscala, x2 - x1 and
  // y2 - y1.
  virtual float AnchoInterior() const = 0;
  virtual float AltoInterior() const = 0;

  // The inner area's top-left corner gets (x1, y1), its bottom-right (x2, y2).
  virtual void FijarEscala(float x1, float y1, float x2, float y2) = 0;

  // The one pixel at (x, y) takes the colour; outside the area nothing is drawn.
  virtual void Punto(float x, float y, Color color) = 0;

  // Several points in order, the same as one Punto call each.
  virtual void Puntos(std::span<const PuntoColor> puntos) {
    for (const PuntoColor& p : puntos) Punto(p.x, p.y, p.color);
  }

  // Interior colour of later circles.
  virtual void FijarColorRelleno(Color color) = 0;

  // A complete circle about (x, y), radius in x units, one-pixel outline in
  // `borde`, interior solid in the fill colour.
  virtual void Circulo(float x, float y, float radio, Color borde) = 0;

  // Copies the image to the screen at once.
  virtual void Refrescar() = 0;
};

}  // namespace velindor
