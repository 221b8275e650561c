#include "plot/superficie_raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace velindor {
namespace {

constexpr Color kRojo = Rgb(200, 0, 0);
constexpr Color kAzul = Rgb(0, 0, 200);
constexpr Color kFondo = Rgb(1, 2, 3);

// Every pixel of the image not equal to the background.
std::vector<SuperficieRaster::Celda> Pintadas(const SuperficieRaster& s) {
  std::vector<SuperficieRaster::Celda> r;
  for (int f = 0; f < s.AltoPx(); ++f) {
    for (int c = 0; c < s.AnchoPx(); ++c) {
      if (s.Pixel(c, f) != kFondo) r.push_back({c, f});
    }
  }
  return r;
}

TEST(SuperficieRaster, EmpiezaEnTwipsConElFondo) {
  SuperficieRaster s(613, 357, 15, kFondo);
  EXPECT_EQ(s.AnchoInterior(), 9195);
  EXPECT_EQ(s.AltoInterior(), 5355);
  EXPECT_TRUE(Pintadas(s).empty());
  s.FijarEscala(0, -5355.0f / 2, 9195, 5355.0f / 2);
  EXPECT_EQ(s.AnchoInterior(), 9195);
  EXPECT_EQ(s.AltoInterior(), 5355);
}

// A point on a pixel's left or top edge belongs to that pixel; the right and
// bottom edges of the image are outside.
TEST(SuperficieRaster, CadaPuntoCaeEnSuPixel) {
  SuperficieRaster s(613, 357, 15, kFondo);
  s.FijarEscala(0, -5355.0f / 2, 9195, 5355.0f / 2);
  struct Caso {
    float x, y;
    int columna, fila;  // -1: outside
  } casos[] = {
      {0, -2677.5f, 0, 0},
      {0, 0, 0, 178},            // the middle row
      {14.999f, 0, 0, 178},
      {15, 0, 1, 178},           // exactly on an edge: the pixel to the right
      {30, 15, 2, 179},
      {9180, 2662.5f, 612, 356}, // the last pixel starts here
      {9194.99f, 2677.4f, 612, 356},
      {9195, 0, -1, -1},         // right edge of the image
      {0, 2677.5f, -1, -1},      // bottom edge
      {-0.001f, 0, -1, -1},
      {0, -2677.6f, -1, -1},
      {1e30f, 0, -1, -1},
      {-1e30f, -1e30f, -1, -1},
  };
  for (const Caso& c : casos) {
    const auto celda = s.CeldaDe(c.x, c.y);
    if (c.columna < 0) {
      EXPECT_FALSE(celda) << c.x << ", " << c.y;
    } else {
      ASSERT_TRUE(celda) << c.x << ", " << c.y;
      EXPECT_EQ(celda->columna, c.columna) << c.x << ", " << c.y;
      EXPECT_EQ(celda->fila, c.fila) << c.x << ", " << c.y;
    }
  }
}

// One point call and a batch of the same points draw the same pixels, and
// nothing outside the image is drawn: over several frames, with points on
// and beside every pixel edge, far outside, and not finite.
TEST(SuperficieRaster, PuntosSueltosYEnLoteDibujanLoMismo) {
  struct Marco {
    float x1, y1, x2, y2;
  } marcos[] = {
      {0, 0, 61 * 15, 35 * 15},               // whole twips a pixel
      {0, -35 * 7.5f / 2, 61 * 7.5f, 35 * 7.5f / 2},
      {-3.3f, 1.7f, 97.1f, 55.9f},            // a pixel no float spans exactly
      // Frames whose reciprocal puts some edges a pixel too low on each axis
      // (x = 465.66946f, y = 5.25f, 10.5f, ...): only the exact correction
      // finds their pixel.
      {-1.9972156f, 0, 465.66946f, 183.75f},
      {1e-30f, 2e-30f, 3e-29f, 4e-29f},       // tiny
      {-3e38f, -3e38f, 3e38f, 3e38f},         // near the float range
      {1e6f, 0, 1000000.25f, 0.25f},          // fewer floats than pixels across
  };
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  for (const Marco& m : marcos) {
    SuperficieRaster uno(61, 35, 15, kFondo);
    SuperficieRaster lote(61, 35, 15, kFondo);
    uno.FijarEscala(m.x1, m.y1, m.x2, m.y2);
    lote.FijarEscala(m.x1, m.y1, m.x2, m.y2);
    // Each pixel edge, the floats either side of it, and a spread of values
    // through and beyond the frame, on both axes.
    std::vector<float> xs = {kInf, -kInf, kNaN, 1e30f, -1e30f, 3.4e38f, -3.4e38f, 0, -0.0f};
    std::vector<float> ys = xs;
    auto bordes = [](std::vector<float>& v, float desde, float hasta, int n) {
      for (int k = -2; k <= n + 2; ++k) {
        const float b = static_cast<float>(desde + (static_cast<double>(hasta) - desde) * k / n);
        v.insert(v.end(), {b, std::nextafter(b, -kInf), std::nextafter(b, kInf)});
      }
    };
    bordes(xs, m.x1, m.x2, 61);
    bordes(ys, m.y1, m.y2, 35);
    std::vector<SuperficieDibujo::PuntoColor> puntos;
    for (std::size_t i = 0; i < xs.size(); ++i) {
      for (std::size_t j = i % 7; j < ys.size(); j += 7) {
        puntos.push_back({xs[i], ys[j], (i + j) % 2 ? kRojo : kAzul});
      }
    }
    for (int i = -400; i < 1400; ++i) {
      const float x = m.x1 + (m.x2 - m.x1) * (static_cast<float>(i) * 0.00077f);
      const float y = m.y1 + (m.y2 - m.y1) * (static_cast<float>(i % 700) * 0.0016f - 0.04f);
      puntos.push_back({x, y, i % 2 ? kRojo : kAzul});
    }
    for (const auto& p : puntos) uno.Punto(p.x, p.y, p.color);
    lote.Puntos(puntos);
    ASSERT_FALSE(Pintadas(uno).empty()) << m.x1;
    for (int f = 0; f < 35; ++f) {
      for (int c = 0; c < 61; ++c) {
        ASSERT_EQ(uno.Pixel(c, f), lote.Pixel(c, f)) << m.x1 << ": " << c << "," << f;
      }
    }
  }
}

TEST(SuperficieRaster, LaImagenPersisteYRefrescarAvisa) {
  SuperficieRaster s(10, 10, 1, kFondo);
  int avisos = 0;
  s.AlRefrescar([&] { ++avisos; });
  s.Punto(2, 3, kRojo);
  s.Refrescar();
  s.FijarEscala(0, -5, 10, 5);
  s.Punto(2, 3, kAzul);  // now row 8
  s.Refrescar();
  EXPECT_EQ(avisos, 2);
  EXPECT_EQ(s.Pixel(2, 3), kRojo);
  EXPECT_EQ(s.Pixel(2, 8), kAzul);
  EXPECT_EQ(Pintadas(s).size(), 2u);
}

TEST(SuperficieRaster, CirculoRellenoConBordeDeUnPixel) {
  SuperficieRaster s(100, 100, 1, kFondo);
  s.FijarColorRelleno(kAzul);
  s.Circulo(50, 50, 20, kRojo);
  EXPECT_EQ(s.Pixel(50, 50), kAzul);
  EXPECT_EQ(s.Pixel(60, 55), kAzul);
  // The outermost pixels of each side carry the outline, with the interior
  // right inside them.
  EXPECT_EQ(s.Pixel(30, 50), kRojo);
  EXPECT_EQ(s.Pixel(31, 50), kAzul);
  EXPECT_EQ(s.Pixel(69, 50), kRojo);
  EXPECT_EQ(s.Pixel(68, 50), kAzul);
  EXPECT_EQ(s.Pixel(50, 30), kRojo);
  EXPECT_EQ(s.Pixel(50, 69), kRojo);
  EXPECT_EQ(s.Pixel(29, 50), kFondo);
  EXPECT_EQ(s.Pixel(70, 50), kFondo);
  EXPECT_EQ(s.Pixel(35, 35), kFondo);  // outside the circle, inside its box
  // Symmetric about its centre.
  for (int f = 0; f < 100; ++f) {
    for (int c = 0; c < 100; ++c) ASSERT_EQ(s.Pixel(c, f), s.Pixel(99 - c, 99 - f));
  }
  // Every outline pixel touches the outside: the outline is one pixel wide.
  for (int f = 1; f < 99; ++f) {
    for (int c = 1; c < 99; ++c) {
      if (s.Pixel(c, f) != kRojo) continue;
      const bool toca = s.Pixel(c - 1, f) == kFondo || s.Pixel(c + 1, f) == kFondo ||
                        s.Pixel(c, f - 1) == kFondo || s.Pixel(c, f + 1) == kFondo ||
                        s.Pixel(c - 1, f - 1) == kFondo || s.Pixel(c + 1, f + 1) == kFondo ||
                        s.Pixel(c - 1, f + 1) == kFondo || s.Pixel(c + 1, f - 1) == kFondo;
      ASSERT_TRUE(toca) << c << "," << f;
    }
  }
}

// Circles partly or wholly outside, or of any size, draw only what falls
// inside the image and never fail.
TEST(SuperficieRaster, CirculosFueraOEnormes) {
  struct Caso {
    const char* nombre;
    float x, y, radio;
    std::size_t pintadasMin, pintadasMax;
    Color centroImagen;  // colour at (50, 50) afterwards
  } casos[] = {
      {"medio fuera por la izquierda", 0, 50, 20, 500, 800, kFondo},
      {"fuera del todo", 300, 300, 20, 0, 0, kFondo},
      {"lejísimos", -1e30f, 1e30f, 1e20f, 0, 0, kFondo},
      {"radio enorme", 50, 50, 1e30f, 10000, 10000, kAzul},
      {"radio máximo", 50, 50, 3.4e38f, 10000, 10000, kAzul},
      {"centro lejano, radio que cubre", -1e6f, 50, 2e6f, 10000, 10000, kAzul},
      {"radio cero", 50, 50, 0, 0, 0, kFondo},
      {"radio negativo", 50, 50, -5, 0, 0, kFondo},
      {"radio NaN", 50, 50, std::numeric_limits<float>::quiet_NaN(), 0, 0, kFondo},
      {"centro infinito", std::numeric_limits<float>::infinity(), 50, 5, 0, 0, kFondo},
      {"menor que un pixel", 50.5f, 50.5f, 0.1f, 1, 1, kRojo},
  };
  for (const Caso& c : casos) {
    SuperficieRaster s(100, 100, 1, kFondo);
    s.FijarColorRelleno(kAzul);
    s.Circulo(c.x, c.y, c.radio, kRojo);
    const std::size_t n = Pintadas(s).size();
    EXPECT_GE(n, c.pintadasMin) << c.nombre;
    EXPECT_LE(n, c.pintadasMax) << c.nombre;
    EXPECT_EQ(s.Pixel(50, 50), c.centroImagen) << c.nombre;
  }
}

TEST(SuperficieRaster, ElRadioSeMideEnUnidadesDeX) {
  // A frame whose y units are twice as large as its x units.
  SuperficieRaster s(100, 100, 1, kFondo);
  s.FijarEscala(0, 0, 100, 200);
  s.FijarColorRelleno(kAzul);
  s.Circulo(50, 100, 10, kRojo);
  EXPECT_EQ(s.Pixel(50, 50), kAzul);
  EXPECT_EQ(s.Pixel(40, 50), kRojo);
  EXPECT_EQ(s.Pixel(50, 40), kRojo);
  EXPECT_EQ(s.Pixel(50, 39), kFondo);
}

}  // namespace
}  // namespace velindor
