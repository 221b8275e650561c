// The scenario, read as velindor-render reads its options, and the tables
// that name its values: the Solar System's pairs and the criteria.
#include <pybind11/stl.h>

#include <cmath>
#include <string>

#include "nucleo/enlaces.h"
#include "scenario/cuerpos.h"
#include "scenario/lectura_escenario.h"
#include "scenario/nombres_preset.h"
#include "scenario/presets.h"

namespace velindor::python {

namespace {

// One quantity given as a number or a menu's name, as --distancia and the
// rest read it; a number must be a finite float.
double LeerValor(const OpcionCantidad& opcion, const py::handle& valor, std::string& texto) {
  // A str goes to LeerCantidad, which reads the number or the menu's name that the option accepts.
  // texto keeps the raw text so the caller can record it as the source and look it up as a body's
  // name.
  if (py::isinstance<py::str>(valor)) {
    texto = valor.cast<std::string>();
    if (std::optional<double> v = LeerCantidad(opcion, texto)) return *v;
    throw py::value_error(CantidadNoValida(opcion, texto));
  }
  // bool is refused before the number checks because Python's bool is an int subclass and would
  // otherwise pass as 0 or 1. Any other object with __float__ is accepted.
  if (py::isinstance<py::bool_>(valor) ||
      !(py::isinstance<py::float_>(valor) || py::isinstance<py::int_>(valor) ||
        py::hasattr(valor, "__float__"))) {
    throw py::type_error(std::string(opcion.opcion) + ": se esperaba un número o un nombre");
  }
  // For a non-string, the text recorded as the source is its Python repr, so 3.84e8 is recorded as
  // "384000000.0".
  texto = py::repr(valor).cast<std::string>();
  const double v = valor.cast<double>();
  // Infinity and NaN get the same ValueError as an unreadable name, quoting the repr.
  if (!std::isfinite(v)) throw py::value_error(CantidadNoValida(opcion, texto));
  return v;
}

// Each keyword is applied in three layers, each overriding the one before: the pair's values, then
// the atajo, then any value given directly. For example, par with masa_menor=7e22 keeps the pair's
// other four values and replaces only that mass, its name and its source.
Escenario CrearEscenario(const std::optional<std::string>& par, const py::object& distancia,
                         const py::object& radioMayor, const py::object& radioMenor,
                         const py::object& masaMayor, const py::object& masaMenor, bool atajo) {
  Escenario e;
  if (par) {
    const ParCuerpos* p = BuscarPar(*par);
    // An unknown pair name raises ValueError before anything is applied, so no partly built
    // scenario escapes.
    if (p == nullptr) throw py::value_error(ParDesconocido(*par));
    AplicarPar(e.datos, *p);
    e.par = p->nombre;
    e.nombreMayor = CuerpoDeNombre(p->primario->nombre);
    e.nombreMenor = CuerpoDeNombre(p->secundario->nombre);
    for (Campo campo : {Campo::RadioMayor, Campo::RadioMenor, Campo::DistanciaCuerpos,
                        Campo::MasaMayor, Campo::MasaMenor}) {
      e.fuentes[static_cast<std::size_t>(campo)] = FuenteDeCampo(*p, campo);
    }
  }
  // The atajo comes after the pair and replaces its values and names. With a pair, every source
  // becomes "--atajo". Without a pair, fuentes stays empty.
  if (atajo) {
    AplicarAtajo(e.datos);
    e.nombreMayor = CuerpoDeNombre("tierra");
    e.nombreMenor = CuerpoDeNombre("luna");
    if (e.par) e.fuentes.fill("--atajo");
  }
  // Keywords are matched to options by position as i advances, so this array must list them in the
  // order OpcionesCantidad() yields its options.
  const py::object* valores[] = {&distancia, &radioMayor, &radioMenor, &masaMayor, &masaMenor};
  std::size_t i = 0;
  for (const OpcionCantidad& oc : OpcionesCantidad()) {
    const py::object& valor = *valores[i++];
    // None leaves the value set by the pair, the atajo or the default.
    if (valor.is_none()) continue;
    std::string texto;
    CampoDe(e.datos, oc.campo) = LeerValor(oc, valor, texto);
    // A mass given by a body's name names the body; a number does not.
    const bool nombrado = py::isinstance<py::str>(valor) && ValorDeNombre(oc, texto).has_value();
    // A mass given as a number, or as text that is not a body's name, clears the name that the
    // pair or atajo set. The figure then names no body for it.
    if (oc.campo == Campo::MasaMayor) e.nombreMayor = nombrado ? CuerpoDeNombre(texto) : std::nullopt;
    if (oc.campo == Campo::MasaMenor) e.nombreMenor = nombrado ? CuerpoDeNombre(texto) : std::nullopt;
    // Sources are recorded only when a pair was given; the recorded text is "--", the option's
    // name, a space and the value's text.
    if (e.par) e.fuentes[static_cast<std::size_t>(oc.campo)] = "--" + std::string(oc.opcion) + " " + texto;
  }
  return e;
}

py::dict Fuentes(const Escenario& e) {
  py::dict d;
  // The keys are Campo's names, written in a fixed order whatever the index order of fuentes.
  auto f = [&](Campo c) { return e.fuentes[static_cast<std::size_t>(c)]; };
  d["DistanciaCuerpos"] = f(Campo::DistanciaCuerpos);
  d["RadioMayor"] = f(Campo::RadioMayor);
  d["RadioMenor"] = f(Campo::RadioMenor);
  d["MasaMayor"] = f(Campo::MasaMayor);
  d["MasaMenor"] = f(Campo::MasaMenor);
  return d;
}

// Every pair with its five values in SI units and where each comes from.
py::list Pares() {
  py::list lista;
  for (const ParCuerpos& par : velindor::Pares()) {
    DatosCuerpos d;
    // Applying the pair to a default DatosCuerpos gives the same five values that escenario(par)
    // starts from.
    AplicarPar(d, par);
    py::dict campos;
    auto campo = [&](const char* clave, Campo c, double valor) {
      py::dict o;
      o["valor"] = valor;
      o["fuente"] = FuenteDeCampo(par, c);
      campos[clave] = o;
    };
    campo("distancia", Campo::DistanciaCuerpos, d.DistanciaCuerpos);
    campo("radio_mayor", Campo::RadioMayor, d.RadioMayor);
    campo("radio_menor", Campo::RadioMenor, d.RadioMenor);
    campo("masa_mayor", Campo::MasaMayor, d.MasaMayor);
    campo("masa_menor", Campo::MasaMenor, d.MasaMenor);
    py::dict o;
    o["nombre"] = par.nombre;
    o["primario"] = std::string(par.primario->nombre);
    o["secundario"] = std::string(par.secundario->nombre);
    o["campos"] = campos;
    lista.append(o);
  }
  return lista;
}

py::list Criterios() {
  py::list lista;
  for (const Criterio* c : velindor::Criterios()) {
    py::list claves;
    py::list colores;
    // k runs over the regions and also indexes colores, so a criterion needs at least as many
    // colours as regions.
    for (std::size_t k = 0; k < c->regiones.size(); ++k) {
      claves.append(std::string(c->regiones[k]));
      colores.append(ColorHex(c->colores[k]));
    }
    py::dict o;
    o["nombre"] = std::string(c->nombre);
    o["claves"] = claves;
    o["colores"] = colores;
    lista.append(o);
  }
  return lista;
}

}  // namespace

void RegistrarEscenario(py::module_& m) {
  // The class is read-only and has no constructor from Python; instances come from escenario().
  py::class_<Escenario>(m, "Escenario",
                        "Los cinco datos de un escenario, en metros y kilogramos.\n"
                        "A scenario's five values, in metres and kilograms.")
      .def_property_readonly("distancia", [](const Escenario& e) { return e.datos.DistanciaCuerpos; })
      .def_property_readonly("radio_mayor", [](const Escenario& e) { return e.datos.RadioMayor; })
      .def_property_readonly("radio_menor", [](const Escenario& e) { return e.datos.RadioMenor; })
      .def_property_readonly("masa_mayor", [](const Escenario& e) { return e.datos.MasaMayor; })
      .def_property_readonly("masa_menor", [](const Escenario& e) { return e.datos.MasaMenor; })
      .def_property_readonly("par", [](const Escenario& e) { return e.par; })
      .def_property_readonly("nombre_mayor", [](const Escenario& e) { return e.Nombres().mayor.nombre; })
      .def_property_readonly("nombre_menor", [](const Escenario& e) { return e.Nombres().menor.nombre; })
      .def_property_readonly("fuentes", [](const Escenario& e) -> py::object {
        // Without a pair the sources are empty strings, so None is returned instead of a dict of
        // empty texts.
        if (!e.par) return py::none();
        return Fuentes(e);
      })
      .def("__repr__", [](const Escenario& e) {
        // {!r} prints each double with Python's shortest exact text. The pair and the names are
        // left out of the repr.
        const py::object r = py::str("velindor.escenario(distancia={!r}, radio_mayor={!r}, "
                                     "radio_menor={!r}, masa_mayor={!r}, masa_menor={!r})")
                                 .attr("format")(e.datos.DistanciaCuerpos, e.datos.RadioMayor,
                                                 e.datos.RadioMenor, e.datos.MasaMayor,
                                                 e.datos.MasaMenor);
        return r.cast<std::string>();
      });
  // Only par may be positional; None in any value keyword means it was not given.
  m.def("escenario", &CrearEscenario, py::arg("par") = py::none(), py::kw_only(),
        py::arg("distancia") = py::none(), py::arg("radio_mayor") = py::none(),
        py::arg("radio_menor") = py::none(), py::arg("masa_mayor") = py::none(),
        py::arg("masa_menor") = py::none(), py::arg("atajo") = false);
  m.def("pares", &Pares);
  m.def("criterios", &Criterios);
}

}  // namespace velindor::python
