#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "analysis/criterio.h"
#include "analysis/figura.h"
#include "analysis/mapa_denso.h"
#include "analysis/mapa_vista.h"
#include "escenarios.h"
#include "plot/color.h"
#include "scenario/fallo.h"

namespace velindor {
namespace {

// The regions over the run's frame at 613N x 357N are the dense picture of
// --escala N, pixel for pixel wherever the disks do not cover it, and count
// as it counts; with no worker thread the same.
TEST(MapaRegiones, DelMarcoEsElMapaDensoDeLaFigura) {
  for (const DatosCuerpos& d : {prueba::TierraLuna(), prueba::SolTierra()}) {
    for (const Criterio* criterio : Criterios()) {
      for (int escala : {1, 2}) {
        OpcionesFigura opciones{escala, true};
        opciones.criterio = criterio;
        ProgresoMudo mudo;
        const Figura figura = DibujarFigura(d, opciones, mudo);
        const SuperficieRaster& s = figura.superficie;
        const MapaRegiones m = RegionesDelMarco(d, s.AnchoPx(), s.AltoPx(), *criterio);
        ASSERT_EQ(m.regiones.size(), static_cast<std::size_t>(s.AnchoPx()) * s.AltoPx());
        int comparados = 0;
        for (int f = 0; f < s.AltoPx(); ++f) {
          for (int c = 0; c < s.AnchoPx(); ++c) {
            const Color pixel = s.Pixel(c, f);
            if (pixel == colores::kRellenoMayor || pixel == colores::kRellenoMenor ||
                pixel == colores::kBordeMenor) {
              continue;
            }
            ++comparados;
            ASSERT_EQ(criterio->colores[m.regiones[static_cast<std::size_t>(f) * s.AnchoPx() + c]],
                      pixel)
                << criterio->nombre << " " << c << ", " << f;
          }
        }
        EXPECT_GT(comparados, s.AnchoPx() * s.AltoPx() * 9 / 10);
        EXPECT_EQ(m.recuento.pixeles, figura.recuento.muestras);
        EXPECT_EQ(m.recuento.dominaMayor, figura.recuento.dominaMayor);
        EXPECT_EQ(m.recuento.dominaMenor, figura.recuento.dominaMenor);
        EXPECT_LT(m.izquierda, 0);
        EXPECT_EQ(m.abajo, -m.arriba);
      }
    }
  }
  prueba::LimitarHilosMapaDenso(0);
  const DatosCuerpos d = prueba::TierraLuna();
  const MapaRegiones solo = RegionesDelMarco(d, 300, 200, CriterioRoche());
  prueba::LimitarHilosMapaDenso(-1);
  EXPECT_EQ(solo.regiones, RegionesDelMarco(d, 300, 200, CriterioRoche()).regiones);
}

// Each pixel of a view is its criterion's region at its centre, y up.
TEST(MapaRegiones, DeVistaEsLaReglaEnCadaCentro) {
  const DatosCuerpos d = prueba::TierraLuna();
  const double x0 = 3.3e8, y0 = 1e7, mpp = 3e5;
  const int ancho = 200, alto = 120;
  for (const Criterio* criterio : Criterios()) {
    const MapaRegiones m = RegionesDeVista(d, x0, y0, mpp, ancho, alto, *criterio);
    const auto regla = criterio->Preparar(d);
    for (int f = 0; f < alto; ++f) {
      const double y = y0 - (f + 0.5 - alto / 2.0) * mpp;
      for (int c = 0; c < ancho; ++c) {
        const double x = x0 + (c + 0.5 - ancho / 2.0) * mpp;
        const std::uint8_t esperada =
            criterio == &CriterioAceleracion()
                ? (LeerPunto(d, x, y).dominaMayor ? kRegionMayor : kRegionMenor)
                : regla->Punto(x, d.DistanciaCuerpos - x, y);
        ASSERT_EQ(m.regiones[static_cast<std::size_t>(f) * ancho + c], esperada)
            << criterio->nombre << " " << c << ", " << f;
      }
    }
    EXPECT_EQ(m.izquierda, x0 - 100 * mpp);
    EXPECT_EQ(m.arriba, y0 + 60 * mpp);
  }
}

// A view through the minor body's centre when it has no radius: the pull
// there has no value, and the map stops as the dense map does.
TEST(MapaRegiones, UnCentroSinRadioEsUnFallo) {
  DatosCuerpos d = prueba::TierraLuna();
  d.RadioMenor = 0;
  EXPECT_THROW(RegionesDeVista(d, d.DistanciaCuerpos, 0, 1000, 11, 11), FalloEjecucion);
  EXPECT_THROW(RegionesDeVista(d, 0, 0, 1, 0, 10), std::invalid_argument);
}

}  // namespace
}  // namespace velindor
