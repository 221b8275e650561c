// velindor-render's picture as an RGB array: the options are read by the
// command's own reading, the picture drawn by the command's own library
// (the map, then the overlays and key with Cairo).
#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/figura.h"
#include "nucleo/enlaces.h"
#include "render/argumentos.h"
#include "render/superposicion.h"

namespace velindor::python {

namespace {

std::string Texto(const py::handle& valor) {
  if (py::isinstance<py::str>(valor)) return valor.cast<std::string>();
  return py::repr(valor).cast<std::string>();
}

py::array_t<std::uint8_t> Imagen(const Escenario& e, const std::string& criterio, bool denso,
                                 const py::object& escala, const std::vector<std::string>& superponer,
                                 const py::object& orbita, bool leyenda, bool ejes,
                                 const std::string& titulo, const std::string& tema,
                                 const py::object& anchoCm) {
  // The same options, read as the command reads them.
  std::vector<std::string> texto = {"--resumen", "--criterio", criterio, "--escala", Texto(escala),
                                    "--tema", tema};
  if (denso) texto.push_back("--denso");
  if (!superponer.empty()) {
    std::string lista;
    for (const std::string& s : superponer) lista += (lista.empty() ? "" : ",") + s;
    texto.insert(texto.end(), {"--superponer", lista});
  }
  if (!orbita.is_none()) texto.insert(texto.end(), {"--orbita", Texto(orbita)});
  if (leyenda) texto.push_back("--leyenda");
  if (ejes) texto.push_back("--ejes");
  if (!titulo.empty()) texto.insert(texto.end(), {"--titulo", titulo});
  if (!anchoCm.is_none()) texto.insert(texto.end(), {"--ancho-cm", Texto(anchoCm)});
  const std::vector<std::string_view> argumentos(texto.begin(), texto.end());
  OpcionesRender op;
  try {
    op = LeerArgumentos(argumentos);
  } catch (const ArgumentoNoValido& a) {
    throw py::value_error(a.what());
  }
  op.nombreMayor = e.nombreMayor;
  op.nombreMenor = e.nombreMenor;
  const Presentacion presentacion = PresentacionElegida(op);

  auto rgb = std::make_unique<std::vector<std::uint8_t>>();
  int ancho = 0;
  int alto = 0;
  {
    py::gil_scoped_release libre;
    OpcionesFigura opciones{op.escala, op.denso};
    opciones.criterio = op.criterio;
    ProgresoMudo mudo;
    const Figura figura = DibujarFigura(e.datos, opciones, mudo);
    std::vector<std::uint32_t> pagina;
    const std::uint32_t* pixeles = figura.superficie.Pixeles();
    ancho = figura.superficie.AnchoPx();
    alto = figura.superficie.AltoPx();
    if (presentacion.Algo()) {
      const Lamina lamina = LaminaDeLaFigura(figura, presentacion);
      pagina = PixelesDeLaPagina(figura, lamina);
      pixeles = pagina.data();
      ancho = lamina.disposicion.anchoPagina;
      alto = lamina.disposicion.altoPagina;
    }
    const std::size_t n = static_cast<std::size_t>(ancho) * alto;
    rgb->resize(n * 3);
    for (std::size_t i = 0; i < n; ++i) {
      (*rgb)[i * 3] = static_cast<std::uint8_t>(pixeles[i] >> 16);
      (*rgb)[i * 3 + 1] = static_cast<std::uint8_t>(pixeles[i] >> 8);
      (*rgb)[i * 3 + 2] = static_cast<std::uint8_t>(pixeles[i]);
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
      [](const Escenario& e, const std::string& criterio, bool denso, const py::object& escala,
         const std::vector<std::string>& superponer, const py::object& orbita, bool leyenda,
         bool ejes, const std::string& titulo, const std::string& tema, const py::object& anchoCm) {
        try {
          return Imagen(e, criterio, denso, escala, superponer, orbita, leyenda, ejes, titulo, tema,
                        anchoCm);
        } catch (const std::bad_alloc&) {
          PyErr_SetString(PyExc_MemoryError,
                          "no hay memoria suficiente; pruebe una escala menor");
          throw py::error_already_set();
        }
      },
      py::arg("e"), py::kw_only(), py::arg("criterio") = "aceleracion", py::arg("denso") = false,
      py::arg("escala") = 1, py::arg("superponer") = std::vector<std::string>{},
      py::arg("orbita") = py::none(), py::arg("leyenda") = false, py::arg("ejes") = false,
      py::arg("titulo") = "", py::arg("tema") = "oscuro", py::arg("ancho_cm") = py::none());
}

}  // namespace velindor::python
