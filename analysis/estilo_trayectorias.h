#pragma once

#include <vector>

#include "plot/color.h"

namespace velindor {

// A figure draws at most this many paths.
inline constexpr int kTrayectoriasMaximas = 16;

// How path number `k` (from 0) is drawn: its colour and its dash pattern
// (lengths in line widths, dash then gap; none for a solid line). Eight
// colours (Okabe and Ito's, white for their black) and four patterns: no two
// of the first sixteen paths share both, the first four each have a pattern
// of their own, and two paths of one pattern stay at least 20 ΔE apart for
// normal vision and for protanopia, deuteranopia and tritanopia.
struct EstiloTrayectoria {
  Color color;
  std::vector<double> guiones;
};
const EstiloTrayectoria& EstiloDeTrayectoria(int k);

}  // namespace velindor
