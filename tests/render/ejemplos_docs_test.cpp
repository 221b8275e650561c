// Every figure kept in docs/ejemplos is what its script makes with today's
// velindor-render: made again, each has the same size and nearly every
// pixel the same (type and antialiasing may move a little), no kept figure
// is left without its command, and on each the boxes the command placed
// (labels, key, scale bar) neither overlap nor leave the picture.
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>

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

struct Pixeles {
  int ancho = 0;
  int alto = 0;
  std::vector<png_byte> rgb;
};

Pixeles Leer(const fs::path& ruta) {
  png_image imagen{};
  imagen.version = PNG_IMAGE_VERSION;
  Pixeles p;
  if (!png_image_begin_read_from_file(&imagen, ruta.c_str())) {
    ADD_FAILURE() << "no se lee " << ruta;
    return p;
  }
  imagen.format = PNG_FORMAT_RGB;
  p.rgb.resize(PNG_IMAGE_SIZE(imagen));
  if (!png_image_finish_read(&imagen, nullptr, p.rgb.data(), 0, nullptr)) {
    ADD_FAILURE() << "no se lee " << ruta;
    return {};
  }
  p.ancho = static_cast<int>(imagen.width);
  p.alto = static_cast<int>(imagen.height);
  return p;
}

std::set<std::string> Figuras(const fs::path& carpeta) {
  std::set<std::string> nombres;
  for (const fs::directory_entry& e : fs::directory_iterator(carpeta)) {
    if (e.path().extension() == ".png") nombres.insert(e.path().filename().string());
  }
  return nombres;
}

TEST(EjemplosDocs, CadaFiguraGuardadaSeRehaceIgualYSinSolapes) {
  std::string plantilla = (fs::path(::testing::TempDir()) / "ejemplos-XXXXXX").string();
  ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
  const fs::path dir = plantilla;
  const fs::path docs = VELINDOR_DOCS_EJEMPLOS;
  const fs::path cajas = dir / "cajas.jsonl";
  prueba::OpcionesLanzar opciones;
  opciones.entornoExtra = {std::string(kVariableCajas) + "=" + cajas.string()};
  const prueba::Resultado r = prueba::Lanzar(
      {"/bin/sh", (docs / "figuras.sh").string(), VELINDOR_RENDER_PROGRAMA, dir.string()}, dir,
      opciones);
  ASSERT_EQ(r.estado, 0) << r.errores;

  const std::set<std::string> hechas = Figuras(dir);
  EXPECT_EQ(Figuras(docs), hechas) << "cada figura de docs/ejemplos sale de figuras.sh";
  for (const std::string& nombre : hechas) {
    if (!fs::exists(docs / nombre)) continue;
    const Pixeles nueva = Leer(dir / nombre);
    const Pixeles guardada = Leer(docs / nombre);
    ASSERT_EQ(nueva.ancho, guardada.ancho) << nombre;
    ASSERT_EQ(nueva.alto, guardada.alto) << nombre;
    std::size_t distintos = 0;
    for (std::size_t i = 0; i + 2 < nueva.rgb.size(); i += 3) {
      distintos += nueva.rgb[i] != guardada.rgb[i] || nueva.rgb[i + 1] != guardada.rgb[i + 1] ||
                   nueva.rgb[i + 2] != guardada.rgb[i + 2];
    }
    EXPECT_LT(distintos, nueva.rgb.size() / 3 / 50)
        << nombre << ": rehágala con docs/ejemplos/figuras.sh build/bin/velindor-render docs/ejemplos";
  }

  // One line of boxes for each figure the script drew.
  std::ifstream lineas(cajas);
  std::string linea;
  int figuras = 0;
  while (std::getline(lineas, linea)) {
    const nlohmann::json j = nlohmann::json::parse(linea);
    SCOPED_TRACE(j["salida"].get<std::string>());
    const CajasPagina c = prueba::CajasDeJson(j);
    prueba::ComprobarCajas(c);
    ++figuras;
    // The paths' numbers are placed with the other labels.
    if (j["salida"].get<std::string>().ends_with("renacuajo-herradura.png")) {
      std::set<std::string> rotulos;
      for (const CajaPagina& k : c.cajas) rotulos.insert(k.texto);
      EXPECT_TRUE(rotulos.count("1") && rotulos.count("2"));
    }
  }
  EXPECT_EQ(figuras, static_cast<int>(hechas.size()));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace velindor
