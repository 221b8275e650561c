#pragma once

#include <QWidget>

namespace velindor {

// A progress bar that holds its own single-precision maximum and value (the
// minimum is 0) and shows every change at once. The filled part is the value's
// share of the maximum, kept within the bar: a value above the maximum fills
// it, and a maximum of zero or less, or a value that is not a number, leaves
// it empty. A change that would not move the fill by a pixel is not redrawn.
class BarraProgreso : public QWidget {
  Q_OBJECT

 public:
  explicit BarraProgreso(QWidget* padre = nullptr);

  float Maximo() const { return maximo_; }
  float Valor() const { return valor_; }
  void FijarMaximo(float maximo);
  void FijarValor(float valor);

  // Filled width in pixels of the inner area for the current state.
  int AnchoRelleno() const;

 protected:
  void paintEvent(QPaintEvent* evento) override;

 private:
  void MostrarSiCambia();

  float maximo_ = 100;
  float valor_ = 0;
  int rellenoPintado_ = -1;  // fill width of the last paint; -1 before the first
};

}  // namespace velindor
