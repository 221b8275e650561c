// What a figure writes: one unit of length on the whole page (the axes'
// titles, the key's lengths and the scale bar), at most four significant
// figures in every number, and the summary's numbers in their shortest
// exact form. Read back from the PDF with pdftotext, as a reader finds it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analysis/figura.h"
#include "render/plan_figura.h"
#include "render/superposicion.h"
#include "tests/analysis/escenarios.h"
#include "tests/render/proceso_prueba.h"

namespace velindor {
namespace {

namespace fs = std::filesystem;

// The significant figures of a number as the figure writes it ("384 400",
// "1,497", "0,0012", "5,2 × 10⁻⁵"): the digits less the leading zeros, and
// less the trailing zeros of a whole number.
int Cifras(std::string n) {
  std::string d;
  bool coma = false;
  for (char c : n) {
    if (c >= '0' && c <= '9') d += c;
    if (c == ',') coma = true;
  }
  d.erase(0, std::min(d.find_first_not_of('0'), d.size()));
  if (!coma) d.erase(d.find_last_not_of('0') + 1);
  return static_cast<int>(d.size());
}

TEST(NumerosFigura, UnaUnidadYCuatroCifras) {
  struct Caso {
    std::vector<std::string> argumentos;
    std::string unidad;  // as the key writes it
  };
  const std::vector<Caso> casos = {
      // The frame spans some 6 x 10⁸ m: km everywhere.
      {{"--par", "tierra-luna", "--criterio", "laplace"}, "km"},
      // Several au: the key's radii, once in millions of km, now in au.
      {{"--par", "sol-jupiter"}, "au"},
      // A view a few 10⁹ m wide about the Earth.
      {{"--par", "sol-tierra", "--vista", "149598261150.4425,0,9e6", "--orbita", "384400000"},
       "millones de km"},
  };
  const std::regex longitud("([0-9][0-9 ,]*) (km|millones de km|au|m)\\b");
  const std::regex titulo("[xy] \\(([^)]*)\\)");
  const std::regex constante("C = ([0-9][0-9,]*)");
  std::string plantilla = (fs::path(::testing::TempDir()) / "numeros-XXXXXX").string();
  ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
  const fs::path dir = plantilla;
  for (const Caso& caso : casos) {
    std::vector<std::string> args = {
        VELINDOR_RENDER_PROGRAMA, "--ejes", "--superponer",
        "frontera,neutro,hill,laplace,lagrange,roche,jacobi", "-o", (dir / "f.pdf").string()};
    args.insert(args.end(), caso.argumentos.begin(), caso.argumentos.end());
    SCOPED_TRACE(caso.argumentos[1]);
    const prueba::Resultado r = prueba::Lanzar(args, dir);
    ASSERT_EQ(r.estado, 0) << r.errores;
    const prueba::Resultado t = prueba::Lanzar({"pdftotext", "-raw", (dir / "f.pdf").string(), "-"}, dir);
    ASSERT_EQ(t.estado, 0);
    std::set<std::string> unidades;
    for (std::sregex_iterator i(t.salida.begin(), t.salida.end(), longitud), fin; i != fin; ++i) {
      unidades.insert((*i)[2]);
      EXPECT_LE(Cifras((*i)[1]), 4) << (*i)[0];
    }
    EXPECT_EQ(unidades, std::set<std::string>{caso.unidad}) << t.salida;
    std::set<std::string> titulos;
    for (std::sregex_iterator i(t.salida.begin(), t.salida.end(), titulo), fin; i != fin; ++i) {
      titulos.insert((*i)[1] == "10\u2076 km" ? std::string("millones de km") : std::string((*i)[1]));
    }
    EXPECT_EQ(titulos, std::set<std::string>{caso.unidad}) << t.salida;
    // The zero-velocity curve's C too.
    bool conC = false;
    for (std::sregex_iterator i(t.salida.begin(), t.salida.end(), constante), fin; i != fin; ++i) {
      EXPECT_LE(Cifras((*i)[1]), 4) << (*i)[0];
      conC = true;
    }
    EXPECT_TRUE(conC) << t.salida;
  }
  fs::remove_all(dir);
}

// The summary writes each number in the shortest text that reads back as
// the same double: never more digits than that needs.
TEST(NumerosFigura, ElResumenEnSuFormaExactaMasCorta) {
  const fs::path dir = fs::path(::testing::TempDir());
  const prueba::Resultado r = prueba::Lanzar(
      {VELINDOR_RENDER_PROGRAMA, "--par", "sol-tierra", "--criterio", "roche", "--vista", "menor",
       "--resumen"},
      dir);
  ASSERT_EQ(r.estado, 0) << r.errores;
  const std::regex decimal("-?[0-9]+\\.[0-9]+(?:[eE][-+]?[0-9]+)?|-?[0-9]+[eE][-+]?[0-9]+");
  int vistos = 0;
  for (std::sregex_iterator i(r.salida.begin(), r.salida.end(), decimal), fin; i != fin; ++i) {
    const std::string texto = (*i)[0];
    const double v = std::stod(texto);
    // The fewest significant digits that give back v.
    int minimo = 1;
    char buf[64];
    for (; minimo <= 17; ++minimo) {
      std::snprintf(buf, sizeof buf, "%.*g", minimo, v);
      if (std::stod(buf) == v) break;
    }
    const std::string mantisa = texto.substr(0, texto.find_first_of("eE"));
    EXPECT_LE(Cifras(mantisa), minimo) << texto;
    ++vistos;
  }
  EXPECT_GT(vistos, 20);
}

// Line widths are printed points: at a fixed printed width --escala adds
// pixels, not thicker lines, and without a printed width the picture
// prints at 96 dpi at escala 1, so the same holds.
TEST(NumerosFigura, ElGrosorImpresoNoCambiaConLaEscala) {
  ProgresoMudo progreso;
  const struct {
    std::optional<double> cm;
    bool ejes;
    bool tipoEntero;  // the type at its 8 points: the line at 1.125 pt
  } casos[] = {{std::nullopt, false, true}, {std::nullopt, true, true}, {8.5, false, true},
               {8.5, true, false}, {20.0, true, true}, {3.0, false, false}};
  for (const auto& caso : casos) {
    SCOPED_TRACE((caso.cm ? std::to_string(*caso.cm) : std::string("sin ancho")) +
                 (caso.ejes ? " con ejes" : ""));
    double primero = 0;
    for (const int escala : {1, 2, 4, 8}) {
      const Figura f = DibujarFigura(prueba::TierraLuna(), OpcionesFigura{escala, false}, progreso);
      Presentacion p;
      p.cuales.hill = p.cuales.laplace = true;
      p.ejes = caso.ejes;
      p.escala = escala;
      p.anchoCm = caso.cm;
      const Lamina l = LaminaDeLaFigura(f, p);
      const double puntos = dibujo::Grosor(l) * l.disposicion.puntosPorPixel;
      if (escala == 1) primero = puntos;
      // The margins are whole pixels: the page's width in pixels, and the
      // points a pixel takes, follow escala to a pixel.
      EXPECT_NEAR(puntos, primero, 2e-3 * primero) << escala;
      if (caso.tipoEntero) {
        EXPECT_NEAR(puntos, 1.125, 2e-3) << escala;
      }
    }
  }
}

}  // namespace
}  // namespace velindor
