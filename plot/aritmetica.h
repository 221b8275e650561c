#pragma once

// Checked floating-point steps. Each step of a run that can leave the double
// range, divide by zero or produce an invalid result is passed through one of
// these; the first faulty step throws FalloEjecucion and the run stops there.

#include <cmath>

#include "scenario/fallo.h"

namespace velindor::aritmetica {

[[noreturn]] void Fallar(TipoFallo tipo, const char* donde);

// A result that is not finite: NaN is an invalid operation, an infinity an
// overflow.
inline double Comprobar(double valor, const char* donde) {
  if (!std::isfinite(valor)) [[unlikely]] {
    Fallar(std::isnan(valor) ? TipoFallo::OperacionNoValida : TipoFallo::Desbordamiento, donde);
  }
  return valor;
}

// a / b, with 0 / 0 an invalid operation and x / 0 a division by zero.
inline double Dividir(double a, double b, const char* donde) {
  if (b == 0) [[unlikely]] {
    Fallar(a == 0 || std::isnan(a) ? TipoFallo::OperacionNoValida : TipoFallo::DivisionPorCero,
           donde);
  }
  return Comprobar(a / b, donde);
}

// Narrowing to single precision: a value beyond the float range overflows.
inline float ASimple(double valor, const char* donde) {
  const float f = static_cast<float>(valor);
  if (!std::isfinite(f)) [[unlikely]] {
    Fallar(std::isnan(f) ? TipoFallo::OperacionNoValida : TipoFallo::Desbordamiento, donde);
  }
  return f;
}

}  // namespace velindor::aritmetica
