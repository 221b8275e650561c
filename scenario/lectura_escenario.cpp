#include "scenario/lectura_escenario.h"

#include <vector>

#include "scenario/cuerpos.h"
#include "scenario/numero_estricto.h"
#include "scenario/texto_citado.h"

namespace velindor {

namespace {

std::string ListaNombres(std::span<const NombrePreset> nombres) {
  std::string lista;
  for (const NombrePreset& n : nombres) {
    if (!lista.empty()) lista += ", ";
    lista += n.nombre;
  }
  return lista;
}

}  // namespace

std::optional<double> LeerCantidad(const OpcionCantidad& opcion, std::string_view texto) {
  if (std::optional<double> preset = ValorDeNombre(opcion, texto)) return preset;
  return LeerNumeroEstricto(texto);
}

std::string CantidadNoValida(const OpcionCantidad& opcion, std::string_view texto) {
  return "--" + std::string(opcion.opcion) + ": " + CitarArgumento(texto) +
         " no es un número finito ni un nombre conocido (" + ListaNombres(opcion.nombres) + ")";
}

std::string ParDesconocido(std::string_view texto) {
  std::string mensaje = "--par: " + CitarArgumento(texto) + " no es un par del Sistema Solar";
  const std::vector<std::string_view> parecidos = ParesParecidos(texto);
  if (!parecidos.empty()) {
    mensaje += "; ¿quiso decir ";
    for (std::size_t i = 0; i < parecidos.size(); ++i) {
      if (i > 0) mensaje += i + 1 == parecidos.size() ? " o " : ", ";
      mensaje += parecidos[i];
    }
    mensaje += "?";
  }
  return mensaje + " (velindor-render --pares los lista)";
}

}  // namespace velindor
