#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace velindor {

enum class TipoFallo {
  DivisionPorCero,
  Desbordamiento,
  OperacionNoValida,
  AnilloSinAvance,  // the ring step is lost against the ring radius
};

// Spanish name of the fault, as the window reports it.
std::string_view NombreFallo(TipoFallo tipo);

// A computation that cannot go on. Whatever was drawn or stored before the
// failing step stays; nothing after it runs.
class FalloEjecucion : public std::runtime_error {
 public:
  FalloEjecucion(TipoFallo tipo, std::string_view donde);

  TipoFallo Tipo() const { return tipo_; }
  const std::string& Donde() const { return donde_; }

 private:
  TipoFallo tipo_;
  std::string donde_;
};

}  // namespace velindor
