// velindor._nucleo: the core's calls for Python. Each call reads its
// arguments, releases the interpreter while the core computes and hands the
// results back: pictures and maps as numpy arrays over the core's own
// buffers, figures as floats and dicts. Nothing is computed here.
#include <pybind11/pybind11.h>

#include <cmath>
#include <string>

#include "analysis/jacobi.h"
#include "nucleo/enlaces.h"
#include "render/figura_pedida.h"
#include "scenario/fallo.h"
#include "scenario/texto_citado.h"

#ifndef VELINDOR_VERSION
#define VELINDOR_VERSION "?"
#endif

namespace velindor::python {

CriterioPedido::CriterioPedido(const std::string& nombre, const py::object& jacobi)
    : base_(CriterioDeNombre(nombre)) {
  if (base_ == nullptr) {
    throw py::value_error("--criterio: " + CitarArgumento(nombre) + " no es ninguno de " +
                          std::string(NombresCriterios()));
  }
  if (jacobi.is_none()) return;
  if (base_ != &CriterioJacobi()) throw py::value_error("jacobi: solo con el criterio jacobi");
  std::optional<ConstanteJacobi> c;
  if (py::isinstance<py::str>(jacobi)) {
    c = LeerConstanteJacobi(jacobi.cast<std::string>());
  } else if (!py::isinstance<py::bool_>(jacobi) && py::hasattr(jacobi, "__float__")) {
    const double v = jacobi.cast<double>();
    if (std::isfinite(v)) c = ConstanteJacobi{0, v};
  }
  if (!c) {
    throw py::value_error("jacobi: " + CitarArgumento(py::str(jacobi).cast<std::string>()) +
                          " no es L1, L2, L3, L4, L5 ni un número finito");
  }
  ParametrosCriterio p;
  p.jacobi = *c;
  conParametros_ = base_->Con(p);
}

std::string ColorHex(Color c) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s = "#";
  for (int desplazamiento = 20; desplazamiento >= 0; desplazamiento -= 4) {
    s += kHex[(c >> desplazamiento) & 0xF];
  }
  return s;
}

}  // namespace velindor::python

PYBIND11_MODULE(_nucleo, m) {
  using namespace velindor;
  using namespace velindor::python;
  m.doc() = "Núcleo de Velindor (C++). / Velindor's C++ core.";
  // An arithmetic fault of the computation, reported as the command reports
  // it (its exit status 1).
  // The type lives as long as the interpreter: it is never freed.
  static PyObject* fallo =
      PyErr_NewException("velindor._nucleo.FalloAritmetico", PyExc_ArithmeticError, nullptr);
  if (fallo == nullptr) throw py::error_already_set();
  m.add_object("FalloAritmetico", py::handle(fallo));
  py::register_exception_translator([](std::exception_ptr p) {
    try {
      if (p) std::rethrow_exception(p);
    } catch (const FalloEjecucion& f) {
      PyErr_SetString(fallo, ("error aritmético: " + InformeFallo(f)).c_str());
    } catch (const VistaNoEncuadrable& v) {
      PyErr_SetString(fallo, (std::string("error aritmético: ") + v.what()).c_str());
    }
  });
  m.def("version", [] { return std::string(VELINDOR_VERSION); },
        "Versión del núcleo.\nThe core's version.");
  RegistrarEscenario(m);
  RegistrarMapa(m);
  RegistrarFiguras(m);
  RegistrarImagen(m);
  RegistrarMovimiento(m);
}
