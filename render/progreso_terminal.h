#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "plot/indicador_progreso.h"

namespace velindor {

// A progress display on a text stream, for renders that take a while: it
// keeps the bar's state like any indicator, and writes "anillos 120 de 155
// (77 %)" on one line, rewritten in place, once the render has taken longer
// than `umbral` and only if the stream is a terminal. At most ten lines a
// second are written.
class ProgresoTerminal final : public IndicadorProgreso {
 public:
  using Reloj = std::chrono::steady_clock;

  ProgresoTerminal(std::FILE* destino, bool esTerminal,
                   std::chrono::milliseconds umbral = std::chrono::milliseconds(1000));

  // What the bar counts: "anillos" for the ring map, "filas" for the dense one.
  void FijarUnidad(std::string unidad) { unidad_ = std::move(unidad); }

  // Shows the last report and ends the line, if anything was shown.
  void Terminar();

  bool HaMostrado() const { return mostrado_; }

  float MaximoBarra() const override { return maximo_; }
  void FijarMaximoBarra(float maximo) override { maximo_ = maximo; }
  float ValorBarra() const override { return valor_; }
  void FijarValorBarra(float valor) override;
  void FijarTextoPorcentaje(std::string_view) override {}
  void RepintarPorcentaje() override {}

 private:
  std::FILE* destino_;
  bool esTerminal_;
  std::chrono::milliseconds umbral_;
  Reloj::time_point inicio_;
  Reloj::time_point ultimo_{};
  std::string unidad_ = "anillos";
  float maximo_ = 100;
  float valor_ = 0;
  float ultimoMostrable_ = 0;
  bool mostrado_ = false;

  void Mostrar(float valor);
};

}  // namespace velindor
