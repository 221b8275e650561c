// The summary's regions, axis crossings and view: each criterion's samples
// by region in the map drawn, where its boundary crosses the axis, and the
// frame as a view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "analysis/cortes_eje.h"
#include "analysis/figura.h"
#include "analysis/geometria_superposicion.h"
#include "analysis/vistas.h"
#include "render/resumen_json.h"
#include "tests/analysis/escenarios.h"

namespace velindor {
namespace {

Figura Dibujar(const DatosCuerpos& d, const Criterio& c, bool denso) {
  ProgresoMudo progreso;
  OpcionesFigura op{1, denso};
  op.criterio = &c;
  return DibujarFigura(d, op, progreso);
}

// Every criterion, ring and dense map: one count a region, in the map's
// colours, adding up to the samples; in the dense map each region beyond
// the two bodies' holds as many pixels as the picture shows in its colour.
TEST(RegionesResumen, MuestrasPorRegionEnElMapaDibujado) {
  for (const Criterio* c : Criterios()) {
    for (const bool denso : {false, true}) {
      const Figura f = Dibujar(prueba::TierraLuna(), *c, denso);
      const nlohmann::json o =
          nlohmann::json::parse(ResumenJson(f, OpcionesFigura{1, denso}, nullptr, Tema::Oscuro));
      const auto& regiones = o.at("regiones");
      ASSERT_EQ(regiones.size(), c->regiones.size()) << c->nombre;
      std::int64_t suma = 0;
      for (std::size_t k = 0; k < regiones.size(); ++k) {
        EXPECT_EQ(regiones[k].at("clave"), std::string(c->regiones[k]));
        const std::string color = regiones[k].at("color");
        ASSERT_EQ(color.size(), 7u);
        EXPECT_EQ(std::stoul(color.substr(1), nullptr, 16), c->colores[k] & 0xFFFFFFu);
        suma += regiones[k].at("muestras").get<std::int64_t>();
      }
      EXPECT_EQ(suma, o.at("muestras").get<std::int64_t>()) << c->nombre << denso;
      EXPECT_EQ(regiones[0].at("muestras"), f.recuento.dominaMayor);
      EXPECT_EQ(regiones[1].at("muestras"), f.recuento.dominaMenor);
      if (!denso) continue;
      std::map<Color, std::int64_t> pixeles;
      const SuperficieRaster& s = f.superficie;
      for (std::size_t i = 0; i < static_cast<std::size_t>(s.AnchoPx()) * s.AltoPx(); ++i) {
        ++pixeles[s.Pixeles()[i] | 0xFF000000u];
      }
      for (std::size_t k = 2; k < c->colores.size(); ++k) {
        EXPECT_EQ(pixeles[c->colores[k]], regiones[k].at("muestras").get<std::int64_t>())
            << c->nombre << " " << c->regiones[k];
      }
    }
  }
  // The light theme's colours are those the page is drawn in.
  const Figura f = Dibujar(prueba::TierraLuna(), CriterioAceleracion(), false);
  const nlohmann::json o = nlohmann::json::parse(ResumenJson(f, OpcionesFigura{}, nullptr, Tema::Claro));
  Color claro = CriterioAceleracion().colores[0];
  RecolorearTema(&claro, 1, Tema::Claro);
  EXPECT_EQ(std::stoul(o.at("regiones")[0].at("color").get<std::string>().substr(1), nullptr, 16),
            claro & 0xFFFFFFu);
}

double Anterior(double x) { return std::nextafter(x, -std::numeric_limits<double>::infinity()); }

// Each crossing is a change of region by the rule itself between two
// neighbouring doubles, or a Lagrange point where the lobes touch; between
// two crossings the region holds; the acceleration's are the circle's.
TEST(CortesEje, CambiosDeRegionSobreElEje) {
  for (const DatosCuerpos& d : {prueba::TierraLuna(), prueba::SolTierra()}) {
    const FigurasAnaliticas fa = CalcularFiguras(d);
    const FigurasRoche fr = CalcularFigurasRoche(d, false);
    const std::vector<double> acel = CortesEje(d, CriterioAceleracion(), fa, fr);
    ASSERT_EQ(acel.size(), 2u);
    EXPECT_EQ(acel[0], std::min(*fa.frontera.cruceInterior, *fa.frontera.cruceExterior));
    EXPECT_EQ(acel[1], std::max(*fa.frontera.cruceInterior, *fa.frontera.cruceExterior));

    for (const Criterio* c : {&CriterioLaplace(), &CriterioRoche()}) {
      const auto regla = c->Preparar(d);
      auto region = [&](double x) { return regla->Punto(x, d.DistanciaCuerpos - x, 0); };
      const std::vector<double> cortes = CortesEje(d, *c, fa, fr);
      ASSERT_FALSE(cortes.empty()) << c->nombre;
      EXPECT_TRUE(std::is_sorted(cortes.begin(), cortes.end()));
      for (std::size_t i = 0; i < cortes.size(); ++i) {
        const double x = cortes[i];
        const bool lagrange = c == &CriterioRoche() && x == (*fr.lagrange)[0]->x;
        if (!lagrange) {
          EXPECT_NE(region(Anterior(x)), region(x)) << c->nombre << " " << x;
        }
        if (i + 1 < cortes.size()) {
          // Away from the ends, the region does not change in between.
          const double a = x + (cortes[i + 1] - x) * 0.01;
          const double b = x + (cortes[i + 1] - x) * 0.99;
          EXPECT_EQ(region(a), region(b)) << c->nombre << " " << a;
        }
      }
      EXPECT_EQ(region(cortes.front() - 1e-3 * d.DistanciaCuerpos),
                region(cortes.back() + 1e-3 * d.DistanciaCuerpos))
          << "lejos, la misma región a ambos lados: " << c->nombre;
    }
    // Laplace's exact sphere crosses the axis once each side of the minor body.
    const std::vector<double> laplace = CortesEje(d, CriterioLaplace(), fa, fr);
    ASSERT_EQ(laplace.size(), 2u);
    EXPECT_LT(laplace[0], d.DistanciaCuerpos);
    EXPECT_GT(laplace[1], d.DistanciaCuerpos);
    // The lobes touch at L1.
    const std::vector<double> roche = CortesEje(d, CriterioRoche(), fa, fr);
    EXPECT_NE(std::find(roche.begin(), roche.end(), (*fr.lagrange)[0]->x), roche.end());
  }
}

// The window's frame as a view: its size at escala 1, and its centre and
// metres per pixel as the overlays' frame places them.
TEST(VistaResumen, ElMarcoDeLaVentana) {
  for (const int escala : {1, 3}) {
    ProgresoMudo progreso;
    const Figura f = DibujarFigura(prueba::TierraLuna(), OpcionesFigura{escala, true}, progreso);
    const nlohmann::json o = nlohmann::json::parse(ResumenJson(f, OpcionesFigura{escala, true}));
    const auto& v = o.at("vista");
    EXPECT_EQ(v.at("ancho"), kAnchoAreaPx);
    EXPECT_EQ(v.at("alto"), kAltoAreaPx);
    const double k = f.superficie.AnchoInterior() / f.datos.AnchoTotal;
    const MarcoPixeles m = MarcoDeLaEjecucion(f.superficie, f.datos, k);
    const double mpp = v.at("mpp");
    EXPECT_DOUBLE_EQ(mpp, escala / m.pixelesPorMetro);
    EXPECT_NEAR(m.X(v.at("x").get<double>()), f.superficie.AnchoPx() / 2.0, 1e-9);
    EXPECT_NEAR(m.centroY - v.at("y").get<double>() * m.pixelesPorMetro,
                f.superficie.AltoPx() / 2.0, 1e-9);
  }
}

}  // namespace
}  // namespace velindor
