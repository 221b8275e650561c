#include "analysis/criterio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "analysis/mapa_vista.h"
#include "scenario/fallo.h"

namespace velindor {
namespace {

using Largo = long double;

DatosCuerpos Datos(double d, double M, double m) {
  DatosCuerpos datos;
  datos.DistanciaCuerpos = d;
  datos.MasaMayor = M;
  datos.MasaMenor = m;
  return datos;
}

// A grid of the plane in units of d (the major body at 0, the minor at 1),
// offset by a fraction of a pixel so that no pixel centre falls on a body's
// centre or on the axis.
struct Rejilla {
  int ancho = 341;
  int alto = 281;
  double x0 = -1.7;
  double y0 = -1.4;
  double paso = 0.01;
  double X(int c) const { return x0 + (c + 0.37) * paso; }
  double Y(int f) const { return y0 + (f + 0.41) * paso; }
};

// The criterion's regions over the grid, by the stretch the maps use, with
// the distance d in metres.
std::vector<std::uint8_t> Regiones(const ReglaCriterio& regla, const Rejilla& g, double d) {
  std::vector<double> xs(g.ancho), dxs(g.ancho);
  for (int c = 0; c < g.ancho; ++c) {
    xs[c] = g.X(c) * d;
    dxs[c] = d - xs[c];
  }
  std::vector<std::uint8_t> r(static_cast<std::size_t>(g.ancho) * g.alto);
  for (int f = 0; f < g.alto; ++f) regla.Tramo(xs.data(), dxs.data(), g.ancho, g.Y(f) * d,
                                                r.data() + static_cast<std::size_t>(f) * g.ancho);
  return r;
}

// The mass ratios m / M of the map tests: a small moon, the Earth-Moon
// ratio, comparable masses, equal ones, and a heavier minor body.
constexpr double kRazones[] = {1e-6, 0.0123, 0.3, 1, 4};

// ---- Laplace --------------------------------------------------------------

// Both ratios straight from their defining formulas in extended precision.
void RazonesDirectas(Largo x, Largo y, Largo q, Largo& menor, Largo& mayor) {
  const Largo r1 = std::sqrt(x * x + y * y);
  const Largo r2 = std::sqrt((x - 1) * (x - 1) + y * y);
  const Largo ax = 1 - x / (r1 * r1 * r1), ay = -y / (r1 * r1 * r1);
  menor = std::sqrt(ax * ax + ay * ay) * r2 * r2 / q;
  const Largo bx = (1 - x) / (r2 * r2 * r2) - 1, by = -y / (r2 * r2 * r2);
  mayor = q * std::sqrt(bx * bx + by * by) * r1 * r1;
}

TEST(CriterioLaplace, MapaComoLaFormulaDirecta) {
  const Rejilla g;
  for (const double q : kRazones) {
    for (const double d : {3.844e8, -2.0}) {
      SCOPED_TRACE(testing::Message() << "q = " << q << " d = " << d);
      const auto regla = CriterioLaplace().Preparar(Datos(d, 6e24, 6e24 * q));
      const std::vector<std::uint8_t> r = Regiones(*regla, g, d);
      int menores = 0;
      for (int f = 0; f < g.alto; ++f) {
        for (int c = 0; c < g.ancho; ++c) {
          Largo menor, mayor;
          RazonesDirectas(g.X(c), g.Y(f), q, menor, mayor);
          const std::uint8_t region = r[static_cast<std::size_t>(f) * g.ancho + c];
          menores += region == kRegionMenor;
          // Pixels within a part in 1e9 of the surface may go either way.
          if (std::fabs(menor - mayor) <= 1e-9L * std::max(menor, mayor)) continue;
          ASSERT_EQ(region, menor < mayor ? kRegionMenor : kRegionMayor) << c << ", " << f;
        }
      }
      if (q >= 1e-3) {
        EXPECT_GT(menores, 0);  // the smallest sphere is below a pixel
      }
    }
  }
}

// From roche_referencia.py laplace: the distance from the minor body (units
// of d) to the surface along a direction from the axis, at 60 digits.
struct BordeLaplace {
  double q;
  double grados;
  double s;
};
constexpr BordeLaplace kBordes[] = {
    {1e-12, 0, 0.000013797429871858738758},   {1e-12, 60, 0.000014986425350083834776},
    {1e-12, 90, 0.000015848931925705929571},  {1e-12, 180, 0.000013797163359256698497},
    {0.0123, 0, 0.16791857521113510139},      {0.0123, 60, 0.17236420956110087666},
    {0.0123, 90, 0.1736034246571829524},      {0.0123, 180, 0.134863181830577061},
};

// The surface is right to a part in 1e11 of its radius, however small the
// sphere: the cancellation near the minor body is worked out of the rule.
TEST(CriterioLaplace, FronteraExactaCercaDelMenor) {
  constexpr double kPi = 3.14159265358979323846;
  const double d = 3.844e8;
  for (const BordeLaplace& b : kBordes) {
    SCOPED_TRACE(testing::Message() << "q = " << b.q << ", " << b.grados << " grados");
    const auto regla = CriterioLaplace().Preparar(Datos(d, 6e24, 6e24 * b.q));
    const double t = b.grados * kPi / 180;
    for (const double f : {1 - 1e-11, 1 + 1e-11}) {
      const double ex = d * (b.s * f) * std::cos(t);
      const double y = d * (b.s * f) * std::sin(t);
      EXPECT_EQ(regla->Punto(d + ex, -ex, y), f < 1 ? kRegionMenor : kRegionMayor);
    }
  }
  // The view map at a zoom of a part in 1e9 of the radius per pixel: the
  // column through the minor body's centre turns teal within two pixels
  // of the reference.
  const BordeLaplace& b = kBordes[2];
  const DatosCuerpos datos = Datos(d, 6e24, 6e24 * b.q);
  const double radio = b.s * d;
  Vista v;
  v.ancho = 1;
  v.alto = 101;
  v.xCentro = d;
  v.yCentro = radio;
  v.metrosPorPixel = radio * 1e-9;
  std::vector<std::uint8_t> rgba(4 * v.alto);
  DibujarMapaVista(datos, v, 0, v.alto, rgba.data(), CriterioLaplace());
  for (int f = 0; f < v.alto; ++f) {
    const double desplazamiento = f + 0.5 - v.alto / 2.0;  // pixels below the reference
    if (std::fabs(desplazamiento) < 2) continue;
    const bool blanco = rgba[4 * f] == 255;
    EXPECT_EQ(blanco, desplazamiento < 0) << f;
  }
}

// ---- Roche ----------------------------------------------------------------

// Phi in units of G (M + m) / d, straight from its definition.
Largo Phi(Largo x, Largo y, Largo mu) {
  const Largo r1 = std::sqrt(x * x + y * y);
  const Largo r2 = std::sqrt((x - 1) * (x - 1) + y * y);
  return -(1 - mu) / r1 - mu / r2 - ((x - mu) * (x - mu) + y * y) / 2;
}

// A collinear point: where the force along the axis vanishes in (a, b).
Largo Colineal(Largo a, Largo b, Largo mu) {
  auto fuerza = [&](Largo x) {
    return -(1 - mu) * x / std::pow(std::fabs(x), 3) -
           mu * (x - 1) / std::pow(std::fabs(x - 1), 3) + (x - mu);
  };
  const bool subeA = fuerza(a) < 0;
  for (int i = 0; i < 200; ++i) {
    const Largo m = (a + b) / 2;
    ((fuerza(m) < 0) == subeA ? a : b) = m;
  }
  return (a + b) / 2;
}

// The regions another way: the levels of the Lagrange points from the
// definition, each lobe the pixels below Phi(L1) reached from its body's
// centre by a flood fill that does not cross the plane at L1, every other
// pixel below Phi(L1) the outer region, the rest sorted into the bands.
std::vector<std::uint8_t> RegionesPorRelleno(const Rejilla& g, double q, std::vector<Largo>& phi,
                                             Largo& nivelL1, Largo& xL1) {
  const Largo mu = q / (1 + static_cast<Largo>(q));
  const Largo eps = 1e-12L;
  xL1 = Colineal(eps, 1 - eps, mu);
  nivelL1 = Phi(xL1, 0, mu);
  Largo nivel2 = Phi(Colineal(1 + eps, 3, mu), 0, mu);
  Largo nivel3 = Phi(Colineal(-3, -eps, mu), 0, mu);
  if (nivel2 > nivel3) std::swap(nivel2, nivel3);
  const std::size_t n = static_cast<std::size_t>(g.ancho) * g.alto;
  phi.assign(n, 0);
  std::vector<std::uint8_t> r(n, 255);
  for (int f = 0; f < g.alto; ++f) {
    for (int c = 0; c < g.ancho; ++c) {
      const std::size_t i = static_cast<std::size_t>(f) * g.ancho + c;
      phi[i] = Phi(g.X(c), g.Y(f), mu);
      if (phi[i] >= nivelL1) r[i] = phi[i] < nivel2 ? 2 : phi[i] < nivel3 ? 3 : 4;
    }
  }
  auto rellenar = [&](double xc, std::uint8_t region, bool derecha) {
    std::vector<std::pair<int, int>> pila;
    const int c0 = static_cast<int>(std::floor((xc - g.x0) / g.paso));
    const int f0 = static_cast<int>(std::floor((0 - g.y0) / g.paso));
    pila.push_back({c0, f0});
    while (!pila.empty()) {
      const auto [c, f] = pila.back();
      pila.pop_back();
      if (c < 0 || f < 0 || c >= g.ancho || f >= g.alto) continue;
      const std::size_t i = static_cast<std::size_t>(f) * g.ancho + c;
      if (r[i] != 255 || (g.X(c) > xL1) != derecha) continue;
      r[i] = region;
      pila.push_back({c + 1, f});
      pila.push_back({c - 1, f});
      pila.push_back({c, f + 1});
      pila.push_back({c, f - 1});
    }
  };
  rellenar(1, kRegionMenor, true);
  rellenar(0, kRegionMayor, false);
  for (std::uint8_t& v : r) {
    if (v == 255) v = 5;  // the outer region
  }
  return r;
}

TEST(CriterioRoche, MapaComoElRellenoDesdeCadaCuerpo) {
  const Rejilla g;
  for (const double q : kRazones) {
    for (const double d : {1.5e11, -1.0}) {
      SCOPED_TRACE(testing::Message() << "q = " << q << " d = " << d);
      const auto regla = CriterioRoche().Preparar(Datos(d, 2e30, 2e30 * q));
      const std::vector<std::uint8_t> r = Regiones(*regla, g, d);
      std::vector<Largo> phi;
      Largo nivelL1, xL1;
      const std::vector<std::uint8_t> ref = RegionesPorRelleno(g, q, phi, nivelL1, xL1);
      int cuenta[6] = {};
      for (int f = 0; f < g.alto; ++f) {
        for (int c = 0; c < g.ancho; ++c) {
          const std::size_t i = static_cast<std::size_t>(f) * g.ancho + c;
          ++cuenta[r[i]];
          // The lobes never reach across the plane at L1.
          if (r[i] == kRegionMenor) {
            ASSERT_GT(g.X(c), xL1) << c << ", " << f;
          }
          if (r[i] == kRegionMayor) {
            ASSERT_LT(g.X(c), xL1) << c << ", " << f;
          }
          // Pixels on a level (to a part in 1e9), or by L1, where the grid
          // cannot carry the fill, may go either way.
          if (std::fabs(phi[i] - nivelL1) <= 1e-9L * std::fabs(nivelL1)) continue;
          if (std::hypot(g.X(c) - static_cast<double>(xL1), g.Y(f)) < 3 * g.paso) continue;
          if (ref[i] >= 2 && ref[i] <= 4 && r[i] >= 2 && r[i] <= 4) {
            // Between bands only the levels themselves are in doubt.
            if (r[i] != ref[i]) {
              ADD_FAILURE() << "banda " << int(r[i]) << " en lugar de " << int(ref[i]) << " en "
                            << c << ", " << f;
              return;
            }
            continue;
          }
          if (r[i] != ref[i]) {
            ADD_FAILURE() << "región " << int(r[i]) << " en lugar de " << int(ref[i]) << " en "
                          << c << ", " << f;
            return;
          }
        }
      }
      // Both lobes (the smallest moon's is below a pixel), the bands (with
      // equal masses the outer saddles share one level) and the outer
      // region are on the grid.
      for (int k = 0; k < 6; ++k) {
        if ((k == kRegionMenor && q < 1e-3) || (k == 3 && q == 1)) continue;
        EXPECT_GT(cuenta[k], 0) << k;
      }
    }
  }
}

// The readout: Phi and Phi - Phi(L1) in J/kg, and the region.
TEST(CriterioRoche, Lectura) {
  const DatosCuerpos datos = Datos(3.844e8, 5.972e24, 7.342e22);
  const Largo mu = datos.MasaMenor / (static_cast<Largo>(datos.MasaMayor) + datos.MasaMenor);
  const Largo unidad = 6.67e-11L * (static_cast<Largo>(datos.MasaMayor) + datos.MasaMenor) /
                       datos.DistanciaCuerpos;
  const Largo xL1 = Colineal(1e-12L, 1 - 1e-12L, mu);
  for (const auto& [x, y, region] : {std::tuple{0.9, 0.01, kRegionMenor},
                                     std::tuple{0.2, 0.3, kRegionMayor},
                                     std::tuple{0.5, 0.8, std::uint8_t{4}},
                                     std::tuple{3.0, 0.0, std::uint8_t{5}}}) {
    const LecturaCriterio l = LeerCriterio(datos, CriterioRoche(), x * datos.DistanciaCuerpos,
                                           y * datos.DistanciaCuerpos);
    EXPECT_EQ(l.region, region);
    ASSERT_EQ(l.cantidades.size(), 2u);
    EXPECT_EQ(l.cantidades[0].clave, "phi");
    EXPECT_EQ(l.cantidades[1].clave, "phiMenosL1");
    const Largo phi = Phi(x, y, mu) * unidad;
    EXPECT_NEAR(l.cantidades[0].valor, static_cast<double>(phi), 1e-12 * std::fabs(phi));
    const Largo resto = (Phi(x, y, mu) - Phi(xL1, 0, mu)) * unidad;
    EXPECT_NEAR(l.cantidades[1].valor, static_cast<double>(resto), 1e-10 * std::fabs(phi));
  }
}

// ---- All criteria ---------------------------------------------------------

// Laplace's and Roche's criteria need both masses positive and a distance:
// otherwise preparing them stops with the fault the reports explain.
TEST(Criterios, MasasNoPositivasEsUnFallo) {
  for (const Criterio* c : {&CriterioLaplace(), &CriterioRoche()}) {
    for (const DatosCuerpos& d : {Datos(1, 1, 0), Datos(1, 0, 1), Datos(1, -1, 1),
                                  Datos(1, 1e300, 1e-300), Datos(0, 1, 1)}) {
      try {
        c->Preparar(d);
        ADD_FAILURE() << c->nombre << " aceptó " << d.MasaMayor << ", " << d.MasaMenor;
      } catch (const FalloEjecucion& f) {
        EXPECT_EQ(f.Tipo(), d.DistanciaCuerpos == 0 ? TipoFallo::DivisionPorCero
                                                    : TipoFallo::MasasNoPositivas);
        EXPECT_NE(InformeFallo(f).find(std::string(c->nombre)), std::string::npos)
            << InformeFallo(f);
      }
    }
  }
  // The default criterion takes any masses.
  EXPECT_NO_THROW(CriterioAceleracion().Preparar(Datos(1, -1, 0)));
}

TEST(Criterios, Nombres) {
  ASSERT_EQ(Criterios().size(), 3u);
  EXPECT_EQ(CriterioDeNombre("jacobi"), &CriterioJacobi());
  EXPECT_EQ(Criterios()[0], &CriterioAceleracion());
  for (const Criterio* c : Criterios()) {
    EXPECT_EQ(CriterioDeNombre(c->nombre), c);
    EXPECT_EQ(c->regiones.size(), c->colores.size());
    EXPECT_EQ(c->colores[kRegionMayor], colores::kDominaMayor);
    EXPECT_EQ(c->colores[kRegionMenor], colores::kDominaMenor);
    EXPECT_NE(NombresCriterios().find(c->nombre), std::string_view::npos);
  }
  EXPECT_EQ(CriterioDeNombre("Roche"), nullptr);
  // The Roche map's other colours are neither teal nor white, and differ.
  const auto& colores = CriterioRoche().colores;
  for (std::size_t i = 2; i < colores.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(colores[i], colores[j]);
  }
}

// The view map by the default criterion given as a value is the view map
// as it always was, and Punto agrees with Tramo for every criterion.
TEST(Criterios, PuntoComoTramo) {
  const Rejilla g;
  for (const Criterio* c : Criterios()) {
    const double d = 3.844e8;
    const auto regla = c->Preparar(Datos(d, 5.97e24, 2e24));
    const std::vector<std::uint8_t> r = Regiones(*regla, g, d);
    for (int f = 0; f < g.alto; f += 7) {
      for (int c2 = 0; c2 < g.ancho; c2 += 3) {
        const double x = g.X(c2) * d;
        ASSERT_EQ(regla->Punto(x, d - x, g.Y(f) * d), r[static_cast<std::size_t>(f) * g.ancho + c2]);
      }
    }
  }
}

}  // namespace
}  // namespace velindor
