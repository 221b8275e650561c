/*
 * Shows a SuperficieRaster inside a fixed-size sunken frame. The QImage wraps the raster's own
 * pixel buffer, and paintEvent copies only the exposed part of it that lies within the border.
 */
#include "window/area_dibujo.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace velindor {

AreaDibujo::AreaDibujo(QSize exterior, double unidadesPorPixel, Color fondo, QWidget* padre)
    : QFrame(padre) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(kBorde);
  setFixedSize(exterior);
  setAttribute(Qt::WA_OpaquePaintEvent);

  // The border takes kBorde on each side, so a 100×50 exterior leaves a 96×46 image. std::max
  // keeps at least one pixel each way.
  const int ancho = std::max(1, exterior.width() - 2 * kBorde);
  const int alto = std::max(1, exterior.height() - 2 * kBorde);
  superficie_ = std::make_unique<SuperficieRaster>(ancho, alto, unidadesPorPixel, fondo);
  imagen_ = QImage(reinterpret_cast<const uchar*>(superficie_->Pixeles()), ancho, alto,
                   static_cast<qsizetype>(ancho) * 4, QImage::Format_RGB32);
  superficie_->AlRefrescar([this] { repaint(); });
}

void AreaDibujo::paintEvent(QPaintEvent* evento) {
  QPainter pintor(this);
  drawFrame(&pintor);
  const QRect interior = contentsRect();
  const QRect zona = evento->rect() & interior;
  if (!zona.isEmpty()) {
    // The source rectangle is in image coordinates, so the zone is shifted back by the border's
    // offset.
    pintor.drawImage(zona.topLeft(), imagen_, zona.translated(-interior.topLeft()));
  }
}

}  // namespace velindor
