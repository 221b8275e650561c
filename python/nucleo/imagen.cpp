// velindor-render's picture as an RGB array: the options are read by the
// command's own reading over the scenario's values, and the picture is
// prepared, drawn and laid out by the command's own library.
#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "nucleo/enlaces.h"
#include "plot/indicador_progreso.h"
#include "render/argumentos.h"
#include "render/figura_pedida.h"

namespace velindor::python {

namespace {

// A value as the command line would carry it: a text as it is, an integer
// (numpy's too) in decimal, any other number as a double by its shortest
// exact text (Python's repr), which the command reads back to the same
// double; anything else by its repr, which the command then refuses with its
// own message.
std::string Texto(const py::handle& valor) {
  if (py::isinstance<py::str>(valor)) return valor.cast<std::string>();
  if (py::isinstance<py::bool_>(valor)) return py::repr(valor).cast<std::string>();
  if (PyIndex_Check(valor.ptr())) {
    return py::str(py::reinterpret_steal<py::object>(PyNumber_Index(valor.ptr())))
        .cast<std::string>();
  }
  if (py::hasattr(valor, "__float__")) {
    return py::repr(py::float_(py::reinterpret_borrow<py::object>(valor))).cast<std::string>();
  }
  return py::repr(valor).cast<std::string>();
}

// The elements of a sequence joined by `separador`, as in "X,Y,MPP" or
// "ANCHOxALTO"; a text stays whole.
std::string Unidos(const py::handle& valores, const char* separador) {
  if (py::isinstance<py::str>(valores)) return valores.cast<std::string>();
  std::string texto;
  bool primero = true;
  for (const py::handle v : valores) {
    if (!primero) texto += separador;
    texto += Texto(v);
    primero = false;
  }
  return texto;
}

// What imagen is asked for, each keyword as Python gave it.
struct Pedido {
  py::object criterio;
  bool denso;
  py::object escala, vista, tamano, jacobi, trayectorias, duracion, superponer, orbita;
  bool leyenda, ejes;
  std::string titulo;
  py::object tema, anchoCm;
};

py::array_t<std::uint8_t> Imagen(const Escenario& e, const Pedido& p) {
  // The options, read as the command reads them, over e's values.
  std::vector<std::string> texto = {"--resumen"};
  auto opcion = [&](const char* nombre, std::string valor) {
    texto.emplace_back(nombre);
    texto.push_back(std::move(valor));
  };
  opcion("--criterio", Texto(p.criterio));
  opcion("--escala", Texto(p.escala));
  opcion("--tema", Texto(p.tema));
  if (p.denso) texto.emplace_back("--denso");
  if (!p.vista.is_none()) opcion("--vista", Unidos(p.vista, ","));
  if (!p.tamano.is_none()) opcion("--tamano", Unidos(p.tamano, "x"));
  if (!p.jacobi.is_none()) opcion("--jacobi", Texto(p.jacobi));
  for (const py::handle inicio : p.trayectorias) opcion("--trayectoria", Unidos(inicio, ","));
  if (!p.duracion.is_none()) opcion("--duracion", Texto(p.duracion));
  if (py::len(p.superponer) > 0) opcion("--superponer", Unidos(p.superponer, ","));
  if (!p.orbita.is_none()) opcion("--orbita", Texto(p.orbita));
  if (p.leyenda) texto.emplace_back("--leyenda");
  if (p.ejes) texto.emplace_back("--ejes");
  if (!p.titulo.empty()) opcion("--titulo", p.titulo);
  if (!p.anchoCm.is_none()) opcion("--ancho-cm", Texto(p.anchoCm));
  const std::vector<std::string_view> argumentos(texto.begin(), texto.end());
  OpcionesRender op;
  try {
    op = LeerArgumentos(argumentos, e.datos);
  } catch (const ArgumentoNoValido& a) {
    throw py::value_error(a.what());
  }
  op.nombreMayor = e.nombreMayor;
  op.nombreMenor = e.nombreMenor;

  auto rgb = std::make_unique<std::vector<std::uint8_t>>();
  int ancho = 0;
  int alto = 0;
  {
    py::gil_scoped_release libre;
    ProgresoMudo mudo;
    const PaginaPixeles pagina = ImagenPedida(op, mudo);
    ancho = pagina.ancho;
    alto = pagina.alto;
    const std::size_t n = static_cast<std::size_t>(ancho) * alto;
    rgb->resize(n * 3);
    for (std::size_t i = 0; i < n; ++i) {
      (*rgb)[i * 3] = static_cast<std::uint8_t>(pagina.pixeles[i] >> 16);
      (*rgb)[i * 3 + 1] = static_cast<std::uint8_t>(pagina.pixeles[i] >> 8);
      (*rgb)[i * 3 + 2] = static_cast<std::uint8_t>(pagina.pixeles[i]);
    }
  }
  std::uint8_t* datos = rgb->data();
  const py::capsule dueno(rgb.get(),
                          [](void* p) { delete static_cast<std::vector<std::uint8_t>*>(p); });
  rgb.release();
  return py::array_t<std::uint8_t>(
      {static_cast<py::ssize_t>(alto), static_cast<py::ssize_t>(ancho), py::ssize_t{3}},
      {static_cast<py::ssize_t>(ancho) * 3, py::ssize_t{3}, py::ssize_t{1}}, datos, dueno);
}

}  // namespace

void RegistrarImagen(py::module_& m) {
  m.def(
      "imagen",
      [](const Escenario& e, py::object criterio, bool denso, py::object escala, py::object vista,
         py::object tamano, py::object jacobi, py::object trayectorias, py::object duracion,
         py::object superponer, py::object orbita, bool leyenda, bool ejes, std::string titulo,
         py::object tema, py::object anchoCm) {
        const Pedido pedido{criterio, denso, escala, vista, tamano, jacobi, trayectorias, duracion,
                            superponer, orbita, leyenda, ejes, titulo, tema, anchoCm};
        try {
          return Imagen(e, pedido);
        } catch (const std::bad_alloc&) {
          PyErr_SetString(PyExc_MemoryError,
                          "no hay memoria suficiente; pruebe una escala menor");
          throw py::error_already_set();
        }
      },
      py::arg("e"), py::kw_only(), py::arg("criterio") = "aceleracion", py::arg("denso") = false,
      py::arg("escala") = 1, py::arg("vista") = py::none(), py::arg("tamano") = py::none(),
      py::arg("jacobi") = py::none(), py::arg("trayectorias") = py::tuple(),
      py::arg("duracion") = py::none(), py::arg("superponer") = py::tuple(),
      py::arg("orbita") = py::none(), py::arg("leyenda") = false, py::arg("ejes") = false,
      py::arg("titulo") = "", py::arg("tema") = "oscuro", py::arg("ancho_cm") = py::none());
}

}  // namespace velindor::python
