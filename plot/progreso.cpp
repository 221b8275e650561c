#include "plot/progreso.h"

#include <cmath>
#include <string>

#include "plot/aritmetica.h"

namespace velindor {

using aritmetica::Comprobar;
using aritmetica::Dividir;

void InformeInicio(IndicadorProgreso& progreso, float maximo) {
  progreso.FijarMaximoBarra(maximo);
}

void InformeAnillo(IndicadorProgreso& progreso) {
  const float avance = aritmetica::ASimple(progreso.ValorBarra() + 1.0f, "progreso");
  progreso.FijarValorBarra(avance);
  // The label shows the text it holds now, the previous ring's percentage.
  progreso.RepintarPorcentaje();

  const float maximo = progreso.MaximoBarra();
  const float valor = progreso.ValorBarra();
  const double porCiento = Comprobar(static_cast<double>(maximo) / 100, "porcentaje");
  const double proporcion =
      Comprobar(Dividir(1.0, porCiento, "porcentaje") * static_cast<double>(valor), "porcentaje");
  // Nearest integer, ties to even (the default rounding mode), into 16 bits.
  const double redondeado = std::nearbyint(proporcion);
  if (!(redondeado >= -32768.0 && redondeado <= 32767.0)) {
    aritmetica::Fallar(TipoFallo::Desbordamiento, "porcentaje");
  }
  progreso.FijarTextoPorcentaje(std::to_string(static_cast<int>(redondeado)));
}

void InformeFin(IndicadorProgreso& progreso) {
  progreso.FijarValorBarra(0);
  progreso.FijarTextoPorcentaje("");
}

}  // namespace velindor
