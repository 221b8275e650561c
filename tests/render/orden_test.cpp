// The command as a script runs it: exit status, messages, the summary and
// the file it leaves, or does not leave, behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/render/proceso_prueba.h"

namespace velindor {
namespace {

namespace fs = std::filesystem;
using prueba::Contenido;
using prueba::Resultado;

// The number after "clave": in the summary.
double NumeroDe(const std::string& json, const std::string& clave) {
  const std::string buscado = "\"" + clave + "\": ";
  const std::size_t i = json.find(buscado);
  if (i == std::string::npos) {
    ADD_FAILURE() << "falta " << clave;
    return 0;
  }
  return std::stod(json.substr(i + buscado.size()));
}

const std::vector<std::string> kTierraLuna = {
    "--distancia", "tierra-luna",   "--masa-mayor", "tierra",        "--masa-menor",
    "luna",        "--radio-mayor", "tierra",       "--radio-menor", "luna"};

std::vector<std::string> Mas(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class Orden : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string plantilla = (fs::path(::testing::TempDir()) / "orden-XXXXXX").string();
    ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
    dir_ = plantilla;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the program with these arguments, no shell in between, standard
  // output and error into files.
  Resultado Ejecutar(const std::vector<std::string>& args) {
    std::vector<std::string> todos = {VELINDOR_RENDER_PROGRAMA};
    todos.insert(todos.end(), args.begin(), args.end());
    return prueba::Lanzar(std::move(todos), dir_);
  }

  std::set<std::string> Nombres() const {
    std::set<std::string> n;
    for (const auto& e : fs::directory_iterator(dir_)) n.insert(e.path().filename());
    return n;
  }

  fs::path dir_;
};

TEST_F(Orden, TierraLunaEscribeLaImagenYElResumen) {
  const fs::path png = dir_ / "tierra luna.png";
  const Resultado r = Ejecutar(Mas(kTierraLuna, {"-o", png.string(), "--resumen"}));
  ASSERT_EQ(r.estado, 0) << r.errores;
  EXPECT_EQ(r.errores, "");
  EXPECT_EQ(Contenido(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(Nombres(), std::set<std::string>{"tierra luna.png"});

  for (const char* campo :
       {R"("DistanciaCuerpos": 384400000.0,)", R"("RadioMayor": 6378000.0,)",
        R"("RadioMenor": 1740000.0,)", R"("MasaMayor": 5.98e+24,)", R"("MasaMenor": 7.37e+22,)",
        R"("AnchoTotal": 600954000.0,)", R"("anillos": 155,)", R"("muestras": 55955,)",
        R"("tipo": "circulo",)"}) {
    EXPECT_NE(r.salida.find(campo), std::string::npos) << campo << "\n" << r.salida;
  }
  EXPECT_NEAR(NumeroDe(r.salida, "puntoNeutro"), 346000e3, 1000e3);
  EXPECT_EQ(NumeroDe(r.salida, "muestrasDominaMayor") + NumeroDe(r.salida, "muestrasDominaMenor"),
            55955);
  EXPECT_EQ(r.salida.front(), '{');
  EXPECT_EQ(r.salida.substr(r.salida.size() - 2), "}\n");
}

TEST_F(Orden, CasosDegeneradosDanNullONingunaNuncaInfinitos) {
  Resultado r = Ejecutar(Mas(kTierraLuna, {"--masa-menor", "5.98e24", "--resumen", "--denso"}));
  ASSERT_EQ(r.estado, 0) << r.errores;
  EXPECT_NE(r.salida.find(R"("tipo": "recta")"), std::string::npos) << r.salida;
  EXPECT_NE(r.salida.find(R"("x": 192200000.0)"), std::string::npos) << r.salida;
  EXPECT_NE(r.salida.find(R"("anillos": null)"), std::string::npos) << r.salida;

  r = Ejecutar(Mas(kTierraLuna, {"--masa-menor", "0", "--resumen"}));
  ASSERT_EQ(r.estado, 0) << r.errores;
  EXPECT_NE(r.salida.find(R"("tipo": "ninguna")"), std::string::npos) << r.salida;
  EXPECT_NE(r.salida.find(R"("puntoNeutro": null)"), std::string::npos) << r.salida;
  EXPECT_NE(r.salida.find(R"("muestrasDominaMenor": 0)"), std::string::npos) << r.salida;
  for (const Resultado* x : {&r}) {
    EXPECT_EQ(x->salida.find("inf"), std::string::npos);
    EXPECT_EQ(x->salida.find("nan"), std::string::npos);
  }
}

TEST_F(Orden, ArgumentosMalosSalenConDosNombrandolos) {
  struct Caso {
    std::vector<std::string> args;
    std::string nombrado;
  };
  for (const Caso& c : {
           Caso{{"--distancia", "1e999", "--resumen"}, "'1e999'"},
           Caso{{"--distancia", "12abc", "--resumen"}, "'12abc'"},
           Caso{{"--masa-mayor", "1,5", "--resumen"}, "'1,5'"},
           Caso{{"--radio-mayor", "", "--resumen"}, "''"},
           Caso{{"--escala", "17", "-o", "x.png"}, "'17'"},
           Caso{{"--superponer", "todo", "--resumen"}, "'todo'"},
           Caso{{"--salida"}, "'--salida'"},
           Caso{{"--rapido", "--resumen"}, "'--rapido'"},
           Caso{{"--distancia", "tierra-luna"}, "nada que hacer"},
           // A noncharacter, refused before anything is drawn.
           Caso{{"--atajo", "--titulo", "a\xef\xbf\xbe" "b", "-o", "t.svg"},
                "'a\\xef\\xbf\\xbeb'"},
       }) {
    const Resultado r = Ejecutar(c.args);
    EXPECT_EQ(r.estado, 2) << c.nombrado;
    EXPECT_NE(r.errores.find(c.nombrado), std::string::npos) << r.errores;
    EXPECT_EQ(r.salida, "");
  }
  EXPECT_TRUE(Nombres().empty());
}

// A fresh window's zeros stop the run with an arithmetic error: the report
// goes to standard error, the status is 1, and no file is left, not even a
// partial one; a file of the same name stays as it was.
TEST_F(Orden, UnFalloAritmeticoSaleConUnoYNoDejaArchivo) {
  const fs::path png = dir_ / "figura.png";
  for (bool denso : {false, true}) {
    std::vector<std::string> args = {"-o", png.string(), "--resumen"};
    if (denso) args.push_back("--denso");
    const Resultado r = Ejecutar(args);
    EXPECT_EQ(r.estado, 1) << denso;
    EXPECT_NE(r.errores.find("error aritmético"), std::string::npos) << r.errores;
    EXPECT_EQ(r.salida, "") << "sin resumen tras un fallo";
    EXPECT_TRUE(Nombres().empty()) << denso;
  }

  std::ofstream(png, std::ios::binary) << "la figura de ayer";
  const Resultado r = Ejecutar({"--atajo", "--distancia", "0", "-o", png.string()});
  EXPECT_EQ(r.estado, 1);
  EXPECT_EQ(Contenido(png), "la figura de ayer");
  EXPECT_EQ(Nombres(), std::set<std::string>{"figura.png"});

  // A good run then replaces it with a complete picture.
  const Resultado bien = Ejecutar({"--atajo", "-o", png.string()});
  EXPECT_EQ(bien.estado, 0) << bien.errores;
  EXPECT_EQ(Contenido(png).substr(0, 4), "\x89PNG");
}

// A distance far too small for the radii would take more rings than can be
// counted: refused at once with the report in words, status 1, no file.
TEST_F(Orden, DemasiadosAnillosSaleConUnoSinArchivo) {
  const fs::path png = dir_ / "figura.png";
  const Resultado r =
      Ejecutar(Mas(kTierraLuna, {"--distancia", "1", "-o", png.string(), "--resumen"}));
  EXPECT_EQ(r.estado, 1);
  EXPECT_EQ(r.errores.substr(r.errores.rfind("velindor-render: ")),
            "velindor-render: error aritmético: Demasiados anillos: 1.8E+09 (el límite es "
            "16777216). Los anillos se separan una centésima de la distancia y llegan hasta el "
            "borde del dibujo, a tres veces la mitad de la distancia más los radios: la "
            "distancia es demasiado pequeña frente a los radios. Aumente la distancia o reduzca "
            "los radios.\n");
  EXPECT_EQ(r.salida, "");
  EXPECT_TRUE(Nombres().empty());

  // A mass typed as a radius: a run that would never end.
  const Resultado masa =
      Ejecutar(Mas(kTierraLuna, {"--radio-menor", "5.98e24", "-o", png.string()}));
  EXPECT_EQ(masa.estado, 1);
  EXPECT_NE(masa.errores.find("error aritmético: Demasiados anillos: 4.7E+18"),
            std::string::npos)
      << masa.errores;
  EXPECT_TRUE(Nombres().empty());
}

TEST_F(Orden, NoSePuedeEscribirSaleConTres) {
  const Resultado r = Ejecutar({"--atajo", "-o", (dir_ / "falta" / "x.png").string()});
  EXPECT_EQ(r.estado, 3);
  EXPECT_NE(r.errores.find("falta/x.png"), std::string::npos) << r.errores;
}

TEST_F(Orden, AyudaYVersion) {
  Resultado r = Ejecutar({"--help"});
  EXPECT_EQ(r.estado, 0);
  EXPECT_NE(r.salida.find("Ejemplos:"), std::string::npos);
  EXPECT_NE(r.salida.find("--superponer"), std::string::npos);
  r = Ejecutar({"--version"});
  EXPECT_EQ(r.estado, 0);
  EXPECT_EQ(r.salida.rfind("velindor-render ", 0), 0u) << r.salida;
}

}  // namespace
}  // namespace velindor
