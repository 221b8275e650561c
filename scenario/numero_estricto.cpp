#include "scenario/numero_estricto.h"

#include <cmath>
#include <system_error>

#include "scenario/conversion_decimal.h"

namespace velindor {

namespace {

// Whether a number in the form from_chars has read whole ("-", digits, an
// optional "." and digits, an optional exponent) is less than 0.1 in
// magnitude. Only the place of the first significant digit and the exponent
// count, the exponent saturating far beyond any double.
bool MenorQueUnaDecima(std::string_view texto) {
  std::size_t i = texto.starts_with('-') ? 1 : 0;
  long orden = 0;  // the value is 0.d... times 10^orden, d the first significant digit
  bool significativo = false;
  bool fraccion = false;
  for (; i < texto.size() && texto[i] != 'e' && texto[i] != 'E'; ++i) {
    const char c = texto[i];
    if (c == '.') {
      fraccion = true;
    } else if (c != '0' || significativo) {
      if (!significativo && fraccion) break;  // the first significant digit, after the point
      significativo = true;
      if (!fraccion) ++orden;
    } else if (fraccion) {
      --orden;  // a zero between the point and the first significant digit
    }
  }
  while (i < texto.size() && texto[i] != 'e' && texto[i] != 'E') ++i;
  long exponente = 0;
  if (i < texto.size()) {
    ++i;
    const bool negativo = texto[i] == '-';
    if (texto[i] == '-' || texto[i] == '+') ++i;
    for (; i < texto.size(); ++i) {
      if (exponente < 100000000) exponente = exponente * 10 + (texto[i] - '0');
    }
    if (negativo) exponente = -exponente;
  }
  return orden + exponente < 0;
}

}  // namespace

std::optional<double> LeerNumeroEstricto(std::string_view texto) {
  if (texto.size() >= 2 && texto[0] == '+' && texto[1] != '-' && texto[1] != '+') {
    texto.remove_prefix(1);
  }
  if (texto.empty()) return std::nullopt;
  double valor = 0;
  const char* fin = texto.data() + texto.size();
  auto [ptr, ec] = LeerDecimal(texto.data(), fin, valor);
  if (ptr != fin) return std::nullopt;
  // Out of range is either side: too large, which is refused, or so small
  // that the nearest double is zero (a value that rounds to a subnormal is
  // read as that subnormal, not reported), which is read as a zero of the
  // text's sign.
  if (ec == std::errc::result_out_of_range && MenorQueUnaDecima(texto)) {
    return texto.starts_with('-') ? -0.0 : 0.0;
  }
  if (ec != std::errc() || !std::isfinite(valor)) return std::nullopt;
  return valor;
}

}  // namespace velindor
