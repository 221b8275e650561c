// The figures of motion in docs/ejemplos are what their script makes with
// today's velindor-render: made again, each has the same size and nearly
// every pixel the same (type and antialiasing may move a little).
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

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

TEST(EjemplosDocs, LasFigurasDeMovimientoSeRehacenIguales) {
  std::string plantilla = (fs::path(::testing::TempDir()) / "ejemplos-XXXXXX").string();
  ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
  const fs::path dir = plantilla;
  const fs::path docs = VELINDOR_DOCS_EJEMPLOS;
  const prueba::Resultado r = prueba::Lanzar(
      {"/bin/sh", (docs / "movimiento.sh").string(), VELINDOR_RENDER_PROGRAMA, dir.string()}, dir);
  ASSERT_EQ(r.estado, 0) << r.errores;
  for (const char* nombre : {"reinos-captura.png", "renacuajo-herradura.png"}) {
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
        << nombre << ": rehágala con docs/ejemplos/movimiento.sh build/bin/velindor-render docs/ejemplos";
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace velindor
