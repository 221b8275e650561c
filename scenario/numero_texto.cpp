#include "scenario/numero_texto.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include "scenario/conversion_decimal.h"
#include "scenario/fallo.h"

namespace velindor {

namespace {

// Reading choices beyond the plain rule:
// - Only "E" and "e" start an exponent; "D" ends the number ("1D5" reads 1).
// - No hexadecimal or octal prefixes: "0x1F" reads 0 and "&H1F" reads 0.
// - "nan" and "inf" are not numbers and read 0.
// - An exponent letter not followed by at least one digit (after its optional
//   sign) is not part of the number: "5e" and "5e+" read 5.
// - Blanks, tabs, line feeds and carriage returns are skipped everywhere,
//   also between the sign and the digits and inside the exponent.
// - A zero result is always +0, also for "-0" or a negative number too small
//   for a double.
// - A number beyond the double range throws Desbordamiento; one too small
//   reads as the nearest subnormal or 0.

// Enough significant digits to tell apart any two neighbouring doubles and the
// midpoint between them (at most 767 digits are needed). Further digits only
// matter through whether any of them is non-zero, which one extra "1" keeps.
constexpr std::size_t kCifrasSignificativas = 800;

// Exponents and digit counts are saturated far beyond any text that fits in
// memory and any exponent that could still give a finite non-zero double, so
// that the arithmetic on them cannot overflow.
constexpr std::int64_t kTopeExponente = 1'000'000'000'000'000;

constexpr bool EsBlanco(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

constexpr bool EsCifra(char c) { return c >= '0' && c <= '9'; }

class Lector {
 public:
  explicit Lector(std::string_view texto) : texto_(texto) {}

  // The next character that is not a blank, or '\0' at the end. An embedded
  // NUL is no digit, sign or letter either, so it ends the number as well.
  char Actual() {
    while (pos_ < texto_.size() && EsBlanco(texto_[pos_])) ++pos_;
    return pos_ < texto_.size() ? texto_[pos_] : '\0';
  }
  void Avanzar() { ++pos_; }

 private:
  std::string_view texto_;
  std::size_t pos_ = 0;
};

std::int64_t Saturar(std::int64_t v) {
  if (v > kTopeExponente) return kTopeExponente;
  if (v < -kTopeExponente) return -kTopeExponente;
  return v;
}

}  // namespace

double LeerNumeroInicial(std::string_view texto) {
  Lector lector(texto);

  bool negativo = false;
  if (char c = lector.Actual(); c == '+' || c == '-') {
    negativo = c == '-';
    lector.Avanzar();
  }

  // The significant digits (leading zeros dropped), at most
  // kCifrasSignificativas of them, and the decimal exponent of the first one.
  std::string cifras;
  bool cifras_perdidas = false;  // a non-zero digit beyond those kept
  bool hay_cifra = false;
  bool tras_punto = false;
  std::int64_t exponente_primera = 0;  // valid once `cifras` is not empty
  std::int64_t ceros_tras_punto = 0;   // zeros after the point before any
                                       // significant digit
  for (;;) {
    const char c = lector.Actual();
    if (EsCifra(c)) {
      hay_cifra = true;
      if (cifras.empty()) {
        if (c != '0') {
          cifras.push_back(c);
          exponente_primera = tras_punto ? -(ceros_tras_punto + 1) : 0;
        } else if (tras_punto) {
          ceros_tras_punto = Saturar(ceros_tras_punto + 1);
        }
      } else {
        if (!tras_punto) exponente_primera = Saturar(exponente_primera + 1);
        if (cifras.size() < kCifrasSignificativas) {
          cifras.push_back(c);
        } else if (c != '0') {
          cifras_perdidas = true;
        }
      }
      lector.Avanzar();
    } else if (c == '.' && !tras_punto) {
      tras_punto = true;
      lector.Avanzar();
    } else {
      break;
    }
  }
  if (!hay_cifra) return 0.0;

  // Optional exponent; it only counts when at least one digit follows, and
  // reading ends after it in any case.
  std::int64_t exponente = 0;
  if (char c = lector.Actual(); c == 'E' || c == 'e') {
    lector.Avanzar();
    bool exp_negativo = false;
    if (char s = lector.Actual(); s == '+' || s == '-') {
      exp_negativo = s == '-';
      lector.Avanzar();
    }
    bool hay_cifra_exp = false;
    for (char d = lector.Actual(); EsCifra(d); d = lector.Actual()) {
      hay_cifra_exp = true;
      exponente = Saturar(exponente * 10 + (d - '0'));
      lector.Avanzar();
    }
    if (!hay_cifra_exp) {
      exponente = 0;
    } else if (exp_negativo) {
      exponente = -exponente;
    }
  }

  if (cifras.empty()) return 0.0;  // all digits were zeros

  // The value is d.ddd... x 10^total, with 1 <= d.ddd... < 10.
  const std::int64_t total = exponente_primera + exponente;
  if (total > 308) {
    throw FalloEjecucion(TipoFallo::Desbordamiento, "lectura de un número");
  }
  if (total < -400) return 0.0;  // far below the smallest subnormal

  std::string limpio;
  limpio.reserve(cifras.size() + 8);
  limpio.push_back(cifras[0]);
  if (cifras.size() > 1) {
    limpio.push_back('.');
    limpio.append(cifras, 1, std::string::npos);
    if (cifras_perdidas) limpio.push_back('1');
  }
  limpio.push_back('e');
  limpio += std::to_string(total);

  double valor = 0.0;
  const auto [fin, error] = LeerDecimal(limpio.data(), limpio.data() + limpio.size(), valor);
  (void)fin;
  if (error == std::errc::result_out_of_range) {
    if (total > 0) {
      throw FalloEjecucion(TipoFallo::Desbordamiento, "lectura de un número");
    }
    return 0.0;  // underflow
  }
  if (error != std::errc{} || !std::isfinite(valor)) {
    throw FalloEjecucion(TipoFallo::Desbordamiento, "lectura de un número");
  }
  if (valor == 0.0) return 0.0;
  return negativo ? -valor : valor;
}

// Writing choices beyond the plain rule:
// - Magnitudes from 1E15 up and below 1E-4 are written with an exponent
//   (" 1E+15", " 1E-05"); 1E-4 itself is " .0001".
// - Both zeros give " 0".
// - Non-finite values, which a sound computation never hands over, give
//   " inf", "-inf" and " nan".
std::string TextoNumero(double x) {
  if (std::isnan(x)) return " nan";
  if (std::isinf(x)) return x > 0 ? " inf" : "-inf";

  std::string texto(1, std::signbit(x) && x != 0.0 ? '-' : ' ');
  if (x == 0.0) return texto + "0";

  // 15 significant digits, rounded from the exact binary value:
  // "d.dddddddddddddde+XX".
  char buffer[64];
  const char* fin = EscribirCientifico(buffer, buffer + sizeof buffer, std::fabs(x), 14);
  // 64 characters always suffice
  const std::string_view cientifico(buffer, static_cast<std::size_t>(fin - buffer));
  const std::size_t pos_e = cientifico.find('e');

  std::string cifras;
  cifras.push_back(cientifico[0]);
  cifras.append(cientifico.substr(2, pos_e - 2));
  while (cifras.size() > 1 && cifras.back() == '0') cifras.pop_back();

  int exponente = 0;
  const std::string_view exp_texto = cientifico.substr(pos_e + 1);
  std::from_chars(exp_texto.data() + (exp_texto[0] == '+' ? 1 : 0),
                  exp_texto.data() + exp_texto.size(), exponente);

  if (exponente >= 15 || exponente < -4) {
    texto.push_back(cifras[0]);
    if (cifras.size() > 1) {
      texto.push_back('.');
      texto.append(cifras, 1, std::string::npos);
    }
    texto.push_back('E');
    texto.push_back(exponente < 0 ? '-' : '+');
    const int magnitud = exponente < 0 ? -exponente : exponente;
    if (magnitud < 10) texto.push_back('0');
    texto += std::to_string(magnitud);
  } else if (exponente >= 0) {
    const std::size_t enteras = static_cast<std::size_t>(exponente) + 1;
    if (cifras.size() <= enteras) {
      texto += cifras;
      texto.append(enteras - cifras.size(), '0');
    } else {
      texto.append(cifras, 0, enteras);
      texto.push_back('.');
      texto.append(cifras, enteras, std::string::npos);
    }
  } else {
    texto.push_back('.');
    texto.append(static_cast<std::size_t>(-exponente - 1), '0');
    texto += cifras;
  }
  return texto;
}

}  // namespace velindor
