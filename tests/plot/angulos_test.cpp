#include "plot/angulos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <utility>

#include "plot/ejecucion.h"

namespace velindor {
namespace {

// The written table holds what the desktop's maths library gives for each
// sample angle, to the bit, so the desktop's pictures are those it drew
// before the table existed. Another library may differ in the last place of
// a few values, never by more.
TEST(Angulos, TablaIgualALaBibliotecaMatematica) {
  int distintos = 0;
  for (int i = 0; i < kMuestrasPorAnillo; ++i) {
    const double a = GradosARadianes(i);
    for (const auto& [tabla, calculado] : {std::pair{angulos::kCosenos[i], std::cos(a)},
                                           std::pair{angulos::kSenos[i], std::sin(a)}}) {
#if defined(__GLIBC__)
      EXPECT_EQ(tabla, calculado) << "t = " << i;
#else
      EXPECT_TRUE(tabla == calculado || std::nextafter(tabla, calculado) == calculado)
          << "t = " << i;
#endif
      distintos += tabla != calculado;
    }
  }
  if (distintos > 0) {
    std::printf("La biblioteca difiere de la tabla en %d de %d valores.\n", distintos,
                2 * kMuestrasPorAnillo);
  }
}

}  // namespace
}  // namespace velindor
