#include "scenario/nombres_preset.h"

#include <array>
#include <stdexcept>

namespace velindor {

namespace {

constexpr std::array<NombrePreset, 3> kNombresDistancia{{
    {"tierra-luna", "mnutierraluna"},
    {"sol-tierra", "mnuSoltierra"},
    {"sol-jupiter", "mnuSoljupiter"},
}};
constexpr std::array<NombrePreset, 4> kNombresMasaMayor{{
    {"sol", "mnusol"},
    {"jupiter", "mnuJupiter"},
    {"saturno", "mnusaturno"},
    {"tierra", "mnutierra2"},
}};
constexpr std::array<NombrePreset, 3> kNombresMasaMenor{{
    {"luna", "mnuluna"},
    {"marte", "mnuMarte"},
    {"mercurio", "mnuMercurio"},
}};
constexpr std::array<NombrePreset, 3> kNombresRadioMayor{{
    {"tierra", "mnutierra"},
    {"jupiter", "mnnuradiojupiter"},
    {"sol", "mnuradiosol"},
}};
constexpr std::array<NombrePreset, 3> kNombresRadioMenor{{
    {"luna", "mnuradioluna"},
    {"mercurio", "mnumenormercurio"},
    {"marte", "mnumenormarte"},
}};

const std::array<OpcionCantidad, 5> kOpcionesCantidad{{
    {"distancia", Campo::DistanciaCuerpos, kNombresDistancia},
    {"radio-mayor", Campo::RadioMayor, kNombresRadioMayor},
    {"radio-menor", Campo::RadioMenor, kNombresRadioMenor},
    {"masa-mayor", Campo::MasaMayor, kNombresMasaMayor},
    {"masa-menor", Campo::MasaMenor, kNombresMasaMenor},
}};

}  // namespace

std::span<const OpcionCantidad> OpcionesCantidad() { return kOpcionesCantidad; }

std::optional<double> ValorDeNombre(const OpcionCantidad& opcion, std::string_view nombre) {
  for (const NombrePreset& n : opcion.nombres) {
    if (n.nombre == nombre) {
      const Preset* preset = BuscarPreset(n.elemento);
      if (preset == nullptr || preset->campo != opcion.campo) {
        throw std::logic_error("preset table out of step with the option names");
      }
      return preset->valor;
    }
  }
  return std::nullopt;
}

}  // namespace velindor
