/*
 * Two small labels. EtiquetaTransparente paints its text without filling the background and defers
 * a new text's repaint to a queued call. It remembers what it last painted, so RepintarAhora can
 * skip a repaint that would change nothing. EtiquetaPulsable turns a left press followed by a left
 * release inside the label into Pulsada.
 */
#include "window/etiquetas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace velindor {

EtiquetaTransparente::EtiquetaTransparente(QWidget* padre) : QWidget(padre) {
  setAutoFillBackground(false);  // whatever lies below shows through
}

void EtiquetaTransparente::setText(const QString& texto) {
  if (texto == texto_) return;
  texto_ = texto;
  // Marked for repainting only once the message loop runs again: a dirty
  // region now would be painted by any other control's immediate repaint.
  if (actualizacionPendiente_) return;
  // Only one queued update is pending at a time. Any text set before it runs is shown by that same
  // update.
  actualizacionPendiente_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        actualizacionPendiente_ = false;
        update();
      },
      Qt::QueuedConnection);
}

void EtiquetaTransparente::RepintarAhora() {
  // pintada_ makes the first call paint even when the text is still empty and so equals
  // textoPintado_.
  if (pintada_ && texto_ == textoPintado_) return;
  repaint();
}

void EtiquetaTransparente::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  style()->drawItemText(&pintor, rect(), Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                        texto_, QPalette::WindowText);
  textoPintado_ = texto_;
  pintada_ = true;
}

EtiquetaPulsable::EtiquetaPulsable(const QString& texto, QWidget* padre) : QLabel(texto, padre) {}

void EtiquetaPulsable::mousePressEvent(QMouseEvent* evento) {
  pulsando_ = evento->button() == Qt::LeftButton;
  QLabel::mousePressEvent(evento);
}

void EtiquetaPulsable::mouseReleaseEvent(QMouseEvent* evento) {
  // A release outside the label, or a press made with another button, is not a click.
  const bool clic = pulsando_ && evento->button() == Qt::LeftButton &&
                    rect().contains(evento->position().toPoint());
  pulsando_ = false;
  QLabel::mouseReleaseEvent(evento);
  if (clic) emit Pulsada();
}

}  // namespace velindor
