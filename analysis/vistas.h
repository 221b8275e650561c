#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/geometria_superposicion.h"
#include "scenario/datos_cuerpos.h"

namespace velindor {

struct Criterio;

// A figure's view: the picture's centre in metres in the map's frame (x
// towards the minor body, y up, the major body at the origin), metres per
// pixel and the picture's size in pixels, both at escala 1. Pixel (c, f) of
// the picture at escala 1 has its centre at x + (c + 1/2 - ancho/2) mpp,
// y - (f + 1/2 - alto/2) mpp.
struct VistaFigura {
  double x = 0;
  double y = 0;
  double mpp = 1;
  int ancho = 0;
  int alto = 0;
};

// The view a frame of `anchoPx` x `altoPx` pixels at `escala` shows. A
// mirrored frame (a negative distance) gives its centre in metres as they
// are and the size of its metres per pixel.
VistaFigura VistaDelMarco(const MarcoPixeles& marco, int anchoPx, int altoPx, int escala);

// Where a view at `escala` times its pixels puts the bodies, for what is
// drawn over it: the major body's centre in pixels and pixels per metre.
MarcoPixeles MarcoDeVista(const VistaFigura& vista, int escala);

// The views that have a name: the window's frame, the minor body and its
// region by the criterion, the major body, the five Lagrange points.
enum class NombreVista { Sistema, Menor, Mayor, Lagrange };

inline constexpr std::string_view kNombresVistas = "sistema, menor, mayor, lagrange";

std::optional<NombreVista> VistaDeNombre(std::string_view nombre);
std::string_view NombreDeVista(NombreVista vista);

// A view as asked for: a name, or a centre and metres per pixel.
struct PedidoVista {
  std::optional<NombreVista> nombre;
  double x = 0;
  double y = 0;
  double mpp = 0;
};

// "menor", or "X,Y,MPP": three finite numbers read strictly, MPP above 0.
// None for anything else.
std::optional<PedidoVista> LeerPedidoVista(std::string_view texto);

// The picture's size at escala 1 is bounded so that a figure stays a
// matter of seconds: each side from 1 to 16 times the window's width, and
// at escala N no more pixels than the window's area at escala 16.
inline constexpr int kLadoVistaMaximo = 613 * 16;
inline constexpr std::int64_t kPixelesVistaMaximos = std::int64_t{613} * 357 * 16 * 16;

// Whether `ancho` x `alto` at `escala` is within those bounds.
bool TamanoVistaAdmitido(int ancho, int alto, int escala);

// The window's frame shown at `ancho` x `alto`: its centre, and its width
// spread over `ancho` pixels (the height at the same scale, more or less of
// it than the window shows). At 613 x 357 exactly the window's picture. None when the scenario cannot be framed (AnchoTotal or the scale
// is not finite).
std::optional<VistaFigura> VistaSistema(const DatosCuerpos& datos, int ancho, int alto);

// The view a request stands for at `ancho` x `alto`; a named one worked out
// for the scenario and `criterio` (the minor body's region by it). None
// when the scenario gives that view nothing to frame.
std::optional<VistaFigura> ResolverVista(const PedidoVista& pedido, const DatosCuerpos& datos,
                                         const Criterio& criterio, int ancho, int alto);

}  // namespace velindor
