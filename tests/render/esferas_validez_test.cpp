// Hill's and Laplace's radii come from formulas for a minor mass far below
// the major one. Where |m| >= |M| the figure draws neither sphere and its
// key says why, and the summary gives both radii as null with the reason.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/figura.h"
#include "render/plan_figura.h"
#include "render/superposicion.h"
#include "tests/analysis/escenarios.h"
#include "tests/render/proceso_prueba.h"

namespace velindor {
namespace {

struct Caso {
  const char* nombre;
  double masaMenor;  // the Earth's mass is the major one
  bool valida;
};

const Caso kCasos[] = {
    {"la Luna", 7.37e22, true},
    {"casi tan pesado", 5.97e24, true},
    {"igual de pesado", 5.98e24, false},
    {"cuatro veces más pesado, la esfera de Hill pasaría de d", 4 * 5.98e24, false},
};

TEST(EsferasValidez, SinFormulaNiSeDibujanNiSeDan) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("esferas_validez_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.nombre);
    DatosCuerpos datos = prueba::TierraLuna();
    datos.MasaMenor = c.masaMenor;
    ProgresoMudo progreso;
    const Figura f = DibujarFigura(datos, OpcionesFigura{1, false}, progreso);
    Presentacion p;
    p.cuales.hill = p.cuales.laplace = true;
    const Lamina l = LaminaDeLaFigura(f, p);

    int circulos = 0;
    for (const dibujo::Trazo& t : dibujo::Planear(l).trazos) circulos += t.forma == dibujo::Forma::Circulo;
    EXPECT_EQ(circulos, c.valida ? 2 : 0);
    int notas = 0;
    for (const LineaLeyenda& linea : Leyenda(l)) {
      const bool esfera = linea.texto.starts_with("Esfera de Hill: ") ||
                          linea.texto.starts_with("Esfera de Laplace: ");
      if (!esfera) continue;
      const bool nota = linea.texto.ends_with(": no se dibuja, la fórmula supone m ≪ M y aquí m ≥ M");
      EXPECT_EQ(nota, !c.valida) << linea.texto;
      EXPECT_EQ(linea.dibujada, c.valida) << linea.texto;
      notas += nota;
    }
    EXPECT_EQ(notas, c.valida ? 0 : 2);

    const prueba::Resultado r = prueba::Lanzar(
        {VELINDOR_RENDER_PROGRAMA, "--atajo", "--masa-mayor", "5.98e24", "--masa-menor", std::to_string(c.masaMenor),
         "--resumen"},
        dir);
    ASSERT_EQ(r.estado, 0) << r.errores;
    const nlohmann::json j = nlohmann::json::parse(r.salida);
    EXPECT_EQ(j.at("radioHill").is_number(), c.valida);
    EXPECT_EQ(j.at("radioLaplace").is_number(), c.valida);
    if (c.valida) {
      EXPECT_TRUE(j.at("notaEsferas").is_null());
    } else {
      EXPECT_TRUE(j.at("radioHill").is_null());
      EXPECT_EQ(j.at("notaEsferas"), "la fórmula supone m ≪ M y aquí m ≥ M");
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velindor
