#include "scenario/conversion_decimal.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace velindor {

namespace {

constexpr bool EsCifra(char c) { return c >= '0' && c <= '9'; }

char Minuscula(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether [p, ultimo) starts with `palabra`, in any case.
bool EmpiezaPor(const char* p, const char* ultimo, const char* palabra) {
  for (; *palabra != '\0'; ++p, ++palabra) {
    if (p == ultimo || Minuscula(*p) != *palabra) return false;
  }
  return true;
}

}  // namespace

namespace conversion_c {

LecturaDecimal LeerDecimal(const char* primero, const char* ultimo, double& valor) {
  const char* p = primero;
  if (p != ultimo && *p == '-') ++p;

  // The end of what from_chars would read, and whether a digit other than
  // zero stands in the significand.
  const char* fin = nullptr;
  bool especial = false;
  bool noCero = false;
  if (EmpiezaPor(p, ultimo, "inf")) {
    fin = p + (EmpiezaPor(p, ultimo, "infinity") ? 8 : 3);
    especial = true;
  } else if (EmpiezaPor(p, ultimo, "nan")) {
    fin = p + 3;
    if (fin != ultimo && *fin == '(') {
      const char* q = fin + 1;
      while (q != ultimo &&
             (EsCifra(*q) || (Minuscula(*q) >= 'a' && Minuscula(*q) <= 'z') || *q == '_')) {
        ++q;
      }
      if (q != ultimo && *q == ')') fin = q + 1;
    }
    especial = true;
  } else {
    const char* q = p;
    bool cifras = false;
    for (; q != ultimo && EsCifra(*q); ++q) {
      cifras = true;
      noCero |= *q != '0';
    }
    if (q != ultimo && *q == '.') {
      ++q;
      for (; q != ultimo && EsCifra(*q); ++q) {
        cifras = true;
        noCero |= *q != '0';
      }
    }
    if (!cifras) return {primero, std::errc::invalid_argument};
    fin = q;
    if (q != ultimo && (*q == 'e' || *q == 'E')) {
      ++q;
      if (q != ultimo && (*q == '+' || *q == '-')) ++q;
      if (q != ultimo && EsCifra(*q)) {
        while (q != ultimo && EsCifra(*q)) ++q;
        fin = q;
      }
    }
  }

  // strtod reads the same text the same way, in the "C" locale that a
  // program starts in; a copy ends it where from_chars stops.
  const std::string texto(primero, fin);
  const double leido = std::strtod(texto.c_str(), nullptr);
  if (!especial && (std::isinf(leido) || (leido == 0 && noCero))) {
    return {fin, std::errc::result_out_of_range};
  }
  valor = leido;
  return {fin, std::errc{}};
}

char* EscribirCientifico(char* primero, char* ultimo, double x, int decimales) {
  const long espacio = ultimo - primero;
  const int n = std::snprintf(primero, static_cast<std::size_t>(espacio), "%.*e", decimales, x);
  if (n < 0 || n >= espacio) return nullptr;
  return primero + n;
}

}  // namespace conversion_c

#if defined(__cpp_lib_to_chars)

LecturaDecimal LeerDecimal(const char* primero, const char* ultimo, double& valor) {
  const auto [fin, error] = std::from_chars(primero, ultimo, valor, std::chars_format::general);
  return {fin, error};
}

char* EscribirCientifico(char* primero, char* ultimo, double x, int decimales) {
  const auto [fin, error] =
      std::to_chars(primero, ultimo, x, std::chars_format::scientific, decimales);
  return error == std::errc{} ? fin : nullptr;
}

#else

LecturaDecimal LeerDecimal(const char* primero, const char* ultimo, double& valor) {
  return conversion_c::LeerDecimal(primero, ultimo, valor);
}

char* EscribirCientifico(char* primero, char* ultimo, double x, int decimales) {
  return conversion_c::EscribirCientifico(primero, ultimo, x, decimales);
}

#endif

}  // namespace velindor
