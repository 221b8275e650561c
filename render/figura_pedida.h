#pragma once

// The picture velindor-render's options ask for, worked out in one place for
// the command and for the Python package's imagen: the paths, the criterion
// at its parameter, the view, and the page round the map.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "analysis/criterio.h"
#include "analysis/figura.h"
#include "plot/indicador_progreso.h"
#include "render/argumentos.h"
#include "render/lamina.h"

namespace velindor {

// A named view that cannot be framed in the scenario; the message names it.
class VistaNoEncuadrable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct FiguraPedida {
  // The criterion at its parameter (jacobi's C), when it takes one;
  // `opciones.criterio` points here, or else to the option's own criterion.
  std::unique_ptr<const Criterio> conParametros;
  OpcionesFigura opciones;    // what the run draws
  // What is drawn round and over it, the paths integrated among it.
  Presentacion presentacion;
};

// What `op` asks for over the scenario `op.datos`. The paths are integrated
// first: the first one's C is the jacobi map's and overlay's when --jacobi
// is not given. Throws VistaNoEncuadrable.
FiguraPedida PrepararFigura(const OpcionesRender& op);

// A picture as its PNG holds it: the size and the 0xFFRRGGBB pixels, rows
// top to bottom.
struct PaginaPixeles {
  int ancho = 0;
  int alto = 0;
  std::vector<std::uint32_t> pixeles;
};

// The page of a drawn figure, as the PNG writes it.
PaginaPixeles PaginaDeLaFigura(const Figura& figura, const Presentacion& presentacion);

// The whole picture `op` asks for: prepared, drawn reporting to `progreso`,
// and laid out. Throws VistaNoEncuadrable, FalloEjecucion, ErrorEscritura,
// std::bad_alloc.
PaginaPixeles ImagenPedida(const OpcionesRender& op, IndicadorProgreso& progreso);

}  // namespace velindor
