// The explore view drawn by blocks is the view drawn pixel by pixel, byte for
// byte: every criterion, over views chosen where a block decided wrongly
// would show (boundaries seen at great zoom, bodies' centres and discs in the
// view, sub-pixel bodies, scales at the ends of the double range) and over a
// sweep of random pairs and views.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "analysis/cota.h"
#include "analysis/criterio.h"
#include "analysis/encuadre.h"
#include "analysis/jacobi.h"
#include "analysis/mapa_vista.h"
#include "escenarios.h"
#include "scenario/fallo.h"

namespace velindor {
namespace {

struct CriterioNombrado {
  std::string nombre;
  Criterio criterio;
};

std::vector<CriterioNombrado> TodosLosCriterios() {
  auto jacobi = [](ConstanteJacobi c) { return CriterioJacobi().Con({c}); };
  return {
      {"aceleracion", CriterioAceleracion()},
      {"laplace", CriterioLaplace()},
      {"roche", CriterioRoche()},
      {"jacobi L1", jacobi({1, 0})},
      {"jacobi L2", jacobi({2, 0})},
      {"jacobi L3", jacobi({3, 0})},
      {"jacobi L4", jacobi({4, 0})},
      {"jacobi 3.05", jacobi({0, 3.05})},
      {"jacobi 2.5", jacobi({0, 2.5})},  // below C(L5) of any pair: nothing forbidden
      {"jacobi 40", jacobi({0, 40})},    // small ovals about both centres
  };
}

// Both drawings of rows [desde, hasta) of the view; false when the scenario
// does not admit the criterion.
bool Iguales(const DatosCuerpos& d, const Vista& v, const Criterio& criterio, int desde, int hasta,
             std::string* diferencia) {
  const std::size_t bytes = static_cast<std::size_t>(v.ancho) * (hasta - desde) * 4;
  std::vector<std::uint8_t> bloques(bytes, 7);
  std::vector<std::uint8_t> pixeles(bytes, 9);
  try {
    DibujarMapaVistaEn(d, v, desde, hasta, bloques.data(), criterio, true);
  } catch (const FalloEjecucion&) {
    return true;
  }
  DibujarMapaVistaEn(d, v, desde, hasta, pixeles.data(), criterio, false);
  for (std::size_t i = 0; i < bytes; ++i) {
    if (bloques[i] != pixeles[i]) {
      const std::size_t p = i / 4;
      *diferencia = "pixel (" + std::to_string(p % v.ancho) + ", " +
                    std::to_string(desde + p / v.ancho) + ")";
      return false;
    }
  }
  return true;
}

struct CasoVista {
  const char* nombre;
  DatosCuerpos datos;
  // The view's centre and scale from the pair: the default frame when null.
  Vista (*vista)(const DatosCuerpos& d, const Criterio& c);
};

constexpr int kAncho = 150;  // columns past the last whole block, too
constexpr int kAlto = 70;

Vista Completa(const DatosCuerpos& d, const Criterio&) {
  return {kAncho, kAlto, d.DistanciaCuerpos / 2, 0, std::fabs(d.DistanciaCuerpos) * 3 / kAncho};
}

Vista AlMenor(const DatosCuerpos& d, const Criterio& c) {
  const std::optional<Encuadre> e = EncuadreMenor(d, c, kAncho, kAlto);
  if (!e) return Completa(d, c);
  return {kAncho, kAlto, e->xCentro, e->yCentro, e->metrosPorPixel};
}

// L1's neck: the point between the bodies, a million times closer than the
// default frame.
Vista CuelloL1(const DatosCuerpos& d, const Criterio&) {
  const std::optional<ModeloJacobi> m = PrepararModeloJacobi(d);
  const double x = d.DistanciaCuerpos * (1 + m->xiL1);
  return {kAncho, kAlto, x, 0, std::fabs(d.DistanciaCuerpos) * 3 / kAncho * 1e-6};
}

Vista L1Cerca(const DatosCuerpos& d, const Criterio&) {
  const std::optional<ModeloJacobi> m = PrepararModeloJacobi(d);
  const double x = d.DistanciaCuerpos * (1 + m->xiL1);
  return {kAncho, kAlto, x, 3e3, std::fabs(d.DistanciaCuerpos) * 3 / kAncho * 1e-3};
}

Vista Menor4000km(const DatosCuerpos& d, const Criterio&) {
  return {kAncho, kAlto, d.DistanciaCuerpos, 0, 4e6};
}

Vista MillonVecesMas(const DatosCuerpos& d, const Criterio& c) {
  Vista v = Completa(d, c);
  v.metrosPorPixel *= 1e-6;
  return v;
}

// The minor body's centre between pixels, its disc some ten pixels across.
Vista CentroMenor(const DatosCuerpos& d, const Criterio&) {
  return {kAncho, kAlto, d.DistanciaCuerpos, 0, d.RadioMenor / 5};
}

// The major body's centre on a pixel's centre, its disc wider than the view.
Vista CentroMayor(const DatosCuerpos& d, const Criterio&) {
  return {kAncho + 1, kAlto + 1, 0, 0, d.RadioMayor / 40};
}

Vista SubPixel(const DatosCuerpos& d, const Criterio&) {
  return {kAncho, kAlto, 0, 0, std::fabs(d.DistanciaCuerpos) * 1e3};
}

Vista Enorme(const DatosCuerpos& d, const Criterio&) {
  return {kAncho, kAlto, d.DistanciaCuerpos / 2, 0, 1e150};
}

Vista Desbordada(const DatosCuerpos& d, const Criterio&) {
  return {kAncho, kAlto, d.DistanciaCuerpos / 2, 0, 1e300};
}

Vista Diminuta(const DatosCuerpos& d, const Criterio&) {
  return {kAncho, kAlto, d.DistanciaCuerpos * 0.3, 1, 1e-300};
}

// A pixel's centre on each body's centre, where the rules fall back on the
// nearer body, and blocks all about it.
Vista EnCentroMayor(const DatosCuerpos& d, const Criterio&) {
  return {kAncho + 1, kAlto + 1, 0, 0, std::fabs(d.DistanciaCuerpos) * 1e-3};
}

Vista EnCentroMenor(const DatosCuerpos& d, const Criterio&) {
  return {kAncho + 1, kAlto + 1, d.DistanciaCuerpos, 0, std::fabs(d.DistanciaCuerpos) * 1e-9};
}

// A boundary seen at a scale where it crosses the view between blocks: the
// major body's surface.
Vista BordeMayor(const DatosCuerpos& d, const Criterio&) {
  return {kAncho, kAlto, d.RadioMayor, 0, d.RadioMayor * 1e-6};
}

TEST(MapaBloques, CadaCriterioEnLasVistasDeLaTablaEsElMapaPixelAPixel) {
  const DatosCuerpos tl = prueba::TierraLuna();
  const DatosCuerpos st = prueba::SolTierra();
  const DatosCuerpos sj = prueba::SolJupiter();
  const DatosCuerpos invertido = prueba::Par(6e23, 9e24, 4e8, 3e6, 7e6);  // m >= M
  const DatosCuerpos iguales = prueba::Par(5e24, 5e24, 2e8, 6e6, 6e6);
  const DatosCuerpos negativa = prueba::Par(5.98e24, 7.37e22, -384400000, 6378000, 1740000);
  const DatosCuerpos sinRadios = prueba::Par(5.98e24, 7.37e22, 384400000, 0, 0);
  const CasoVista casos[] = {
      {"tierra-luna, completa", tl, Completa},
      {"tierra-luna, al menor", tl, AlMenor},
      {"tierra-luna, cuello L1 x1e6", tl, CuelloL1},
      {"tierra-luna, junto a L1 x1e3", tl, L1Cerca},
      {"tierra-luna, 1e6 veces mas cerca", tl, MillonVecesMas},
      {"tierra-luna, centro del menor", tl, CentroMenor},
      {"tierra-luna, centro del mayor", tl, CentroMayor},
      {"tierra-luna, borde del mayor", tl, BordeMayor},
      {"tierra-luna, cuerpos subpixel", tl, SubPixel},
      {"tierra-luna, escala enorme", tl, Enorme},
      {"tierra-luna, escala que desborda", tl, Desbordada},
      {"tierra-luna, escala diminuta", tl, Diminuta},
      {"sol-tierra, completa", st, Completa},
      {"sol-tierra, tierra a 4000 km el pixel", st, Menor4000km},
      {"sol-tierra, al menor", st, AlMenor},
      {"sol-tierra, cuello L1 x1e6", st, CuelloL1},
      {"sol-jupiter, completa", sj, Completa},
      {"sol-jupiter, al menor", sj, AlMenor},
      {"sol-jupiter, centro del menor", sj, CentroMenor},
      {"m >= M, completa", invertido, Completa},
      {"m >= M, al menor", invertido, AlMenor},
      {"m >= M, cuello L1 x1e6", invertido, CuelloL1},
      {"masas iguales, completa", iguales, Completa},
      {"masas iguales, cuello L1 x1e6", iguales, CuelloL1},
      {"distancia negativa, completa", negativa, Completa},
      {"distancia negativa, al menor", negativa, AlMenor},
      {"sin radios, en el centro del mayor", sinRadios, EnCentroMayor},
      {"sin radios, en el centro del menor", sinRadios, EnCentroMenor},
      {"sin radios, completa", sinRadios, Completa},
  };
  for (const CasoVista& caso : casos) {
    for (const CriterioNombrado& c : TodosLosCriterios()) {
      const Vista v = caso.vista(caso.datos, c.criterio);
      std::string diferencia;
      EXPECT_TRUE(Iguales(caso.datos, v, c.criterio, 0, v.alto, &diferencia))
          << caso.nombre << ", " << c.nombre << ": " << diferencia;
      // A band of rows that starts and ends inside a strip of blocks.
      EXPECT_TRUE(Iguales(caso.datos, v, c.criterio, 5, 43, &diferencia))
          << caso.nombre << ", " << c.nombre << ", filas 5-43: " << diferencia;
    }
  }
}

// Random pairs (masses 1e18 to 1e32 kg in either order, distances 1e5 to
// 1e13 m of either sign, radii up to the distance) and views from a hundred
// times the pair's size down to 1e-14 of it, where neighbouring pixels part
// in the last bits of their positions, about the bodies, the collinear
// points and elsewhere.
TEST(MapaBloques, VistasAlAzarSonElMapaPixelAPixel) {
  std::mt19937_64 azar(20261214);
  auto uniforme = [&](double a, double b) {
    return std::uniform_real_distribution<double>(a, b)(azar);
  };
  const std::vector<CriterioNombrado> criterios = TodosLosCriterios();
  for (int i = 0; i < 300; ++i) {
    const double distancia = std::pow(10, uniforme(5, 13)) * (uniforme(0, 1) < 0.1 ? -1 : 1);
    const double masaMayor = std::pow(10, uniforme(18, 32));
    const double masaMenor = masaMayor * std::pow(10, uniforme(-12, 1));
    const double a = std::fabs(distancia);
    const DatosCuerpos d = prueba::Par(masaMayor, masaMenor, distancia, a * std::pow(10, uniforme(-6, -0.5)),
                               a * std::pow(10, uniforme(-7, -0.7)));
    double xCentro = distancia * uniforme(-2, 3);
    const double cerca = uniforme(0, 1);
    if (cerca < 0.25) {
      xCentro = distancia;
    } else if (cerca < 0.5) {
      if (const std::optional<ModeloJacobi> m = PrepararModeloJacobi(d)) {
        xCentro = distancia * (1 + (uniforme(0, 1) < 0.5 ? m->xiL1 : m->xiL2));
      }
    }
    const double mpp = a * std::pow(10, uniforme(-14, 2)) / 48;
    const Vista v{48 + static_cast<int>(uniforme(0, 40)), 17 + static_cast<int>(uniforme(0, 20)),
                  xCentro, a * uniforme(-0.5, 0.5) * (uniforme(0, 1) < 0.5 ? 0 : 1), mpp};
    const CriterioNombrado& c = criterios[i % criterios.size()];
    std::string diferencia;
    EXPECT_TRUE(Iguales(d, v, c.criterio, 0, v.alto, &diferencia))
        << "caso " << i << ", " << c.nombre << ": " << diferencia << " (M " << masaMayor << ", m "
        << masaMenor << ", d " << distancia << ", vista " << v.xCentro << ", " << v.yCentro
        << ", " << v.metrosPorPixel << ")";
  }
}

// The blocks do decide: over the default frame of the Earth and the Moon
// most blocks of 8 x 8 pixels get an answer from every rule, and it is the
// region of each of their corners; a block about a centre gets none.
TEST(MapaBloques, LasReglasDecidenLosBloquesLejosDeLasFronteras) {
  const DatosCuerpos d = prueba::TierraLuna();
  const int ancho = 1024;
  const int alto = 512;
  const double mpp = d.DistanciaCuerpos * 3 / ancho;
  auto x = [&](int c) { return d.DistanciaCuerpos / 2 + (c + 0.5 - ancho / 2.0) * mpp; };
  auto y = [&](int f) { return (f + 0.5 - alto / 2.0) * mpp; };
  for (const CriterioNombrado& c : TodosLosCriterios()) {
    const std::unique_ptr<ReglaCriterio> regla = c.criterio.Preparar(d);
    int decididos = 0;
    int bloques = 0;
    for (int f = 0; f < alto; f += 8) {
      for (int col = 0; col < ancho; col += 8) {
        ++bloques;
        const double x0 = x(col), x1 = x(col + 7);
        const double y0 = y(f), y1 = y(f + 7);
        const double dx0 = d.DistanciaCuerpos - x0, dx1 = d.DistanciaCuerpos - x1;
        const std::optional<std::uint8_t> r = regla->Bloque(x0, x1, dx0, dx1, y0, y1);
        if (!r) continue;
        ++decididos;
        for (const auto& [px, pdx] : {std::pair{x0, dx0}, std::pair{x1, dx1}}) {
          for (const double py : {y0, y1}) EXPECT_EQ(regla->Punto(px, pdx, py), *r) << c.nombre;
        }
      }
    }
    EXPECT_GT(decididos, bloques / 2) << c.nombre;
    // About the minor body's centre, and a block with the bounds in either order.
    const double dd = d.DistanciaCuerpos;
    EXPECT_FALSE(regla->Bloque(dd - 1e5, dd + 1e5, 1e5, -1e5, -1e5, 1e5)) << c.nombre;
    EXPECT_EQ(regla->Bloque(x(40), x(0), dd - x(40), dd - x(0), y(7), y(0)),
              regla->Bloque(x(0), x(40), dd - x(0), dd - x(40), y(0), y(7)))
        << c.nombre;
  }
}

// The roche rule's psi over a box, with el = xh - 1 but for a rounding:
// the bound along the axis holds every point's value (worked out in long
// double) and, where the pulls balance about L1 and L2, is far narrower than
// the one that takes the two centres' derivatives apart; elsewhere no wider.
TEST(MapaBloques, LaCotaALoLargoDelEjeContieneElPotencialYEsMasEstrechaJuntoAL1YL2) {
  const double nu = 7.37e22 / (5.98e24 + 7.37e22);
  const double a = -(1 - nu);
  const double b = -nu;
  auto g = [&](long double u, long double v, long double y) {
    return a / std::sqrt(u * u + y * y) + b / std::sqrt(v * v + y * y) +
           -0.5L * ((u - nu) * (u - nu) + y * y);
  };
  struct Caja {
    const char* nombre;
    double u, y, lado;
    double razonMaxima;  // the new width over the old at most
  };
  const Caja cajas[] = {
      {"L1", 0.849, 0.0, 0.01, 0.2},
      {"L1, fuera del eje", 0.849, 0.03, 0.01, 0.5},
      {"L2", 1.168, 0.0, 0.01, 0.2},
      {"L3", -1.005, 0.01, 0.02, 1.0},
      {"lejos", 0.3, 0.5, 0.05, 1.0},
      {"junto al menor", 1.02, 0.01, 0.005, 1.0},
  };
  for (const Caja& c : cajas) {
    const cota::Cota u = cota::Exacta(c.u - c.lado, c.u + c.lado);
    const cota::Cota y = cota::Exacta(c.y - c.lado / 2, c.y + c.lado / 2);
    // The roundings' offset, and one far wider, which the bound must carry
    // as well; v's range holds every point's.
    for (const double e : {1e-15, 1e-5}) {
      const cota::Cota v = cota::Exacta(c.u - c.lado - 1 - e, c.u + c.lado - 1 + e);
      const cota::Cota aparte = cota::DosCentros(a, b, -0.5, nu, u, v, y);
      const cota::Cota w = cota::Exacta(-1 - e, -1 + e);
      const cota::Cota eje = cota::DosCentrosEnEje(a, b, -0.5, nu, u, v, w, y);
      ASSERT_TRUE(eje.valida && aparte.valida) << c.nombre;
      if (e < 1e-12) {
        EXPECT_LE(eje.hi - eje.lo, c.razonMaxima * (aparte.hi - aparte.lo)) << c.nombre;
      }
      const double tolerancia = 1e-12 * eje.mag;
      for (int i = 0; i <= 8; ++i) {
        for (int j = 0; j <= 8; ++j) {
          for (const double dw : {-e, 0.0, e}) {
            const long double pu = u.lo + (u.hi - u.lo) * i / 8.0L;
            const long double py = y.lo + (y.hi - y.lo) * j / 8.0L;
            const long double valor = g(pu, pu - 1 + dw, py);
            EXPECT_GE(valor, eje.lo - tolerancia) << c.nombre << " " << e << " " << i << " " << j;
            EXPECT_LE(valor, eje.hi + tolerancia) << c.nombre << " " << e << " " << i << " " << j;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace velindor
