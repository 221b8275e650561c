// Paths in the frame that turns with both bodies, integrated by the motion
// unit; the points come back as one numpy array over the core's buffer.
#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "movimiento/trayectoria.h"
#include "nucleo/enlaces.h"

namespace velindor::python {

namespace {

// (n, 5) rows of t, x, y, vx, vy, in seconds, metres and m/s.
py::array_t<double> Puntos(const std::vector<MuestraPlano>& muestras) {
  auto datos = std::make_unique<std::vector<double>>();
  datos->reserve(muestras.size() * 5);
  for (const MuestraPlano& m : muestras) datos->insert(datos->end(), {m.t, m.e.x, m.e.y, m.e.vx, m.e.vy});
  double* p = datos->data();
  const py::capsule dueno(datos.get(), [](void* v) { delete static_cast<std::vector<double>*>(v); });
  datos.release();
  return py::array_t<double>({static_cast<py::ssize_t>(muestras.size()), py::ssize_t{5}},
                             {static_cast<py::ssize_t>(5 * sizeof(double)),
                              static_cast<py::ssize_t>(sizeof(double))},
                             p, dueno);
}

py::dict TrayectoriaPy(const Escenario& e, const std::array<double, 4>& inicio,
                       const std::optional<double>& duracion, int porPaso, int uniformes) {
  Trayectoria t;
  {
    py::gil_scoped_release libre;
    const ProblemaRestringido p(e.datos);
    OpcionesTrayectoria o;
    o.porPaso = std::clamp(porPaso, 1, 64);
    o.uniformes = std::clamp(uniformes, 0, 1 << 20);
    t = IntegrarTrayectoria(p, EstadoPlano{inicio[0], inicio[1], inicio[2], inicio[3]},
                            duracion ? *duracion : p.Periodo(), o);
  }
  py::dict r;
  r["puntos"] = Puntos(t.densos);
  r["pasos"] = Puntos(t.muestras);
  r["uniformes"] = Puntos(t.uniformes);
  r["fin"] = NombreFin(t.fin);
  r["t_fin"] = t.tFin;
  r["jacobi"] = t.jacobi;
  r["jacobi_si"] = t.jacobiSi;
  r["deriva_jacobi"] = t.derivaJacobi;
  return r;
}

}  // namespace

void RegistrarMovimiento(py::module_& m) {
  m.def("trayectoria", &TrayectoriaPy, py::arg("e"), py::arg("inicio"),
        py::arg("duracion") = py::none(), py::arg("por_paso") = 8, py::arg("uniformes") = 0);
}

}  // namespace velindor::python
