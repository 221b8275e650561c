// The page at any printed width: the map keeps its place and its share, the
// key fits (smaller, in columns or with lines dropped), and the page's size
// follows from the width and escala, never from the key.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/figura.h"
#include "render/superposicion.h"
#include "tests/analysis/escenarios.h"
#include "tests/render/archivos_prueba.h"
#include "tests/render/proceso_prueba.h"

namespace velindor {
namespace {

constexpr double kAnchos[] = {3, 3.5, 4, 5, 8.5, 20, 200};

Presentacion Todo(double anchoCm, int escala) {
  Presentacion p;
  p.cuales.frontera = p.cuales.neutro = p.cuales.hill = p.cuales.laplace = true;
  p.cuales.lagrange = p.cuales.roche = true;
  p.cuales.orbita = 1e8;
  p.leyenda = p.ejes = true;
  p.titulo = "Tierra y Luna";
  p.escala = escala;
  p.anchoCm = anchoCm;
  return p;
}

// Each criterion at each width, with every overlay and a tiny minor mass
// whose key is longest: the page is the map and bounded margins, the map's
// own pixels are there, and the key stays in the page.
TEST(AnchoPagina, ElMapaConservaSuSitioACualquierAncho) {
  DatosCuerpos ligera = prueba::TierraLuna();
  ligera.MasaMenor = 1e5;
  for (const DatosCuerpos& datos : {prueba::TierraLuna(), ligera}) {
    for (const Criterio* c : Criterios()) {
      ProgresoMudo progreso;
      OpcionesFigura op{1, false};
      op.criterio = c;
      const Figura f = DibujarFigura(datos, op, progreso);
      for (const double cm : kAnchos) {
        SCOPED_TRACE(std::string(c->nombre) + " " + std::to_string(cm) + " cm");
        const Lamina l = LaminaDeLaFigura(f, Todo(cm, 1));
        const Disposicion& d = l.disposicion;
        // The map's share: at least 60% of the width, and 40% of the height
        // beside the title, the axes and a key of a third.
        EXPECT_GE(l.anchoPx, 0.6 * d.anchoPagina);
        EXPECT_GE(l.altoPx, 0.4 * d.altoPagina);
        EXPECT_GE(d.mapaX, 0);
        EXPECT_LE(d.mapaX + l.anchoPx, d.anchoPagina);
        EXPECT_LE(d.mapaY + l.altoPx, d.altoPagina);
        const std::vector<std::uint32_t> px = PixelesDeLaPagina(f, l);
        ASSERT_EQ(px.size(), static_cast<std::size_t>(d.anchoPagina) * d.altoPagina);
        // Most of the map's pixels are on the page, where the map goes.
        std::vector<std::uint32_t> mapa(f.superficie.Pixeles(),
                                        f.superficie.Pixeles() + l.anchoPx * l.altoPx);
        RecolorearTema(mapa.data(), mapa.size(), l.presentacion.tema);
        std::size_t iguales = 0;
        for (int y = 0; y < l.altoPx; ++y) {
          for (int x = 0; x < l.anchoPx; ++x) {
            const std::size_t i = static_cast<std::size_t>(d.mapaY + y) * d.anchoPagina + d.mapaX + x;
            iguales += (px[i] | 0xFF000000u) == (mapa[static_cast<std::size_t>(y) * l.anchoPx + x] | 0xFF000000u);
          }
        }
        EXPECT_GE(iguales, mapa.size() / 2);
      }
    }
  }
}

// The size follows from the width and escala alone: with and without the
// key, the same width; escala multiplies it.
TEST(AnchoPagina, ElTamanoNoDependeDeLaLeyenda) {
  ProgresoMudo progreso;
  OpcionesFigura op{2, false};
  op.criterio = &CriterioRoche();
  const Figura f = DibujarFigura(prueba::TierraLuna(), op, progreso);
  for (const double cm : kAnchos) {
    Presentacion sin = Todo(cm, 2);
    sin.cuales = {};
    sin.leyenda = false;
    const Lamina con = LaminaDeLaFigura(f, Todo(cm, 2));
    const Lamina solo = LaminaDeLaFigura(f, sin);
    EXPECT_EQ(con.disposicion.anchoPagina, solo.disposicion.anchoPagina) << cm;
    EXPECT_LE(con.disposicion.altoPagina, 1.6 * solo.disposicion.altoPagina) << cm;
  }
}

// Through the command, in each format: the page's printed width, and the
// map's image at its full size on it.
TEST(AnchoPagina, CadaFormato) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ancho_pagina_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  for (const double cm : {3.0, 8.5, 200.0}) {
    for (const char* ext : {"png", "pdf", "svg"}) {
      const std::filesystem::path salida = dir / (std::string("f.") + ext);
      const prueba::Resultado r = prueba::Lanzar(
          {VELINDOR_RENDER_PROGRAMA, "--atajo", "--criterio", "roche", "--leyenda", "--ejes",
           "--superponer", "frontera,neutro,hill,laplace,lagrange,roche", "--orbita", "1e8",
           "--ancho-cm", std::to_string(cm), "-o", salida.string()},
          dir);
      ASSERT_EQ(r.estado, 0) << r.errores;
      const std::string texto = prueba::Contenido(salida);
      SCOPED_TRACE(std::string(ext) + " " + std::to_string(cm));
      if (std::string(ext) == "png") {
        ASSERT_GT(texto.size(), 24u);
        auto be = [&](std::size_t i) {
          return (static_cast<unsigned char>(texto[i]) << 24) |
                 (static_cast<unsigned char>(texto[i + 1]) << 16) |
                 (static_cast<unsigned char>(texto[i + 2]) << 8) |
                 static_cast<unsigned char>(texto[i + 3]);
        };
        EXPECT_LE(be(16), 613u * 1.7);
        EXPECT_LE(be(20), 357u * 2.3);
        continue;
      }
      const double puntos = cm / 2.54 * 72;
      if (std::string(ext) == "svg") {
        EXPECT_NE(texto.find("<image"), std::string::npos);
        EXPECT_NE(texto.find("width=\"613\" height=\"357\""), std::string::npos);
        const std::size_t w = texto.find("width=\"");
        EXPECT_NEAR(std::stod(texto.substr(w + 7)), puntos, 1e-3);
      } else {
        const prueba::Resultado lista = prueba::Lanzar({"pdfimages", "-list", salida.string()}, dir);
        EXPECT_NE(lista.salida.find("613   357"), std::string::npos) << lista.salida;
        const prueba::Resultado info = prueba::Lanzar({"pdfinfo", salida.string()}, dir);
        const std::size_t p = info.salida.find("Page size:");
        ASSERT_NE(p, std::string::npos);
        EXPECT_NEAR(std::stod(info.salida.substr(p + 10)), puntos, 1e-2);
      }
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velindor
