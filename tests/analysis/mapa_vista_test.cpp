#include "analysis/mapa_vista.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "analysis/figura.h"
#include "analysis/figuras_analiticas.h"
#include "analysis/mapa_denso.h"
#include "escenarios.h"
#include "plot/color.h"
#include "plot/ejecucion.h"

namespace velindor {
namespace {

std::vector<std::uint8_t> Mapa(const DatosCuerpos& d, const Vista& v, int desde, int hasta) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(v.ancho) * (hasta - desde) * 4);
  DibujarMapaVista(d, v, desde, hasta, rgba.data());
  return rgba;
}

Color ColorEn(const std::vector<std::uint8_t>& rgba, int ancho, int c, int f) {
  const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(f) * ancho + c) * 4;
  EXPECT_EQ(p[3], 255);
  return Rgb(p[0], p[1], p[2]);
}

double X(const Vista& v, int c) { return v.xCentro + (c + 0.5 - v.ancho / 2.0) * v.metrosPorPixel; }
double Y(const Vista& v, int f) { return v.yCentro + (f + 0.5 - v.alto / 2.0) * v.metrosPorPixel; }

// At the run's own frame the view is the dense map of velindor-render: the
// same pixel centres, up to the last bit of their positions, so the same
// colours except where the two pulls are equal to that precision.
TEST(MapaVista, EnElMarcoDeLaEjecucionEsElMapaDenso) {
  for (const DatosCuerpos& entrada : {prueba::TierraLuna(), prueba::SolJupiter()}) {
    DatosCuerpos d = entrada;
    SuperficieRaster s = SuperficieParaEscala(1);
    ProgresoMudo progreso;
    Ejecucion e(d, s, progreso);
    e.CalcularAnchoTotal();
    e.EstablecerEscala();
    DibujarMapaDenso(d, e.FactorEscala(), s, progreso);

    const double mpp = d.AnchoTotal / s.AnchoPx();
    const Vista v{s.AnchoPx(), s.AltoPx(), s.AnchoPx() / 2.0 * mpp - (d.AnchoTotal / 6 + d.RadioMayor),
                  0.0, mpp};
    const std::vector<std::uint8_t> vista = Mapa(d, v, 0, v.alto);
    int iguales = 0;
    for (int f = 0; f < v.alto; ++f) {
      for (int c = 0; c < v.ancho; ++c) {
        const LecturaPunto l = LeerPunto(d, X(v, c), Y(v, f));
        if (l.d1 < d.RadioMayor || l.d2 < d.RadioMenor) continue;  // the disks cover them
        if (s.Pixel(c, f) == ColorEn(vista, v.ancho, c, f)) {
          ++iguales;
        } else {
          EXPECT_NEAR(l.razon, 1.0, 1e-12) << c << ", " << f;
        }
      }
    }
    EXPECT_GT(iguales, v.ancho * v.alto * 9 / 10);
  }
}

// Each pixel is what the readout says of its centre; the bodies take their
// fills, the minor one on top.
TEST(MapaVista, CadaPixelEsLaLecturaDeSuCentro) {
  const DatosCuerpos d = prueba::TierraLuna();
  const Vista v{101, 61, 3.65e8, -2.0e6, 6e5};  // the Moon and the boundary about it
  const std::vector<std::uint8_t> rgba = Mapa(d, v, 0, v.alto);
  int menor = 0;
  int cuerpo = 0;
  for (int f = 0; f < v.alto; ++f) {
    for (int c = 0; c < v.ancho; ++c) {
      const LecturaPunto l = LeerPunto(d, X(v, c), Y(v, f));
      Color esperado = l.dominaMayor ? colores::kDominaMayor : colores::kDominaMenor;
      if (l.d2 < d.RadioMenor) esperado = colores::kRellenoMenor;
      EXPECT_EQ(ColorEn(rgba, v.ancho, c, f), esperado) << c << ", " << f;
      menor += esperado == colores::kDominaMenor;
      cuerpo += esperado == colores::kRellenoMenor;
    }
  }
  EXPECT_GT(menor, 100);
  EXPECT_GT(cuerpo, 0);

  // Any band of rows is the same band of the whole image.
  const std::vector<std::uint8_t> banda = Mapa(d, v, 20, 27);
  EXPECT_TRUE(std::equal(banda.begin(), banda.end(), rgba.begin() + 20 * v.ancho * 4));
  // Rows beyond the image are not drawn.
  std::vector<std::uint8_t> fuera(4, 7);
  DibujarMapaVista(d, v, v.alto, v.alto + 5, fuera.data());
  EXPECT_EQ(fuera, std::vector<std::uint8_t>(4, 7));
}

// Zoomed down to a metre a pixel about the analytic neutral point, the
// boundary crosses the axis within a pixel of it, and there the readout
// finds both pulls equal.
TEST(MapaVista, LaFronteraCruzaElEjeEnElPuntoNeutro) {
  const DatosCuerpos d = prueba::TierraLuna();
  const double neutro = *CalcularFiguras(d).puntoNeutro;
  const Vista v{200, 3, neutro, 0.0, 1.0};
  const std::vector<std::uint8_t> rgba = Mapa(d, v, 0, v.alto);
  int cambios = 0;
  for (int c = 1; c < v.ancho; ++c) {
    if (ColorEn(rgba, v.ancho, c, 1) != ColorEn(rgba, v.ancho, c - 1, 1)) {
      ++cambios;
      EXPECT_NEAR(X(v, c), neutro, 1.0);
    }
  }
  EXPECT_EQ(cambios, 1);
  EXPECT_EQ(ColorEn(rgba, v.ancho, 0, 1), colores::kDominaMayor);
  EXPECT_EQ(ColorEn(rgba, v.ancho, v.ancho - 1, 1), colores::kDominaMenor);

  const LecturaPunto l = LeerPunto(d, neutro, 0);
  EXPECT_NEAR(l.razon, 1.0, 1e-12);
  EXPECT_DOUBLE_EQ(l.d1, neutro);
  EXPECT_DOUBLE_EQ(l.d1 + l.d2, d.DistanciaCuerpos);
  EXPECT_NEAR(l.g1, 5.98e24 / (neutro * neutro) * 6.67e-11, 1e-15);
}

TEST(MapaVista, LecturaEnLaSuperficieDeLaTierra) {
  const DatosCuerpos d = prueba::TierraLuna();
  const LecturaPunto l = LeerPunto(d, 0, -6378000);  // above the centre, on screen
  EXPECT_EQ(l.d1, 6378000);
  EXPECT_NEAR(l.g1, 9.805, 1e-3);
  EXPECT_NEAR(l.d2, std::hypot(384400000.0, 6378000.0), 1e-6);
  EXPECT_TRUE(l.dominaMayor);
  EXPECT_GT(l.razon, 1e5);
}

// A pixel whose centre is a body's centre cannot be evaluated: with bodies of
// no size it takes the fill of the body whose centre it is; nothing throws.
TEST(MapaVista, UnCentroSinRadioTomaElRellenoDeSuCuerpo) {
  DatosCuerpos d = prueba::TierraLuna();
  d.RadioMayor = 0;
  d.RadioMenor = 0;
  const Vista sobreMayor{5, 5, 0.0, 0.0, 1.0};
  EXPECT_EQ(ColorEn(Mapa(d, sobreMayor, 0, 5), 5, 2, 2), colores::kRellenoMayor);
  const Vista sobreMenor{5, 5, d.DistanciaCuerpos, 0.0, 1.0};
  const std::vector<std::uint8_t> rgba = Mapa(d, sobreMenor, 0, 5);
  EXPECT_EQ(ColorEn(rgba, 5, 2, 2), colores::kRellenoMenor);
  EXPECT_EQ(ColorEn(rgba, 5, 1, 2), colores::kDominaMenor);

  const LecturaPunto l = LeerPunto(d, 0, 0);
  EXPECT_TRUE(std::isinf(l.g1));
  EXPECT_TRUE(l.dominaMayor);

  // A mass too large for its pull: the whole view is a fault, no throw.
  d.MasaMayor = 1e308;
  const Vista v{4, 2, 0.0, 0.0, 1e-3};
  EXPECT_EQ(ColorEn(Mapa(d, v, 0, 2), 4, 0, 0), colores::kRellenoMayor);
}

}  // namespace
}  // namespace velindor
