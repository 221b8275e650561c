// Fuzzes the reading of typed numbers and the writing of numbers as text.
//
// Checked for any input:
// - the reading returns a finite double or throws FalloEjecucion of kind
//   Desbordamiento, nothing else;
// - it agrees with a plain reference reading: blanks removed, the longest
//   leading number taken, converted by the C library in the "C" locale;
// - the text of the result has the written shape and reads back to the
//   result rounded to 15 significant digits (or overflows exactly when that
//   rounded value lies beyond the double range), and writes the same again.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "scenario/fallo.h"
#include "scenario/numero_texto.h"

namespace {

using velindor::FalloEjecucion;
using velindor::LeerNumeroInicial;
using velindor::TextoNumero;
using velindor::TipoFallo;

[[noreturn]] void Fallar(const char* que, std::string_view detalle) {
  std::fprintf(stderr, "%s: \"%.*s\"\n", que, static_cast<int>(detalle.size()),
               detalle.data());
  std::abort();
}

bool EsCifra(char c) { return c >= '0' && c <= '9'; }

// Reference reading. Returns false when the number overflows.
bool LecturaReferencia(std::string_view texto, double& valor) {
  std::string limpio;
  for (char c : texto) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') limpio.push_back(c);
  }
  std::size_t i = 0;
  if (i < limpio.size() && (limpio[i] == '+' || limpio[i] == '-')) ++i;
  bool cifras = false;
  while (i < limpio.size() && EsCifra(limpio[i])) ++i, cifras = true;
  if (i < limpio.size() && limpio[i] == '.') {
    ++i;
    while (i < limpio.size() && EsCifra(limpio[i])) ++i, cifras = true;
  }
  if (!cifras) {
    valor = 0.0;
    return true;
  }
  if (i < limpio.size() && (limpio[i] == 'e' || limpio[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < limpio.size() && (limpio[j] == '+' || limpio[j] == '-')) ++j;
    if (j < limpio.size() && EsCifra(limpio[j])) {
      while (j < limpio.size() && EsCifra(limpio[j])) ++j;
      i = j;
    }
  }
  limpio.resize(i);
  errno = 0;
  char* fin = nullptr;
  valor = std::strtod(limpio.c_str(), &fin);
  if (fin != limpio.c_str() + limpio.size()) Fallar("reference reading", limpio);
  if (std::isinf(valor)) return false;
  if (valor == 0.0) valor = 0.0;  // +0 always
  return true;
}

void ComprobarTexto(double x) {
  const std::string texto = TextoNumero(x);
  if (texto.size() < 2 || (texto[0] != ' ' && texto[0] != '-')) {
    Fallar("text without sign place", texto);
  }
  if (texto[0] == '-' && !(x < 0)) Fallar("minus on a non-negative", texto);
  if (texto[0] == ' ' && x < 0) Fallar("blank on a negative", texto);
  for (std::size_t i = 1; i < texto.size(); ++i) {
    const char c = texto[i];
    if (!EsCifra(c) && c != '.' && c != 'E' && c != '+' && c != '-') {
      Fallar("unexpected character in text", texto);
    }
  }
  if (texto.size() > 2 && texto[1] == '0') Fallar("leading zero", texto);
  if (texto.size() > 24) Fallar("text too long", texto);

  // The value rounded to 15 significant digits, as the reference.
  char buffer[64];
  const auto fin = std::to_chars(buffer, buffer + sizeof buffer, x,
                                 std::chars_format::scientific, 14).ptr;
  *fin = '\0';
  const double redondeado = std::strtod(buffer, nullptr);

  double leido = 0.0;
  try {
    leido = LeerNumeroInicial(texto);
  } catch (const FalloEjecucion& fallo) {
    if (fallo.Tipo() != TipoFallo::Desbordamiento || !std::isinf(redondeado)) {
      Fallar("text of a value does not read back", texto);
    }
    return;
  }
  if (std::isinf(redondeado)) Fallar("overflowing text read back", texto);
  if (leido != redondeado && !(leido == 0.0 && redondeado == 0.0)) {
    Fallar("text reads back to another value", texto);
  }
  if (TextoNumero(leido) != texto) Fallar("text not stable", texto);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos,
                                      std::size_t tamano) {
  const std::string_view texto(reinterpret_cast<const char*>(datos), tamano);

  double esperado = 0.0;
  const bool cabe = LecturaReferencia(texto, esperado);

  double leido = 0.0;
  try {
    leido = LeerNumeroInicial(texto);
  } catch (const FalloEjecucion& fallo) {
    if (fallo.Tipo() != TipoFallo::Desbordamiento) {
      Fallar("fault of another kind", texto);
    }
    if (cabe) Fallar("overflow reported for a number in range", texto);
    return 0;
  }
  if (!cabe) Fallar("overflow not reported", texto);
  if (!std::isfinite(leido)) Fallar("non-finite reading", texto);
  if (leido != esperado || std::signbit(leido) != std::signbit(esperado)) {
    Fallar("reading differs from the reference", texto);
  }

  ComprobarTexto(leido);
  return 0;
}
