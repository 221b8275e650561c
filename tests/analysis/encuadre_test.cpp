#include "analysis/encuadre.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "analysis/criterio.h"
#include "analysis/figuras_analiticas.h"
#include "escenarios.h"

namespace velindor {
namespace {

constexpr int kAncho = 800;
constexpr int kAlto = 500;

// Whether (x, y) in metres is in the view of a kAncho × kAlto picture.
bool EnVista(const Encuadre& e, double x, double y) {
  return std::fabs(x - e.xCentro) <= e.metrosPorPixel * kAncho / 2 &&
         std::fabs(y - e.yCentro) <= e.metrosPorPixel * kAlto / 2;
}

// The minor body's region by each criterion is all in the view and fills a
// good part of it: the view is neither cut short nor far out.
TEST(EncuadreMenor, EnmarcaLaRegionDelMenorPorCadaCriterio) {
  const DatosCuerpos datos = prueba::TierraLuna();
  const double d = datos.DistanciaCuerpos;
  for (const Criterio* c : Criterios()) {
    SCOPED_TRACE(std::string(c->nombre));
    const std::optional<Encuadre> e = EncuadreMenor(datos, *c, kAncho, kAlto);
    ASSERT_TRUE(e);
    double x0 = d;
    double x1 = d;
    if (c == &CriterioAceleracion()) {
      const Frontera f = CalcularFiguras(datos).frontera;
      x0 = *f.centro - *f.radio;
      x1 = *f.centro + *f.radio;
    } else {
      for (const Curva& curva : c->Preparar(datos)->Frontera()) {
        // The minor body's curves: their mean point nearer it than the major body.
        double mx = 0;
        double my = 0;
        for (const PuntoPlano& p : curva) {
          mx += p.x / static_cast<double>(curva.size());
          my += p.y / static_cast<double>(curva.size());
        }
        if (std::hypot(mx - d, my) > std::hypot(mx, my)) continue;
        for (const PuntoPlano& p : curva) {
          EXPECT_TRUE(EnVista(*e, p.x, p.y)) << p.x << ", " << p.y;
          x0 = std::min(x0, p.x);
          x1 = std::max(x1, p.x);
        }
      }
    }
    EXPECT_TRUE(EnVista(*e, x0, 0));
    EXPECT_TRUE(EnVista(*e, x1, 0));
    EXPECT_TRUE(EnVista(*e, d, 0));
    EXPECT_GT(x1 - x0, 0.5 * e->metrosPorPixel * kAlto);
  }
}

// Sun and Earth by the pull: the Earth's circle is smaller than the Moon's
// orbit, which the view still shows: the paradox in one view.
TEST(EncuadreMenor, SolTierraMuestraLaOrbitaDeLaLuna) {
  const DatosCuerpos datos = prueba::SolTierra();
  const std::optional<Encuadre> e = EncuadreMenor(datos, CriterioAceleracion(), kAncho, kAlto);
  ASSERT_TRUE(e);
  const Frontera f = CalcularFiguras(datos).frontera;
  EXPECT_LT(*f.radio, 384400000.0);
  const double d = datos.DistanciaCuerpos;
  for (const auto& [x, y] : {std::pair{d - 384400000.0, 0.0}, {d + 384400000.0, 0.0}, {d, 384400000.0}, {d, -384400000.0}}) {
    EXPECT_TRUE(EnVista(*e, x, y)) << x << ", " << y;
  }
}

// Without a region to frame, the minor body six radii across; nothing for
// a picture of no size or a distance that is not finite.
TEST(EncuadreMenor, SinRegionElCuerpoYSinTamanoNada) {
  DatosCuerpos sinMasa = prueba::TierraLuna();
  sinMasa.MasaMenor = 0;
  const std::optional<Encuadre> e = EncuadreMenor(sinMasa, CriterioRoche(), kAncho, kAlto);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->xCentro, sinMasa.DistanciaCuerpos);
  EXPECT_EQ(e->yCentro, 0);
  EXPECT_EQ(e->metrosPorPixel, sinMasa.RadioMenor * 6 / kAlto);
  EXPECT_FALSE(EncuadreMenor(prueba::TierraLuna(), CriterioLaplace(), 0, kAlto));
  DatosCuerpos lejos = prueba::TierraLuna();
  lejos.DistanciaCuerpos = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(EncuadreMenor(lejos, CriterioAceleracion(), kAncho, kAlto));
  DatosCuerpos sinRadio = sinMasa;
  sinRadio.RadioMenor = 0;
  EXPECT_FALSE(EncuadreMenor(sinRadio, CriterioRoche(), kAncho, kAlto));
}

}  // namespace
}  // namespace velindor
