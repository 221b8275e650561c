#include "analysis/estilo_trayectorias.h"

#include <array>

namespace velindor {

const EstiloTrayectoria& EstiloDeTrayectoria(int k) {
  static const std::array<Color, 8> kColores{Rgb(230, 159, 0),   Rgb(86, 180, 233),
                                             Rgb(0, 158, 115),   Rgb(240, 228, 66),
                                             Rgb(0, 114, 178),   Rgb(213, 94, 0),
                                             Rgb(204, 121, 167), Rgb(255, 255, 255)};
  static const std::array<std::vector<double>, 4> kGuiones{
      std::vector<double>{}, std::vector<double>{5, 2}, std::vector<double>{1.5, 1.5},
      std::vector<double>{5, 1.5, 1.5, 1.5}};
  // The pattern of each path: the colours that come closest for some vision
  // (orange and yellow, vermilion or purple; sky blue and green; green and
  // blue or purple) never share one.
  static constexpr std::array<int, kTrayectoriasMaximas> kPatron{0, 1, 2, 3, 1, 3, 1, 0,
                                                                 2, 3, 0, 1, 3, 1, 3, 1};
  static const std::array<EstiloTrayectoria, kTrayectoriasMaximas> kEstilos = [] {
    std::array<EstiloTrayectoria, kTrayectoriasMaximas> e;
    for (int i = 0; i < kTrayectoriasMaximas; ++i) e[i] = {kColores[i % 8], kGuiones[kPatron[i]]};
    return e;
  }();
  const int i = ((k % kTrayectoriasMaximas) + kTrayectoriasMaximas) % kTrayectoriasMaximas;
  return kEstilos[i];
}

}  // namespace velindor
