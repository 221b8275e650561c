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

// The criterion of that name, the jacobi one at the constant `jacobi` (a
// number, or "L1".."L5"; None for C(L1)); ValueError with velindor-render's
// message for an unknown name, and for a constant given to another
// criterion or that is neither.
class CriterioPedido {
 public:
  explicit CriterioPedido(const std::string& nombre, const py::object& jacobi = py::none());
  const Criterio& operator*() const { return conParametros_ ? *conParametros_ : *base_; }
  const Criterio* operator->() const { return &**this; }

 private:
  const Criterio* base_ = nullptr;
  std::optional<Criterio> conParametros_;
};

// 0xFFRRGGBB as "#rrggbb".
std::string ColorHex(Color c);

void RegistrarEscenario(py::module_& m);
void RegistrarMapa(py::module_& m);
void RegistrarFiguras(py::module_& m);
void RegistrarImagen(py::module_& m);
void RegistrarMovimiento(py::module_& m);

}  // namespace velindor::python
