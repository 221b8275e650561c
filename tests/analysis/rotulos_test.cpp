#include "analysis/rotulos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/criterio.h"
#include "analysis/estilo_trayectorias.h"
#include "analysis/roche.h"
#include "plot/color.h"
#include "plot/ejecucion.h"
#include "tests/analysis/escenarios.h"

namespace velindor {
namespace {

TEST(TextoNumero, CuatroCifrasComaDecimalYGruposDeTresDesdeCincoCifras) {
  struct Caso {
    double valor;
    const char* texto;
  };
  for (const Caso& c : std::vector<Caso>{
           {0, "0"},
           {1, "1"},
           {3844, "3844"},
           {38440, "38 440"},
           {384400, "384 400"},
           {384399.9, "384 400"},
           {48188100, "48 190 000"},
           {0.3221456, "0,3221"},
           {5.2026, "5,203"},
           {9999.6, "10 000"},
           {-1234.4, "\u22121234"},  // the minus sign
           {-0.25, "\u22120,25"},
           {0.0012346, "0,001235"},
           {0.00012346, "1,235 \u00d7 10\u207b\u2074"},
           {1.5e12, "1,5 \u00d7 10\u00b9\u00b2"},
           {999999999, "1 \u00d7 10\u2079"},
       }) {
    EXPECT_EQ(TextoNumero(c.valor), c.texto) << c.valor;
  }
  EXPECT_EQ(TextoNumero(NAN), "?");
  EXPECT_EQ(TextoNumero(INFINITY), "?");
  EXPECT_EQ(TextoNumero(3.14159, 2), "3,1");
}

TEST(TextoLongitud, LaUnidadSeEligePorElTamano) {
  struct Caso {
    double metros;
    const char* texto;
  };
  for (const Caso& c : std::vector<Caso>{
           {0, "0 km"},
           {850, "850 m"},
           {999.99, "1 km"},  // rounds up into the next unit
           {1738000, "1738 km"},
           {384400000, "384 400 km"},
           {61565000, "61 560 km"},
           {48188100000, "48,19 millones de km"},
           {754680804000, "5,045 au"},
           {kUnidadAstronomica, "1 au"},
           {kUnidadAstronomica * 0.99999, "1 au"},
           {-346000000, "\u2212346 000 km"},
       }) {
    EXPECT_EQ(TextoLongitud(c.metros), c.texto) << c.metros;
  }
}

TEST(LongitudRedondaEnSuUnidad, UnoDosOCincoEnLaUnidadDeSuTexto) {
  struct Caso {
    double metros;
    const char* texto;
  };
  for (const Caso& c : std::vector<Caso>{
           {132000000, "100 000 km"},
           {257000000000, "1 au"},  // 1.72 au
           {44000000000, "20 millones de km"},
           {3.1 * kUnidadAstronomica, "2 au"},
           {700, "500 m"},
       }) {
    EXPECT_EQ(TextoLongitud(LongitudRedondaEnSuUnidad(c.metros)), c.texto) << c.metros;
  }
  EXPECT_EQ(LongitudRedondaEnSuUnidad(0), 0);
  EXPECT_EQ(LongitudRedondaEnSuUnidad(-5), 0);
  EXPECT_EQ(LongitudRedondaEnSuUnidad(INFINITY), 0);
}

TEST(Ejes, UnidadYMarcasRedondas) {
  EXPECT_EQ(UnidadParaEje(6.0e8).nombre, "km");         // Earth-Moon
  EXPECT_EQ(UnidadParaEje(2.3e11).nombre, "10\u2076 km");  // Sun-Earth
  EXPECT_EQ(UnidadParaEje(1.2e12).nombre, "au");        // Sun-Jupiter

  EXPECT_EQ(MarcasRedondas(-98.0, 498.0, 6),
            (std::vector<double>{0, 100, 200, 300, 400}));
  EXPECT_EQ(MarcasRedondas(-175.0, 175.0, 8),
            (std::vector<double>{-150, -100, -50, 0, 50, 100, 150}));
  const std::vector<double> m = MarcasRedondas(-175.0, 175.0, 8);
  ASSERT_GE(m.size(), 2u);
  EXPECT_LE(m.size(), 9u);
  const double paso = m[1] - m[0];
  for (std::size_t i = 0; i < m.size(); ++i) {
    EXPECT_GE(m[i], -175.0);
    EXPECT_LE(m[i], 175.0);
    EXPECT_DOUBLE_EQ(std::remainder(m[i], paso), 0.0);
  }
  EXPECT_TRUE(MarcasRedondas(1, 1, 5).empty());
  EXPECT_TRUE(MarcasRedondas(0, INFINITY, 5).empty());
  EXPECT_TRUE(MarcasRedondas(0, NAN, 5).empty());

  EXPECT_EQ(TextoMarca(100000, 100000), "100 000");
  EXPECT_EQ(TextoMarca(-50000, 50000), "\u221250 000");
  EXPECT_EQ(TextoMarca(1.5, 0.5), "1,5");
  EXPECT_EQ(TextoMarca(-1e-17, 0.5), "0,0");  // no minus zero
}

TEST(Cuerpos, NombresClaveYEtiquetas) {
  const NombresFigura conocidos = NombresDeLaFigura(CuerpoDeNombre("tierra"), CuerpoDeNombre("luna"));
  EXPECT_EQ(TextoDomina(conocidos.mayor), "Domina la Tierra");
  EXPECT_EQ(TextoDomina(conocidos.menor), "Domina la Luna");
  EXPECT_EQ(TextoDefinicionG(conocidos), "g\u2081, g\u2082: gravedad de la Tierra y de la Luna");

  const NombresFigura solJupiter = NombresDeLaFigura(CuerpoDeNombre("sol"), CuerpoDeNombre("jupiter"));
  EXPECT_EQ(TextoDomina(solJupiter.mayor), "Domina el Sol");
  EXPECT_EQ(TextoDefinicionG(solJupiter), "g\u2081, g\u2082: gravedad del Sol y de Júpiter");
  EXPECT_EQ(TextoNoAEscala(solJupiter.mayor), "Sol (no a escala)");

  const NombresFigura anonimos = NombresDeLaFigura(std::nullopt, std::nullopt);
  EXPECT_EQ(TextoDomina(anonimos.mayor), "Domina el cuerpo mayor");
  EXPECT_EQ(TextoDomina(anonimos.menor), "Domina el cuerpo menor");
  EXPECT_FALSE(CuerpoDeNombre("tierra-luna").has_value());

  EXPECT_TRUE(CuerpoDiminuto(0.4));  // the Sun in the Sun-Jupiter picture
  EXPECT_TRUE(CuerpoDiminuto(0.99));
  EXPECT_FALSE(CuerpoDiminuto(1.0));
  EXPECT_TRUE(CuerpoDiminuto(NAN));
}

// Phi in the frame turning with both bodies, straight from its definition:
// -G M / |P| - G m / |P - D| - Omega^2 |P - C|^2 / 2.
double Phi(const DatosCuerpos& d, PuntoPlano p) {
  const double M = d.MasaMayor, m = d.MasaMenor, dist = d.DistanciaCuerpos;
  const double omega2 = kGravitacion * (M + m) / (dist * dist * dist);
  const double cx = m * dist / (M + m);
  return -kGravitacion * M / std::hypot(p.x, p.y) - kGravitacion * m / std::hypot(p.x - dist, p.y) -
         0.5 * omega2 * ((p.x - cx) * (p.x - cx) + p.y * p.y);
}

// Each criterion's key names its regions for the figure's bodies; the
// zero-velocity bands are bounded by the levels in the order this scenario
// takes them, which swap when the minor body is the heavier.
TEST(Cuerpos, TextosDeLasRegionesDeCadaCriterio) {
  DatosCuerpos lunaTierra = prueba::TierraLuna();
  std::swap(lunaTierra.MasaMayor, lunaTierra.MasaMenor);
  std::swap(lunaTierra.RadioMayor, lunaTierra.RadioMenor);
  struct Caso {
    const char* mayor;
    const char* menor;
    DatosCuerpos datos;
    std::vector<std::string> aceleracion, laplace, roche;
  };
  const std::vector<Caso> casos{
      {"tierra", "luna", prueba::TierraLuna(),
       {"Domina la Tierra", "Domina la Luna"},
       {"Fuera de la esfera de influencia de la Luna", "Esfera de influencia de la Luna"},
       {"Lóbulo de Roche de la Tierra", "Lóbulo de Roche de la Luna", "Φ(L1) < Φ < Φ(L2)",
        "Φ(L2) < Φ < Φ(L3)", "Φ(L3) < Φ < Φ(L4)", "Φ < Φ(L1), fuera de los lóbulos"}},
      {"sol", "jupiter", prueba::SolJupiter(),
       {"Domina el Sol", "Domina Júpiter"},
       {"Fuera de la esfera de influencia de Júpiter", "Esfera de influencia de Júpiter"},
       {"Lóbulo de Roche del Sol", "Lóbulo de Roche de Júpiter", "Φ(L1) < Φ < Φ(L2)",
        "Φ(L2) < Φ < Φ(L3)", "Φ(L3) < Φ < Φ(L4)", "Φ < Φ(L1), fuera de los lóbulos"}},
      {"", "", prueba::SolTierra(),
       {"Domina el cuerpo mayor", "Domina el cuerpo menor"},
       {"Fuera de la esfera de influencia del cuerpo menor",
        "Esfera de influencia del cuerpo menor"},
       {"Lóbulo de Roche del cuerpo mayor", "Lóbulo de Roche del cuerpo menor",
        "Φ(L1) < Φ < Φ(L2)", "Φ(L2) < Φ < Φ(L3)", "Φ(L3) < Φ < Φ(L4)",
        "Φ < Φ(L1), fuera de los lóbulos"}},
      // The Moon as major body and the Earth, 81 times heavier, as minor:
      // L3, beyond the major body, is now the lower outer saddle.
      {"luna", "tierra", lunaTierra,
       {"Domina la Luna", "Domina la Tierra"},
       {"Fuera de la esfera de influencia de la Tierra", "Esfera de influencia de la Tierra"},
       {"Lóbulo de Roche de la Luna", "Lóbulo de Roche de la Tierra", "Φ(L1) < Φ < Φ(L3)",
        "Φ(L3) < Φ < Φ(L2)", "Φ(L2) < Φ < Φ(L4)", "Φ < Φ(L1), fuera de los lóbulos"}},
  };
  for (const Caso& c : casos) {
    const NombresFigura n = NombresDeLaFigura(CuerpoDeNombre(c.mayor), CuerpoDeNombre(c.menor));
    EXPECT_EQ(TextosRegiones(CriterioAceleracion(), n, c.datos), c.aceleracion) << c.mayor;
    EXPECT_EQ(TextosRegiones(CriterioLaplace(), n, c.datos), c.laplace) << c.mayor;
    EXPECT_EQ(TextosRegiones(CriterioRoche(), n, c.datos), c.roche) << c.mayor;
    for (const Criterio* k : Criterios()) {
      EXPECT_EQ(TextosRegiones(*k, n, c.datos).size(), k->regiones.size()) << k->nombre;
    }
    // The order the table gives is the potential's own.
    const FigurasRoche f = CalcularFigurasRoche(c.datos, false);
    ASSERT_TRUE(f.lagrange && (*f.lagrange)[1] && (*f.lagrange)[2]);
    const bool l2MasBajo = Phi(c.datos, *(*f.lagrange)[1]) < Phi(c.datos, *(*f.lagrange)[2]);
    EXPECT_EQ(c.roche[3], l2MasBajo ? "Φ(L2) < Φ < Φ(L3)" : "Φ(L3) < Φ < Φ(L2)") << c.mayor;
  }
  // Values no criterion admits still get texts, the default order.
  DatosCuerpos vacio;
  vacio.MasaMayor = -1;
  vacio.MasaMenor = NAN;
  const std::vector<std::string> roche =
      TextosRegiones(CriterioRoche(), NombresDeLaFigura(std::nullopt, std::nullopt), vacio);
  ASSERT_EQ(roche.size(), 6u);
  EXPECT_EQ(roche[3], "Φ(L2) < Φ < Φ(L3)");
}

TEST(Visibilidad, MenorQueUnPixelODentroDelCuerpo) {
  EXPECT_EQ(VisibilidadEsfera(6.1e7, 1.7e6, 1e-6), Visibilidad::Dibujada);
  EXPECT_EQ(VisibilidadEsfera(1.2e5, 1.7e6, 1e-6), Visibilidad::DentroDelCuerpo);
  EXPECT_EQ(VisibilidadEsfera(1.2e5, 0, 1e-6), Visibilidad::MenorQueUnPixel);
  EXPECT_EQ(VisibilidadEsfera(0, 0, 1e-6), Visibilidad::DentroDelCuerpo);
  EXPECT_EQ(VisibilidadEsfera(INFINITY, 0, 1e-6), Visibilidad::NoExiste);
  EXPECT_TRUE(PuntoDentroDeUnCuerpo(3.844e8 - 10, 3.844e8, 6.4e6, 1.7e6));
  EXPECT_TRUE(PuntoDentroDeUnCuerpo(1, 3.844e8, 6.4e6, 1.7e6));
  EXPECT_FALSE(PuntoDentroDeUnCuerpo(3.46e8, 3.844e8, 6.4e6, 1.7e6));
}

TEST(Tema, ElOscuroNoCambiaNadaYElClaroCambiaCadaColorDeLaEjecucion) {
  std::vector<Color> pixeles{colores::kFondo,        colores::kDominaMayor,  colores::kDominaMenor,
                             colores::kEjes,         colores::kRellenoMayor, colores::kRellenoMenor,
                             colores::kBordeMenor,   Rgb(1, 2, 3)};
  std::vector<Color> oscuro = pixeles;
  RecolorearTema(oscuro.data(), oscuro.size(), Tema::Oscuro);
  EXPECT_EQ(oscuro, pixeles);

  std::vector<Color> claro = pixeles;
  RecolorearTema(claro.data(), claro.size(), Tema::Claro);
  const ColoresTema& t = ColoresDe(Tema::Claro);
  EXPECT_EQ(claro, (std::vector<Color>{t.pagina, t.dominaMayor, t.dominaMenor, t.ejes,
                                       t.rellenoMayor, t.rellenoMenor, t.bordeMenor,
                                       Rgb(1, 2, 3)}));
  EXPECT_EQ(t.pagina, Rgb(255, 255, 255));
}

// ---- Colour vision -------------------------------------------------------------
//
// Simulated colour-vision deficiencies: the matrices of Machado, Oliveira &
// Fernandes, "A Physiologically-based Model for Simulation of Color Vision
// Deficiency", IEEE TVCG 15(6), 2009, at severity 1.0, applied to linear
// sRGB; distances as CIE 1976 ΔE*ab in CIELAB (D65).

using Matriz = std::array<std::array<double, 3>, 3>;

constexpr Matriz kNormal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
constexpr Matriz kProtanopia{{{0.152286, 1.052583, -0.204868},
                              {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};
constexpr Matriz kDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};
constexpr Matriz kTritanopia{{{1.255528, -0.076749, -0.178779},
                              {-0.078411, 0.930809, 0.147602},
                              {0.004733, 0.691367, 0.303900}}};

double Lineal(int c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

std::array<double, 3> Lab(Color color, const Matriz& m) {
  const std::array<double, 3> rgb{Lineal((color >> 16) & 0xFF), Lineal((color >> 8) & 0xFF),
                                  Lineal(color & 0xFF)};
  std::array<double, 3> s{};
  for (int i = 0; i < 3; ++i) {
    s[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
  }
  const double x = 0.4124564 * s[0] + 0.3575761 * s[1] + 0.1804375 * s[2];
  const double y = 0.2126729 * s[0] + 0.7151522 * s[1] + 0.0721750 * s[2];
  const double z = 0.0193339 * s[0] + 0.1191920 * s[1] + 0.9503041 * s[2];
  auto f = [](double t) {
    constexpr double d = 6.0 / 29;
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29;
  };
  const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double DeltaE(Color a, Color b, const Matriz& m) {
  const std::array<double, 3> la = Lab(a, m), lb = Lab(b, m);
  return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

// Every two overlays stay at least 20 ΔE apart for normal vision and for
// each simulated deficiency (the old magenta and blue were 9 apart under
// deuteranopia), and no two of the circles share a dash pattern.
TEST(Paleta, LasSuperposicionesSeDistinguenConCadaDeficienciaDelColor) {
  const std::vector<EstiloSuperposicion>& paleta = PaletaSuperposiciones();
  ASSERT_GE(paleta.size(), 4u);
  struct Vision {
    const char* nombre;
    const Matriz& m;
  };
  for (const Vision& v : {Vision{"normal", kNormal}, Vision{"protanopia", kProtanopia},
                          Vision{"deuteranopia", kDeuteranopia},
                          Vision{"tritanopia", kTritanopia}}) {
    for (std::size_t i = 0; i < paleta.size(); ++i) {
      for (std::size_t j = i + 1; j < paleta.size(); ++j) {
        EXPECT_GE(DeltaE(paleta[i].color, paleta[j].color, v.m), 20.0)
            << v.nombre << ": " << i << " y " << j;
      }
    }
  }
  // The lines (the markers are told apart by their shape) each dash their own way.
  const std::vector<TipoSuperposicion> lineas = {
      TipoSuperposicion::Frontera, TipoSuperposicion::Hill, TipoSuperposicion::Laplace,
      TipoSuperposicion::Roche, TipoSuperposicion::Orbita, TipoSuperposicion::Jacobi};
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    for (std::size_t j = i + 1; j < lineas.size(); ++j) {
      EXPECT_NE(EstiloDe(lineas[i]).guiones, EstiloDe(lineas[j]).guiones) << i << " y " << j;
    }
  }
}

// Paths drawn alike in dashes stay 20 ΔE apart for every simulated vision,
// no two paths are drawn alike, and the first four dash each their own way.
TEST(Paleta, LasTrayectoriasSeDistinguenConCadaDeficienciaDelColor) {
  for (int i = 0; i < kTrayectoriasMaximas; ++i) {
    for (int j = i + 1; j < kTrayectoriasMaximas; ++j) {
      const EstiloTrayectoria& a = EstiloDeTrayectoria(i);
      const EstiloTrayectoria& b = EstiloDeTrayectoria(j);
      if (j < 4) {
        EXPECT_NE(a.guiones, b.guiones) << i << " y " << j;
      }
      if (a.guiones != b.guiones) continue;
      for (const Matriz* m : {&kNormal, &kProtanopia, &kDeuteranopia, &kTritanopia}) {
        EXPECT_GE(DeltaE(a.color, b.color, *m), 20.0) << i << " y " << j;
      }
    }
  }
}

// The paper theme's two regions stay apart from each other and from the
// white page for every simulated vision, so a printed map reads without hue.
TEST(Paleta, LasRegionesDelTemaClaroSeDistinguenEntreSiYDelPapel) {
  const ColoresTema& t = ColoresDe(Tema::Claro);
  for (const Matriz* m : {&kNormal, &kProtanopia, &kDeuteranopia, &kTritanopia}) {
    EXPECT_GE(DeltaE(t.dominaMayor, t.dominaMenor, *m), 20.0);
    EXPECT_GE(DeltaE(t.dominaMayor, t.pagina, *m), 20.0);
    EXPECT_GE(DeltaE(t.dominaMenor, t.pagina, *m), 20.0);
  }
}

// The regions' colours of every criterion (jacobi's too), in both themes as
// the key shows them, stay at least 15 ΔE apart two by two for normal
// vision and each simulated deficiency (the Roche bands Φ(L1)–Φ(L2) and
// Φ(L2)–Φ(L3) were 7 apart under protanopia). The simulation itself: grey
// stays grey, and a brick red and an olive far apart fall together for a
// deuteranope.
TEST(Paleta, LasRegionesDeCadaCriterioSeDistinguenConCadaDeficienciaDelColor) {
  for (const Matriz* m : {&kNormal, &kProtanopia, &kDeuteranopia, &kTritanopia}) {
    const std::array<double, 3> gris = Lab(Rgb(128, 128, 128), *m);
    EXPECT_NEAR(gris[1], 0, 0.5);
    EXPECT_NEAR(gris[2], 0, 0.5);
  }
  EXPECT_GT(DeltaE(Rgb(200, 60, 60), Rgb(120, 120, 40), kNormal), 40);
  EXPECT_LT(DeltaE(Rgb(200, 60, 60), Rgb(120, 120, 40), kDeuteranopia), 5);

  struct Vision {
    const char* nombre;
    const Matriz& m;
  };
  std::vector<const Criterio*> criterios(Criterios().begin(), Criterios().end());
  criterios.push_back(&CriterioJacobi());
  for (const Criterio* c : criterios) {
    for (const Tema tema : {Tema::Oscuro, Tema::Claro}) {
      std::vector<Color> colores(c->colores.begin(), c->colores.end());
      RecolorearTema(colores.data(), colores.size(), tema);
      for (std::size_t i = 0; i < colores.size(); ++i) {
        for (std::size_t j = i + 1; j < colores.size(); ++j) {
          for (const Vision& v : {Vision{"normal", kNormal}, Vision{"protanopia", kProtanopia},
                                  Vision{"deuteranopia", kDeuteranopia},
                                  Vision{"tritanopia", kTritanopia}}) {
            EXPECT_GE(DeltaE(colores[i], colores[j], v.m), 15.0)
                << c->nombre << (tema == Tema::Claro ? ", claro, " : ", oscuro, ") << v.nombre
                << ": " << c->regiones[i] << " y " << c->regiones[j];
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace velindor
