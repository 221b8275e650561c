/*
 * Draws a progress bar with a one-pixel bevel and a highlight fill in proportion to valor over
 * maximo. Each setter recomputes the fill width. It repaints at once only when that width differs
 * from the one paintEvent recorded at the last paint.
 */
#include "window/barra_progreso.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velindor {

namespace {
constexpr int kBorde = 1;
}

BarraProgreso::BarraProgreso(QWidget* padre) : QWidget(padre) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void BarraProgreso::FijarMaximo(float maximo) {
  maximo_ = maximo;
  MostrarSiCambia();
}

void BarraProgreso::FijarValor(float valor) {
  valor_ = valor;
  MostrarSiCambia();
}

int BarraProgreso::AnchoRelleno() const {
  const int interior = std::max(0, width() - 2 * kBorde);
  // This also rejects a NaN maximum, since every comparison with NaN is false.
  if (!(maximo_ > 0)) return 0;
  const double fraccion = static_cast<double>(valor_) / static_cast<double>(maximo_);
  if (!(fraccion > 0)) return 0;  // also a value that is not a number
  if (fraccion >= 1) return interior;
  // For example, a width of 102 gives an interior of 100, and a value of 33.4 out of 100 rounds to
  // a fill of 33 pixels.
  return static_cast<int>(std::lround(fraccion * interior));
}

void BarraProgreso::MostrarSiCambia() {
  // AnchoRelleno never returns -1, so the first change always paints.
  if (AnchoRelleno() != rellenoPintado_) repaint();
}

void BarraProgreso::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  const QRect todo = rect();
  pintor.setPen(palette().color(QPalette::Dark));
  pintor.drawLine(todo.topLeft(), todo.topRight());
  pintor.drawLine(todo.topLeft(), todo.bottomLeft());
  pintor.setPen(palette().color(QPalette::Light));
  pintor.drawLine(todo.bottomLeft(), todo.bottomRight());
  pintor.drawLine(todo.topRight(), todo.bottomRight());

  const QRect interior = todo.adjusted(kBorde, kBorde, -kBorde, -kBorde);
  const int relleno = AnchoRelleno();
  pintor.fillRect(interior, palette().color(QPalette::Button));
  if (relleno > 0) {
    pintor.fillRect(QRect(interior.left(), interior.top(), relleno, interior.height()),
                    palette().color(QPalette::Highlight));
  }
  rellenoPintado_ = relleno;
}

}  // namespace velindor
