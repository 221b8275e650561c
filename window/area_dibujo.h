#pragma once

#include <QFrame>
#include <QImage>
#include <QSize>

#include <memory>

#include "plot/superficie_raster.h"

namespace velindor {

// The picture area: a sunken frame whose inner area shows a persistent raster
// image. The image is created with the widget, in the background colour, and
// nothing but a new widget clears it. The raster's repaint shows the image on
// screen at once.
class AreaDibujo : public QFrame {
  Q_OBJECT

 public:
  // `exterior` is the whole widget in pixels, border included; the image
  // fills what the border leaves. `unidadesPorPixel` is the first frame's
  // unit (twips per pixel) and `fondo` the background colour.
  AreaDibujo(QSize exterior, double unidadesPorPixel, Color fondo, QWidget* padre = nullptr);

  SuperficieRaster& Superficie() { return *superficie_; }
  const SuperficieRaster& Superficie() const { return *superficie_; }

  // The width of the sunken border, in pixels.
  static constexpr int kBorde = 2;

 protected:
  void paintEvent(QPaintEvent* evento) override;

 private:
  std::unique_ptr<SuperficieRaster> superficie_;
  QImage imagen_;  // a view on the raster's pixels, never a copy
};

}  // namespace velindor
