// The ring map on paper: sparse dots on white averaged to white (ΔE 1.6
// from the page for the Moon's region), so the minor body's region vanished
// in print. Dots grown to three times their side give each region a tone of
// its own, measured as a reader's eye or a printer averages it: the mean
// colour over the region, at every escala a figure prints at.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "analysis/figura.h"
#include "analysis/rotulos.h"
#include "render/superposicion.h"
#include "tests/analysis/escenarios.h"

namespace velindor {
namespace {

// CIELAB (D65) of an sRGB colour given as mean linear components.
std::array<double, 3> Lab(const std::array<double, 3>& lineal) {
  const double x = (0.4124564 * lineal[0] + 0.3575761 * lineal[1] + 0.1804375 * lineal[2]) / 0.95047;
  const double y = 0.2126729 * lineal[0] + 0.7151522 * lineal[1] + 0.0721750 * lineal[2];
  const double z = (0.0193339 * lineal[0] + 0.1191920 * lineal[1] + 0.9503041 * lineal[2]) / 1.08883;
  auto f = [](double t) {
    constexpr double d = 6.0 / 29;
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Lineal(Color c, int desplazamiento) {
  const double v = ((c >> desplazamiento) & 0xFF) / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

TEST(MapaPapel, LaRegionDelMenorSeLeeSobreElPapel) {
  const DatosCuerpos datos = prueba::TierraLuna();
  const FigurasAnaliticas fa = CalcularFiguras(datos);
  ASSERT_TRUE(fa.frontera.centro && fa.frontera.radio);
  const Color papel = ColoresDe(Tema::Claro).pagina;
  for (const int escala : {1, 2, 4}) {
    SCOPED_TRACE(escala);
    ProgresoMudo progreso;
    const Figura f = DibujarFigura(datos, OpcionesFigura{escala, false}, progreso);
    const std::vector<std::uint32_t> px = MapaEnElTema(f, Tema::Claro);
    const SuperficieRaster& s = f.superficie;
    const MarcoPixeles m =
        MarcoDeLaEjecucion(s, f.datos, static_cast<double>(s.AnchoInterior()) / f.datos.AnchoTotal);
    const double ppm = std::fabs(m.pixelesPorMetro);
    // The pixels well inside the boundary circle and outside the Moon's
    // disk: the minor body's region. Their mean, in linear light.
    std::array<double, 3> suma{};
    long n = 0;
    for (int y = 0; y < s.AltoPx(); ++y) {
      for (int x = 0; x < s.AnchoPx(); ++x) {
        const double r = std::hypot(x + 0.5 - m.X(*fa.frontera.centro), y + 0.5 - m.centroY);
        const double rl = std::hypot(x + 0.5 - m.X(datos.DistanciaCuerpos), y + 0.5 - m.centroY);
        if (r > 0.8 * *fa.frontera.radio * ppm || rl < datos.RadioMenor * ppm + 2 * escala) continue;
        const Color c = px[static_cast<std::size_t>(y) * s.AnchoPx() + x];
        suma[0] += Lineal(c, 16);
        suma[1] += Lineal(c, 8);
        suma[2] += Lineal(c, 0);
        ++n;
      }
    }
    ASSERT_GT(n, 100);
    const std::array<double, 3> media = Lab({suma[0] / n, suma[1] / n, suma[2] / n});
    const std::array<double, 3> blanco = Lab({Lineal(papel, 16), Lineal(papel, 8), Lineal(papel, 0)});
    const double delta =
        std::hypot(media[0] - blanco[0], media[1] - blanco[1], media[2] - blanco[2]);
      EXPECT_GE(delta, 10) << "ΔE de la media al papel";
  }
}

}  // namespace
}  // namespace velindor
