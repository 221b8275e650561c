// The dense map as a numpy array of regions, computed on all cores with the
// interpreter released; the array holds the core's own buffer.
#include <pybind11/numpy.h>
#include <pybind11/stl.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "analysis/mapa_denso.h"
#include "analysis/vistas.h"
#include "render/figura_pedida.h"
#include "scenario/texto_citado.h"
#include "nucleo/enlaces.h"

namespace velindor::python {

namespace {

// The image's side from a Python int: ValueError unless positive; an int
// too large for the core's sizes is memory there is not.
int Lado(const py::handle& valor, const char* nombre) {
  if (!py::isinstance<py::int_>(valor) || py::isinstance<py::bool_>(valor)) {
    throw py::type_error(std::string("tamano: ") + nombre + " debe ser un entero");
  }
  const py::int_ n = py::reinterpret_borrow<py::int_>(valor);
  if (n <= py::int_(0)) {
    throw py::value_error(std::string("tamano: ") + nombre + " " +
                          py::repr(valor).cast<std::string>() + " no es mayor que 0");
  }
  if (n > py::int_(INT_MAX)) throw std::bad_alloc();
  return n.cast<int>();
}

// More bytes than the machine's memory cannot be had; asking for them
// could leave the system to end the process rather than refuse.
void ExigirMemoria(double bytes) {
  const long paginas = sysconf(_SC_PHYS_PAGES);
  const long pagina = sysconf(_SC_PAGESIZE);
  if (paginas > 0 && pagina > 0 && bytes > static_cast<double>(paginas) * pagina) {
    throw std::bad_alloc();
  }
}

py::dict Mapa(const Escenario& e, const std::string& nombreCriterio, const py::object& vista,
              const py::object& tamano, const py::object& jacobi) {
  const CriterioPedido pedido(nombreCriterio, jacobi);
  const Criterio& criterio = *pedido;
  const py::tuple t = py::tuple(tamano);
  if (t.size() != 2) throw py::value_error("tamano: se esperaba (ancho, alto)");
  const int ancho = Lado(t[0], "el ancho");
  const int alto = Lado(t[1], "el alto");
  std::optional<std::array<double, 3>> centro;
  if (py::isinstance<py::str>(vista)) {
    // A view by name, or "X,Y,MPP", read as velindor-render reads --vista.
    const std::string texto = vista.cast<std::string>();
    const std::optional<PedidoVista> pedido = LeerPedidoVista(texto);
    if (!pedido) {
      throw py::value_error("--vista: " + CitarArgumento(texto) + " no es ninguna de " +
                            std::string(kNombresVistas) +
                            " ni X,Y,MPP (el centro en metros y los metros por píxel, mayor que 0)");
    }
    // The window's frame is the map without a view, at any size.
    if (pedido->nombre != NombreVista::Sistema) {
      const std::optional<VistaFigura> v = ResolverVista(*pedido, e.datos, criterio, ancho, alto);
      if (!v) {
        // An arithmetic fault, as the command and imagen report it.
        throw VistaNoEncuadrable("la vista «" + std::string(NombreDeVista(pedido->nombre.value_or(NombreVista::Sistema))) +
                                 "» no se puede encuadrar en este escenario");
      }
      centro = std::array<double, 3>{v->x, v->y, v->mpp};
    }
  } else if (!vista.is_none()) {
    const py::tuple v = py::tuple(vista);
    if (v.size() != 3) throw py::value_error("vista: se esperaba (x, y, metros_por_pixel)");
    std::array<double, 3> c{v[0].cast<double>(), v[1].cast<double>(), v[2].cast<double>()};
    if (!std::isfinite(c[0]) || !std::isfinite(c[1]) || !std::isfinite(c[2]) || !(c[2] > 0)) {
      throw py::value_error("vista: " + py::repr(vista).cast<std::string>() +
                            " no es (x, y, metros_por_pixel) finitos con metros_por_pixel mayor que 0");
    }
    centro = c;
  }
  const double pixeles = static_cast<double>(ancho) * alto;
  // The run's frame draws on a picture of four bytes a pixel as well.
  ExigirMemoria(pixeles * (centro ? 1 : 5));

  auto m = std::make_unique<MapaRegiones>();
  {
    py::gil_scoped_release libre;
    *m = centro ? RegionesDeVista(e.datos, (*centro)[0], (*centro)[1], (*centro)[2], ancho, alto,
                                  criterio)
                : RegionesDelMarco(e.datos, ancho, alto, criterio);
  }
  // The array keeps the map alive; nothing is copied.
  std::uint8_t* datos = m->regiones.data();
  const py::capsule dueno(m.get(), [](void* p) { delete static_cast<MapaRegiones*>(p); });
  const MapaRegiones& r = *m.release();
  py::array_t<std::uint8_t> regiones({static_cast<py::ssize_t>(r.alto), static_cast<py::ssize_t>(r.ancho)},
                                     {static_cast<py::ssize_t>(r.ancho), py::ssize_t{1}}, datos, dueno);
  py::list claves;
  py::list colores;
  for (std::size_t k = 0; k < criterio.regiones.size(); ++k) {
    claves.append(std::string(criterio.regiones[k]));
    colores.append(ColorHex(criterio.colores[k]));
  }
  py::dict o;
  o["regiones"] = regiones;
  o["extension"] = py::make_tuple(r.izquierda, r.derecha, r.abajo, r.arriba);
  o["claves"] = claves;
  o["colores"] = colores;
  o["textos"] = TextosRegiones(criterio, e.Nombres(), e.datos);
  o["criterio"] = std::string(criterio.nombre);
  // As the summary's "regiones": each region's pixels, those inside the
  // major body left out.
  py::list recuento;
  for (std::size_t k = 0; k < criterio.regiones.size(); ++k) {
    py::dict region;
    region["clave"] = std::string(criterio.regiones[k]);
    region["color"] = ColorHex(criterio.colores[k]);
    region["muestras"] = k < r.recuento.porRegion.size() ? r.recuento.porRegion[k] : 0;
    recuento.append(region);
  }
  o["recuento"] = recuento;
  return o;
}

}  // namespace

void RegistrarMapa(py::module_& m) {
  m.def(
      "mapa",
      [](const Escenario& e, const std::string& criterio, const py::object& vista,
         const py::object& tamano, const py::object& jacobi) {
        try {
          return Mapa(e, criterio, vista, tamano, jacobi);
        } catch (const std::bad_alloc&) {
          PyErr_SetString(PyExc_MemoryError,
                          "no hay memoria suficiente para un mapa de ese tamano; pruebe uno menor");
          throw py::error_already_set();
        } catch (const std::length_error&) {
          PyErr_SetString(PyExc_MemoryError,
                          "no hay memoria suficiente para un mapa de ese tamano; pruebe uno menor");
          throw py::error_already_set();
        }
      },
      py::arg("e"), py::arg("criterio") = "aceleracion", py::arg("vista") = py::none(),
      py::arg("tamano") = py::make_tuple(613, 357), py::arg("jacobi") = py::none());
}

}  // namespace velindor::python
