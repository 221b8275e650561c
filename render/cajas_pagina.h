#pragma once

// The boxes a page places over and round its map (the labels on the map,
// the key, the scale bar), in the page's pixels, as they are set in one
// format's type: what a check of overlaps reads instead of the picture.

#include <string>
#include <string_view>
#include <vector>

#include "render/colocacion.h"
#include "render/lamina.h"
#include "render/salida_figura.h"

namespace velindor {

struct CajaPagina {
  std::string que;    // "rotulo", "leyenda" or "barra"
  std::string texto;  // a label's text
  dibujo::Recuadro caja;
  bool libre = true;  // a label the placement found clear of everything
};

struct CajasPagina {
  int ancho = 0, alto = 0;  // the page
  dibujo::Recuadro mapa;
  std::vector<CajaPagina> cajas;
};

CajasPagina CajasDeLaPagina(const Lamina& l, FormatoSalida formato);

// One line of JSON: the output's name, the page, the map and the boxes.
std::string CajasEnJson(const CajasPagina& c, std::string_view salida);

// Where the environment's VELINDOR_CAJAS names a file, the command adds the
// line of each figure it writes to it (for the tests of the kept figures).
inline constexpr const char* kVariableCajas = "VELINDOR_CAJAS";

}  // namespace velindor
