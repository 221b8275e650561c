#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "scenario/presets.h"

namespace velindor {

// A preset's short name, as velindor-render's options and the web page's
// links write it, and the menu item whose value it takes.
struct NombrePreset {
  std::string_view nombre;
  std::string_view elemento;
};

// One of the five chosen quantities as an option: its name without the
// leading "--" ("distancia", "radio-mayor", ...), its field, and the names
// of the presets it accepts.
struct OpcionCantidad {
  std::string_view opcion;
  Campo campo;
  std::span<const NombrePreset> nombres;
};

// The five options, in the order distancia, radio-mayor, radio-menor,
// masa-mayor, masa-menor.
std::span<const OpcionCantidad> OpcionesCantidad();

// The value of the preset called `nombre` for that option, if there is one.
std::optional<double> ValorDeNombre(const OpcionCantidad& opcion, std::string_view nombre);

}  // namespace velindor
