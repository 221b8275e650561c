/*
 * Writes a render's progress on one terminal line, rewritten in place by the leading carriage
 * return. FijarValorBarra stores every value but writes only once umbral has passed since
 * construction, and then at most every 100 ms. Terminar rewrites the last value that was held back
 * and ends the line.
 */
#include "render/progreso_terminal.h"

#include <cmath>

namespace velindor {

ProgresoTerminal::ProgresoTerminal(std::FILE* destino, bool esTerminal,
                                   std::chrono::milliseconds umbral)
    : destino_(destino), esTerminal_(esTerminal), umbral_(umbral), inicio_(Reloj::now()) {}

void ProgresoTerminal::FijarValorBarra(float valor) {
  valor_ = valor;
  // A value that is not above zero, NaN included, is kept for ValorBarra but never becomes the one
  // Terminar shows.
  if (!esTerminal_ || destino_ == nullptr || !(valor > 0)) return;
  ultimoMostrable_ = valor;
  const Reloj::time_point ahora = Reloj::now();
  if (ahora - inicio_ < umbral_) return;
  if (mostrado_ && ahora - ultimo_ < std::chrono::milliseconds(100)) return;
  ultimo_ = ahora;
  Mostrar(valor);
}

void ProgresoTerminal::Mostrar(float valor) {
  mostrado_ = true;
  // The percentage is capped at 100, and a maximum of zero or less gives 0 %.
  const double porCiento = maximo_ > 0 ? std::fmin(100.0, 100.0 * valor / maximo_) : 0.0;
  std::fprintf(destino_, "\rvelindor-render: %s %.0f de %.0f (%.0f %%)  ", unidad_.c_str(),
               static_cast<double>(valor), std::floor(static_cast<double>(maximo_)), porCiento);
  std::fflush(destino_);
}

void ProgresoTerminal::Terminar() {
  if (!mostrado_) return;
  Mostrar(ultimoMostrable_);  // the last report, which the throttle may have held back
  std::fputc('\n', destino_);
  std::fflush(destino_);
  mostrado_ = false;
}

}  // namespace velindor
