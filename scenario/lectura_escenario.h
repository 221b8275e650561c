#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "scenario/nombres_preset.h"

namespace velindor {

// The scenario's quantities as the command line and the Python package read
// them: one of the option's preset names, or else one strict decimal number.

// The value `texto` gives the quantity of `opcion`: a preset's name or a
// finite number (LeerNumeroEstricto); none otherwise.
std::optional<double> LeerCantidad(const OpcionCantidad& opcion, std::string_view texto);

// Why `texto` gives that quantity no value, naming the option and the names
// it accepts: "--distancia: 'x' no es un número finito ni un nombre conocido
// (tierra-luna, ...)".
std::string CantidadNoValida(const OpcionCantidad& opcion, std::string_view texto);

// Why `texto` names no pair of the body table, with the names closest to it.
std::string ParDesconocido(std::string_view texto);

}  // namespace velindor
