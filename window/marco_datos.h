#pragma once

#include <QGroupBox>

namespace velindor {

// A frame with its caption set into the top border line, near the left
// corner, in the frame's own font. The border is an etched line.
class MarcoDatos : public QGroupBox {
  Q_OBJECT

 public:
  explicit MarcoDatos(const QString& titulo, QWidget* padre = nullptr);

 protected:
  void paintEvent(QPaintEvent* evento) override;
};

}  // namespace velindor
