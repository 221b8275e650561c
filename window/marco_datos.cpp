#include "window/marco_datos.h"

#include <QFontMetrics>
#include <QPainter>

namespace velindor {

namespace {
constexpr int kSangria = 8;  // from the left border to the caption, in pixels
}

MarcoDatos::MarcoDatos(const QString& titulo, QWidget* padre) : QGroupBox(titulo, padre) {}

void MarcoDatos::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  const QFontMetrics medida(font());
  const int arriba = medida.height() / 2;
  const QRect borde = rect().adjusted(0, arriba, -2, -2);

  // Etched: a dark line with a light one beside it.
  pintor.setPen(palette().color(QPalette::Dark));
  pintor.drawRect(borde);
  pintor.setPen(palette().color(QPalette::Light));
  pintor.drawRect(borde.translated(1, 1));

  const QString titulo = title();
  const int ancho = medida.horizontalAdvance(titulo);
  const QRect zonaTitulo(kSangria, 0, ancho + 2, medida.height());
  pintor.fillRect(zonaTitulo, palette().color(QPalette::Window));
  pintor.setPen(palette().color(QPalette::WindowText));
  pintor.drawText(zonaTitulo, Qt::AlignLeft | Qt::AlignVCenter, titulo);
}

}  // namespace velindor
