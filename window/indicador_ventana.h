#pragma once

#include "plot/indicador_progreso.h"

namespace velindor {

class BarraProgreso;
class EtiquetaTransparente;

// The progress display on the window's controls: the bar holds the state and
// shows each new value at once; the percentage label shows its text when
// repainted.
class IndicadorVentana final : public IndicadorProgreso {
 public:
  IndicadorVentana(BarraProgreso& barra, EtiquetaTransparente& porcentaje)
      : barra_(barra), porcentaje_(porcentaje) {}

  float MaximoBarra() const override;
  void FijarMaximoBarra(float maximo) override;
  float ValorBarra() const override;
  void FijarValorBarra(float valor) override;
  void FijarTextoPorcentaje(std::string_view texto) override;
  void RepintarPorcentaje() override;

 private:
  BarraProgreso& barra_;
  EtiquetaTransparente& porcentaje_;
};

}  // namespace velindor
