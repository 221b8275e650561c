#include "analysis/superficie_contadora.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "plot/color.h"
#include "plot/superficie_raster.h"

namespace velindor {
namespace {

constexpr Color kRegionA = Rgb(10, 20, 30);
constexpr Color kRegionB = Rgb(40, 50, 60);

// A batch counts as its points one by one would: the dominance colours, each
// of a criterion's other regions, and nothing for colours of neither (the
// axes), whether a batch holds only dominance colours or a mix; and the
// batch still reaches the surface beneath.
TEST(SuperficieContadora, UnLoteCuentaComoSusPuntosUnoAUno) {
  const std::array<Color, 2> otras = {kRegionA, kRegionB};
  const Color ciclo[] = {colores::kDominaMayor, colores::kDominaMenor, kRegionA,
                         colores::kEjes,        kRegionB,             colores::kDominaMayor};
  for (const std::size_t variedad : {std::size_t{2}, std::size_t{6}}) {
    std::vector<SuperficieDibujo::PuntoColor> puntos;
    for (int i = 0; i < 1000; ++i) {
      puntos.push_back({static_cast<float>(i % 40), static_cast<float>(i / 40), ciclo[(i * 7) % variedad]});
    }
    SuperficieRaster rLote(40, 25, 1);
    SuperficieRaster rUno(40, 25, 1);
    SuperficieContadora lote(rLote, otras);
    SuperficieContadora uno(rUno, otras);
    lote.Puntos(puntos);
    for (const auto& p : puntos) uno.Punto(p.x, p.y, p.color);
    EXPECT_EQ(lote.DominaMayor(), uno.DominaMayor()) << variedad;
    EXPECT_EQ(lote.DominaMenor(), uno.DominaMenor()) << variedad;
    EXPECT_EQ(lote.Otras(), uno.Otras()) << variedad;
    EXPECT_EQ(lote.PorOtra(), uno.PorOtra()) << variedad;
    EXPECT_GT(lote.DominaMenor(), 0);
    EXPECT_EQ(lote.Otras() > 0, variedad > 2);
    for (int f = 0; f < 25; ++f) {
      for (int c = 0; c < 40; ++c) ASSERT_EQ(rLote.Pixel(c, f), rUno.Pixel(c, f)) << c << "," << f;
    }
  }
}

}  // namespace
}  // namespace velindor
