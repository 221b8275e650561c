#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "analysis/figura.h"
#include "analysis/figuras_analiticas.h"
#include "analysis/rotulos.h"
#include "movimiento/trayectoria.h"

namespace velindor {

// One entry of the summary's "frontera" (the boundary of equal pulls), as
// the summary and the Python package's figuras both give it: its key, and a
// number (empty where it does not exist; written as null, as is one that
// does not fit a double) or a text.
struct EntradaFrontera {
  std::string_view clave;
  std::variant<std::optional<double>, std::string_view> valor;
};
// The boundary's entries, in the order they are written: "tipo", then
// those of a circle, a line or no boundary.
std::vector<EntradaFrontera> EntradasFrontera(const Frontera& f);

// The --resumen object: the five inputs, AnchoTotal, the ring step, the
// counts of the map and the analytic figures in metres from the major
// body's centre, two spaces of indent, keys in that order. Counts are
// integers; every other number is written in the shortest form that reads
// back to the same double (a whole one as "384400000.0"); a figure that does
// not exist or does not fit a double is null. Ends in a newline.
// With a pair chosen, two keys follow the rest: "par", its name, and
// "fuentes", where each of the five inputs came from.
// After "criterio", the active criterion's "regiones" (each region's "clave",
// its "color" as drawn in `tema`, "#rrggbb", and its "muestras" in the map
// drawn), "cortesEje" (where its boundary crosses the x axis, metres,
// sorted; see CortesEje) and "vista" (the picture's "x", "y" and "mpp", and
// its "ancho" and "alto" at escala 1; see VistaFigura). "frontera" stays
// the circle (or line) of equal pulls whatever the criterion.
struct ProcedenciaPar {
  std::string par;
  std::array<std::string, 5> fuentes;  // indexed by Campo
};
// With paths, "trayectorias" follows last: each path's "inicio" [x, y, vx,
// vy], its "jacobi" C ("adimensional" and "si", m^2/s^2), "derivaJacobi"
// (the largest relative change of C over the samples), "fin" ("motivo":
// "duracion", "choque-mayor" or "choque-menor", and "t", seconds) and
// "puntos", the stepper's accepted steps as [t, x, y, vx, vy], the last at
// the end time.
std::string ResumenJson(const Figura& figura, const OpcionesFigura& opciones,
                        const ProcedenciaPar* procedencia = nullptr, Tema tema = Tema::Oscuro,
                        const std::vector<Trayectoria>* trayectorias = nullptr);

}  // namespace velindor
