/*
 * Checks two length helpers: TextoKilometros writes metres as kilometres, with digits in groups of
 * three and three significant figures below 100 km; LongitudRedonda gives the largest 1, 2 or 5
 * times a power of ten not above its input, and 0 for zero or negative input.
 */
#include "analysis/geometria_superposicion.h"

#include <gtest/gtest.h>

namespace velindor {
namespace {

TEST(TextoKilometros, GruposDeTresCifrasYTresCifrasSignificativasPorDebajoDe100) {
  struct Caso {
    double metros;
    const char* texto;
  };
  // For example, 66235.4 m is 66.2354 km, which keeps three figures as 66.2.
  for (const Caso& c :
       {Caso{345989809.6, "345 990 km"}, Caso{1e8, "100 000 km"},
        Caso{1.4969e12, "1 496 900 000 km"}, Caso{100e3, "100 km"}, Caso{66235.4, "66.2 km"},
        Caso{500, "0.5 km"}, Caso{0, "0 km"}, Caso{-2.5e6, "-2 500 km"}}) {
    EXPECT_EQ(TextoKilometros(c.metros), c.texto) << c.metros;
  }
}

TEST(LongitudRedonda, UnoDosOCincoPorUnaPotenciaDeDiez) {
  struct Caso {
    double metros;
    double redonda;
  };
  // 9.99e8 gives 5e8, not 1e9, because the result never goes above its input.
  for (const Caso& c : {Caso{1.3e8, 1e8}, Caso{2.2e8, 2e8}, Caso{9.99e8, 5e8}, Caso{1e8, 1e8},
                        Caso{1000, 1000}, Caso{0.3, 0.2}, Caso{0, 0}, Caso{-5, 0}}) {
    EXPECT_DOUBLE_EQ(LongitudRedonda(c.metros), c.redonda) << c.metros;
  }
}

}  // namespace
}  // namespace velindor
