#pragma once

#include <QRect>

namespace velindor {

// Positions and sizes are laid out in twips (1/1440 inch) and turned into
// pixels with the screen's logical dots per inch: 15 twips make one pixel at
// 96 dpi. Edges are converted, not sizes, so that neighbouring controls meet
// without gaps whatever the rounding.
class Twips {
 public:
  static constexpr double kPorPulgada = 1440.0;

  Twips(double dpiX, double dpiY) : dpiX_(dpiX), dpiY_(dpiY) {}

  // The primary screen's logical resolution, or 96 dpi without a screen.
  static Twips DePantalla();

  int X(int twips) const { return Redondear(twips * dpiX_ / kPorPulgada); }
  int Y(int twips) const { return Redondear(twips * dpiY_ / kPorPulgada); }

  QRect Rect(int izquierda, int arriba, int ancho, int alto) const {
    const int x1 = X(izquierda);
    const int y1 = Y(arriba);
    return QRect(x1, y1, X(izquierda + ancho) - x1, Y(arriba + alto) - y1);
  }

  // Twips per pixel across: the unit of the picture area's first frame.
  double TwipsPorPixel() const { return kPorPulgada / dpiX_; }

 private:
  static int Redondear(double v) { return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5); }

  double dpiX_;
  double dpiY_;
};

}  // namespace velindor
