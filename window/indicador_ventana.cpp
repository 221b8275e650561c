/*
 * Passes the progress interface through to the window's controls: the bar's maximum and value go
 * straight to the BarraProgreso. The percentage text is turned from UTF-8 into the label's text,
 * with its length given explicitly. RepintarPorcentaje asks the label to repaint at once.
 */
#include "window/indicador_ventana.h"

#include <QString>

#include "window/barra_progreso.h"
#include "window/etiquetas.h"

namespace velindor {

float IndicadorVentana::MaximoBarra() const { return barra_.Maximo(); }

void IndicadorVentana::FijarMaximoBarra(float maximo) { barra_.FijarMaximo(maximo); }

float IndicadorVentana::ValorBarra() const { return barra_.Valor(); }

void IndicadorVentana::FijarValorBarra(float valor) { barra_.FijarValor(valor); }

void IndicadorVentana::FijarTextoPorcentaje(std::string_view texto) {
  porcentaje_.setText(QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())));
}

void IndicadorVentana::RepintarPorcentaje() { porcentaje_.RepintarAhora(); }

}  // namespace velindor
