#pragma once

#include <string_view>

namespace velindor {

// The progress bar and its percentage label. The bar itself holds the
// progress state, in single precision; its minimum is 0.
class IndicadorProgreso {
 public:
  virtual ~IndicadorProgreso() = default;

  virtual float MaximoBarra() const = 0;
  virtual void FijarMaximoBarra(float maximo) = 0;
  virtual float ValorBarra() const = 0;
  virtual void FijarValorBarra(float valor) = 0;  // shown at once

  // The label's text, shown at its next repaint.
  virtual void FijarTextoPorcentaje(std::string_view texto) = 0;
  // Repaints the label at once with the text it holds now.
  virtual void RepintarPorcentaje() = 0;
};

// An indicator that shows nothing but keeps the bar's state.
class ProgresoMudo : public IndicadorProgreso {
 public:
  float MaximoBarra() const override { return maximo_; }
  void FijarMaximoBarra(float maximo) override { maximo_ = maximo; }
  float ValorBarra() const override { return valor_; }
  void FijarValorBarra(float valor) override { valor_ = valor; }
  void FijarTextoPorcentaje(std::string_view) override {}
  void RepintarPorcentaje() override {}

 private:
  float maximo_ = 100;
  float valor_ = 0;
};

}  // namespace velindor
