#include "scenario/fallo.h"

namespace velindor {

std::string_view NombreFallo(TipoFallo tipo) {
  switch (tipo) {
    case TipoFallo::DivisionPorCero:
      return "División por cero";
    case TipoFallo::Desbordamiento:
      return "Desbordamiento";
    case TipoFallo::OperacionNoValida:
      return "Operación no válida";
    case TipoFallo::AnilloSinAvance:
      return "Los anillos no avanzan: el paso (distancia / 100) es demasiado "
             "pequeño frente al radio";
  }
  return "Error";
}

namespace {
std::string Mensaje(TipoFallo tipo, std::string_view donde) {
  std::string m(NombreFallo(tipo));
  if (!donde.empty()) {
    m += " (";
    m += donde;
    m += ")";
  }
  return m;
}
}  // namespace

FalloEjecucion::FalloEjecucion(TipoFallo tipo, std::string_view donde)
    : std::runtime_error(Mensaje(tipo, donde)), tipo_(tipo), donde_(donde) {}

}  // namespace velindor
