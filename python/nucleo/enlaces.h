// The bindings' shared pieces: the scenario as Python holds it, and one
// function per concern that adds its calls to the module.
#pragma once

#include <pybind11/pybind11.h>

#include <array>
#include <optional>
#include <string>

#include "analysis/criterio.h"
#include "analysis/rotulos.h"
#include "scenario/datos_cuerpos.h"

namespace velindor::python {

namespace py = pybind11;

// A scenario as velindor-render's options leave it: the five values, the
// bodies' names when the options named them, and the pair with where each
// value came from.
struct Escenario {
  DatosCuerpos datos;
  std::optional<NombreCuerpo> nombreMayor;
  std::optional<NombreCuerpo> nombreMenor;
  std::optional<std::string> par;
  std::array<std::string, 5> fuentes;  // indexed by Campo; empty without a pair

  NombresFigura Nombres() const { return NombresDeLaFigura(nombreMayor, nombreMenor); }
};

// The criterion of that name; ValueError with velindor-render's message
// otherwise.
const Criterio& CriterioPedido(const std::string& nombre);

// 0xFFRRGGBB as "#rrggbb".
std::string ColorHex(Color c);

void RegistrarEscenario(py::module_& m);
void RegistrarMapa(py::module_& m);
void RegistrarFiguras(py::module_& m);
void RegistrarImagen(py::module_& m);

}  // namespace velindor::python
