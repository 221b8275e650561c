// The key at column width (8.5 cm) takes at most a third of the figure:
// a region with no pixel in the picture has no key line, one line says how
// many are left out, and the key may go in columns or below the map. Each
// figure goes through the command, with its summary and the boxes it
// placed.
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "render/cajas_pagina.h"
#include "tests/render/cajas_prueba.h"
#include "tests/render/proceso_prueba.h"

namespace velindor {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kTodas = {
    "--superponer", "frontera,neutro,hill,laplace,lagrange,roche,jacobi", "--orbita", "1e8",
    "--ejes", "--ancho-cm", "8.5", "--denso"};

struct Caso {
  std::vector<std::string> argumentos;
};

const Caso kCasos[] = {
    {{"--par", "tierra-luna", "--criterio", "aceleracion"}},
    {{"--par", "tierra-luna", "--criterio", "laplace"}},
    {{"--par", "tierra-luna", "--criterio", "roche"}},
    {{"--par", "tierra-luna", "--criterio", "jacobi"}},
    {{"--par", "saturno-titan", "--criterio", "roche"}},
    {{"--par", "saturno-titan", "--criterio", "jacobi", "--tema", "claro"}},
    // Zoomed on the minor body: the outer regions are off the picture.
    {{"--par", "tierra-luna", "--criterio", "roche", "--vista", "menor"}},
    {{"--par", "sol-tierra", "--criterio", "jacobi", "--vista", "menor"}},
    // The ring map: what counts is the samples the view shows.
    {{"--par", "tierra-luna", "--criterio", "roche", "--vista", "menor", "--sin-denso"}},
};

std::vector<std::uint32_t> LeerPng(const fs::path& ruta, int& ancho) {
  png_image imagen{};
  imagen.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&imagen, ruta.c_str())) return {};
  imagen.format = PNG_FORMAT_BGRA;
  std::vector<std::uint32_t> px(PNG_IMAGE_SIZE(imagen) / 4);
  if (!png_image_finish_read(&imagen, nullptr, px.data(), 0, nullptr)) return {};
  ancho = static_cast<int>(imagen.width);
  return px;
}

TEST(LeyendaColumna, UnTercioComoMaximoYSinRegionesAusentes) {
  std::string plantilla = (fs::path(::testing::TempDir()) / "leyenda-XXXXXX").string();
  ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
  const fs::path dir = plantilla;
  int omitidas = 0;
  for (const Caso& caso : kCasos) {
    std::vector<std::string> args = {VELINDOR_RENDER_PROGRAMA};
    bool anillos = false;
    for (const std::string& a : kTodas) {
      if (a != "--denso") args.push_back(a);
    }
    for (const std::string& a : caso.argumentos) {
      if (a == "--sin-denso") {
        anillos = true;
      } else {
        args.push_back(a);
      }
    }
    if (!anillos) args.push_back("--denso");
    std::string nombre;
    for (const std::string& a : caso.argumentos) nombre += a + " ";
    SCOPED_TRACE(nombre);

    const fs::path cajas = dir / "cajas.jsonl";
    fs::remove(cajas);
    prueba::OpcionesLanzar opciones;
    opciones.entornoExtra = {std::string(kVariableCajas) + "=" + cajas.string()};
    std::vector<std::string> png = args;
    png.insert(png.end(), {"--resumen", "-o", (dir / "f.png").string()});
    const prueba::Resultado r = prueba::Lanzar(png, dir, opciones);
    ASSERT_EQ(r.estado, 0) << r.errores;
    std::vector<std::string> pdf = args;
    pdf.insert(pdf.end(), {"-o", (dir / "f.pdf").string()});
    ASSERT_EQ(prueba::Lanzar(pdf, dir, opciones).estado, 0);

    // The key's share of the page, in both formats' type.
    std::ifstream lineas(cajas);
    std::string linea;
    while (std::getline(lineas, linea)) {
      const CajasPagina c = prueba::CajasDeJson(nlohmann::json::parse(linea));
      prueba::ComprobarCajas(c);
      for (const CajaPagina& k : c.cajas) {
        if (k.que != "leyenda") continue;
        EXPECT_LE(k.caja.Ancho() * k.caja.Alto(), c.ancho * c.alto / 3.0);
        if (k.caja.y0 >= c.mapa.y1) {
          EXPECT_LE(k.caja.Alto(), c.alto / 3.0);
        }
      }
    }

    // Each region with no pixel in the summary has no pixel of its colour
    // on the page, and the key says how many are left out.
    const nlohmann::json resumen = nlohmann::json::parse(r.salida);
    int ancho = 0;
    const std::vector<std::uint32_t> px = LeerPng(dir / "f.png", ancho);
    ASSERT_FALSE(px.empty());
    std::set<std::uint32_t> colores(px.begin(), px.end());
    int sin = 0;
    for (const nlohmann::json& region : resumen["regiones"]) {
      if (region["muestras"].get<long>() > 0) continue;
      ++sin;
      const std::uint32_t color =
          0xFF000000u | std::stoul(region["color"].get<std::string>().substr(1), nullptr, 16);
      EXPECT_EQ(colores.count(color), 0u) << region["clave"];
    }
    omitidas += sin;
    const prueba::Resultado texto =
        prueba::Lanzar({"pdftotext", "-raw", (dir / "f.pdf").string(), "-"}, dir);
    ASSERT_EQ(texto.estado, 0);
    const std::string nota = "Sin píxeles en la imagen: " + std::to_string(sin) +
                             (sin == 1 ? " región" : " regiones");
    if (sin > 0) {
      EXPECT_NE(texto.salida.find(nota), std::string::npos) << texto.salida;
    } else {
      EXPECT_EQ(texto.salida.find("Sin píxeles"), std::string::npos) << texto.salida;
    }
  }
  // The table reaches the case it is about.
  EXPECT_GT(omitidas, 0);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace velindor
