#include "scenario/numero_estricto.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace velindor {

std::optional<double> LeerNumeroEstricto(std::string_view texto) {
  if (texto.size() >= 2 && texto[0] == '+' && texto[1] != '-' && texto[1] != '+') {
    texto.remove_prefix(1);
  }
  if (texto.empty()) return std::nullopt;
  double valor = 0;
  const char* fin = texto.data() + texto.size();
  auto [ptr, ec] = std::from_chars(texto.data(), fin, valor, std::chars_format::general);
  if (ec != std::errc() || ptr != fin || !std::isfinite(valor)) return std::nullopt;
  return valor;
}

}  // namespace velindor
