#pragma once

// The page's layout round the map.

#include "render/lamina.h"

namespace velindor::dibujo {

// Lays the page out: the type's size for the printed width, the margins the
// axes, title and legend need.
void Disponer(Lamina& l);

}  // namespace velindor::dibujo
