// The figures of a scenario (the summary's numbers), the readout at a point,
// and what dibujar draws over a map: every number from the core.
#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "analysis/cortes_eje.h"
#include "analysis/figuras_analiticas.h"
#include "analysis/jacobi.h"
#include "analysis/mapa_vista.h"
#include "analysis/roche.h"
#include "analysis/rotulos.h"
#include "analysis/texto_lectura.h"
#include "nucleo/enlaces.h"
#include "plot/color.h"
#include "render/resumen_json.h"
#include "scenario/fallo.h"

namespace velindor::python {

namespace {

// A double as the summary writes it: None where it does not exist or does
// not fit a double.
py::object Numero(double x) { return std::isfinite(x) ? py::object(py::float_(x)) : py::none(); }
// An absent value and a non-finite one both become None.
py::object Numero(const std::optional<double>& x) { return x ? Numero(*x) : py::none(); }

// The boundary's entries as the summary gives them.
py::dict FronteraDict(const Frontera& f) {
  py::dict o;
  for (const EntradaFrontera& e : EntradasFrontera(f)) {
    // The key is built from data and size because a string_view need not end in a null.
    const py::str clave(e.clave.data(), e.clave.size());
    // Each entry holds either a text, copied as a Python str, or an optional number, which goes
    // through Numero.
    if (const auto* texto = std::get_if<std::string_view>(&e.valor)) {
      o[clave] = py::str(texto->data(), texto->size());
    } else {
      o[clave] = Numero(std::get<std::optional<double>>(e.valor));
    }
  }
  return o;
}

py::object Lagrange(const FigurasRoche& roche) {
  // With no Lagrange points the result is None. Otherwise keys run "L1", "L2"… by index, a missing
  // point is None, and a present point is an (x, y) tuple whose coordinates may each be None.
  if (!roche.lagrange) return py::none();
  py::dict puntos;
  for (std::size_t i = 0; i < roche.lagrange->size(); ++i) {
    const std::optional<PuntoPlano>& p = (*roche.lagrange)[i];
    puntos[py::str("L" + std::to_string(i + 1))] =
        p ? py::object(py::make_tuple(Numero(p->x), Numero(p->y))) : py::none();
  }
  return puntos;
}

py::dict Figuras(const Escenario& e, const std::string& nombreCriterio) {
  // No jacobi constant is passed here, so a jacobi criterion is taken at C(L1).
  const CriterioPedido pedido(nombreCriterio);
  const Criterio& criterio = *pedido;
  FigurasAnaliticas f;
  FigurasRoche roche;
  std::vector<double> cortes;
  {
    // The interpreter is released only around pure C++ work; every Python object is built after it
    // is reacquired.
    py::gil_scoped_release libre;
    f = CalcularFiguras(e.datos);
    roche = CalcularFigurasRoche(e.datos);
    // CortesEje needs both f and roche, so it runs after them.
    cortes = CortesEje(e.datos, criterio, f, roche);
  }
  py::dict o;
  o["frontera"] = FronteraDict(f.frontera);
  o["puntoNeutro"] = Numero(f.puntoNeutro);
  // Where the formulas do not hold (|m| >= |M|), no radius, and why.
  const py::object nada = py::none();
  // When esferasSinValidez is set, both radii are None and notaEsferas carries the reason.
  // Otherwise notaEsferas is None.
  o["radioHill"] = f.esferasSinValidez ? nada : Numero(f.radioHill);
  o["radioLaplace"] = f.esferasSinValidez ? nada : Numero(f.radioLaplace);
  o["notaEsferas"] = f.esferasSinValidez ? py::object(py::str(std::string(kNotaEsferas))) : nada;
  o["criterio"] = std::string(criterio.nombre);
  py::list cortesEje;
  for (const double x : cortes) cortesEje.append(Numero(x));
  o["cortesEje"] = cortesEje;
  o["puntosLagrange"] = Lagrange(roche);
  o["radioRocheMenor"] = Numero(roche.radioMenor);
  o["radioRocheMayor"] = Numero(roche.radioMayor);
  o["radioRocheMenorEggleton"] = Numero(roche.radioMenorEggleton);
  o["radioRocheMayorEggleton"] = Numero(roche.radioMayorEggleton);
  // Jacobi's constant at the five points, dimensionless; times unidadC in
  // m^2/s^2.
  if (const std::optional<ModeloJacobi> j = PrepararModeloJacobi(e.datos)) {
    py::dict c;
    for (std::size_t i = 0; i < j->cLagrange.size(); ++i) {
      c[py::str("L" + std::to_string(i + 1))] = Numero(j->cLagrange[i]);
    }
    o["jacobiLagrange"] = c;
    o["unidadJacobi"] = Numero(j->unidadC);
  } else {
    o["jacobiLagrange"] = py::none();
    o["unidadJacobi"] = py::none();
  }
  return o;
}

py::dict Lectura(const Escenario& e, double x, double y, const std::string& nombreCriterio,
                 const py::object& jacobi) {
  const CriterioPedido pedido(nombreCriterio, jacobi);
  const Criterio& criterio = *pedido;
  // Unlike figuras, the reading keeps the interpreter held throughout.
  const LecturaPunto l = LeerPunto(e.datos, x, y);
  const LecturaCriterio c = LeerCriterio(e.datos, criterio, x, y);
  py::dict o;
  o["d1"] = l.d1;
  o["d2"] = l.d2;
  o["g1"] = l.g1;
  o["g2"] = l.g2;
  o["razon"] = l.razon;
  // Only dominaMayor decides which body dominates: "mayor" when it is set, "menor" otherwise.
  o["domina"] = l.dominaMayor ? "mayor" : "menor";
  switch (DentroDeCuerpo(e.datos, l)) {
    case CuerpoDentro::Mayor:
      o["dentro"] = "mayor";
      break;
    case CuerpoDentro::Menor:
      o["dentro"] = "menor";
      break;
    case CuerpoDentro::Ninguno:
      o["dentro"] = py::none();
      break;
  }
  o["criterio"] = std::string(criterio.nombre);
  // c.region indexes the criterion's region keys, so the reported region is that key's text.
  o["region"] = std::string(criterio.regiones[c.region]);
  // The criterion's own quantities are added last under their own keys, so a key equal to a fixed
  // one above replaces it.
  for (const Cantidad& k : c.cantidades) o[py::str(std::string(k.clave))] = k.valor;
  return o;
}

py::list Curvas(const std::vector<Curva>& curvas) {
  py::list lista;
  for (const Curva& curva : curvas) {
    // Each curve becomes an (n, 2) float64 array of x and y; an empty curve gives shape (0, 2).
    py::array_t<double> a({static_cast<py::ssize_t>(curva.size()), py::ssize_t{2}});
    auto v = a.mutable_unchecked<2>();
    for (std::size_t i = 0; i < curva.size(); ++i) {
      v(i, 0) = curva[i].x;
      v(i, 1) = curva[i].y;
    }
    lista.append(a);
  }
  return lista;
}

// What dibujar draws, in metres in the map's frame: the active criterion's
// boundary as curves (none for the acceleration's, whose circle or line the
// figures give), both Roche lobes, the overlays' colours and dashes, and the
// bodies' disks in the window's colours.
py::dict Trazos(const Escenario& e, const std::string& nombreCriterio, const py::object& jacobi) {
  const CriterioPedido pedido(nombreCriterio, jacobi);
  const Criterio& criterio = *pedido;
  std::vector<Curva> frontera;
  std::vector<Curva> lobulos;
  {
    py::gil_scoped_release libre;
    try {
      // A FalloEjecucion leaves that list of curves empty, so the rest is still returned.
      frontera = criterio.Preparar(e.datos)->Frontera();
    } catch (const FalloEjecucion&) {
    }
    try {
      // The Roche lobes are drawn whatever the active criterion is.
      lobulos = CriterioRoche().Preparar(e.datos)->Frontera();
    } catch (const FalloEjecucion&) {
    }
  }
  // kNombres is indexed by the integer value of s.tipo, so its eight names must follow that
  // enumeration's order.
  static constexpr const char* kNombres[] = {"frontera", "neutro", "hill",  "laplace",
                                             "lagrange", "roche",  "orbita", "jacobi"};
  py::dict paleta;
  for (const EstiloSuperposicion& s : PaletaSuperposiciones()) {
    py::dict estilo;
    estilo["color"] = ColorHex(s.color);
    estilo["guiones"] = s.guiones;
    paleta[kNombres[static_cast<int>(s.tipo)]] = estilo;
  }
  const NombresFigura nombres = e.Nombres();
  py::dict mayor;
  // The major body sits at the origin and the minor one at DistanciaCuerpos on the x axis, both in
  // metres.
  mayor["x"] = 0.0;
  mayor["radio"] = e.datos.RadioMayor;
  mayor["relleno"] = ColorHex(colores::kRellenoMayor);
  mayor["borde"] = ColorHex(colores::kDominaMayor);
  mayor["nombre"] = nombres.mayor.nombre;
  py::dict menor;
  menor["x"] = e.datos.DistanciaCuerpos;
  menor["radio"] = e.datos.RadioMenor;
  menor["relleno"] = ColorHex(colores::kRellenoMenor);
  menor["borde"] = ColorHex(colores::kBordeMenor);
  menor["nombre"] = nombres.menor.nombre;
  py::dict o;
  o["frontera"] = Curvas(frontera);
  o["lobulos"] = Curvas(lobulos);
  o["paleta"] = paleta;
  o["cuerpos"] = py::make_tuple(mayor, menor);
  o["textoFrontera"] = std::string(kTextoFrontera);
  o["nombreFrontera"] = std::string(criterio.frontera);
  return o;
}

}  // namespace

void RegistrarFiguras(py::module_& m) {
  // figuras takes no jacobi keyword; lectura and trazos pass theirs to CriterioPedido, whose None
  // means C(L1).
  m.def("figuras", &Figuras, py::arg("e"), py::arg("criterio") = "aceleracion");
  m.def("lectura", &Lectura, py::arg("e"), py::arg("x"), py::arg("y"),
        py::arg("criterio") = "aceleracion", py::arg("jacobi") = py::none());
  m.def("trazos", &Trazos, py::arg("e"), py::arg("criterio") = "aceleracion",
        py::arg("jacobi") = py::none());
}

}  // namespace velindor::python
