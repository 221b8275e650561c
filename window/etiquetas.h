#pragma once

#include <QLabel>
#include <QString>

namespace velindor {

// A label with a transparent background, for a text laid over another
// label's blanks. A new text shows at the label's next repaint: at once with
// RepintarAhora, or when the message loop next runs; the repaint of another
// control does not show it early. RepintarAhora does nothing when the screen
// already shows the text held.
class EtiquetaTransparente : public QWidget {
  Q_OBJECT

 public:
  explicit EtiquetaTransparente(QWidget* padre = nullptr);

  const QString& text() const { return texto_; }
  void setText(const QString& texto);
  // The text on screen: the one of the last repaint.
  const QString& TextoMostrado() const { return textoPintado_; }

  void RepintarAhora();

 protected:
  void paintEvent(QPaintEvent* evento) override;

 private:
  QString texto_;
  QString textoPintado_;
  bool pintada_ = false;
  bool actualizacionPendiente_ = false;
};

// A label that reports a click of the left mouse button.
class EtiquetaPulsable : public QLabel {
  Q_OBJECT

 public:
  EtiquetaPulsable(const QString& texto, QWidget* padre = nullptr);

 signals:
  void Pulsada();

 protected:
  void mousePressEvent(QMouseEvent* evento) override;
  void mouseReleaseEvent(QMouseEvent* evento) override;

 private:
  bool pulsando_ = false;
};

}  // namespace velindor
