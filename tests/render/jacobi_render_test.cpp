// The jacobi criterion in velindor-render: --jacobi, the map at that C, the
// summary's C at the Lagrange points, and the requests refused.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analysis/jacobi.h"
#include "scenario/presets.h"
#include "tests/render/proceso_prueba.h"
#include "tests/render/render_en_carpeta.h"

namespace velindor {
namespace {

namespace fs = std::filesystem;

// Adds to the folder fixture a way to read back a file the command wrote into dir_.
class JacobiProceso : public prueba::RenderEnCarpeta {
 protected:
  std::string Leer(const std::string& nombre) {
    std::ifstream f(dir_ / nombre, std::ios::binary);
    // Reads the whole file as bytes; a file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(f), {}};
  }
};

TEST_F(JacobiProceso, ElResumenDaLaConstanteEnLosPuntosDeLagrange) {
  const prueba::Resultado r = Ejecutar({"--atajo", "--criterio", "jacobi", "--jacobi", "L2", "--resumen"});
  ASSERT_EQ(r.estado, 0) << r.errores;
  const nlohmann::ordered_json j = nlohmann::ordered_json::parse(r.salida);
  EXPECT_EQ(j["criterio"], "jacobi");
  DatosCuerpos d;
  d.DistanciaCuerpos = j["DistanciaCuerpos"].get<double>();
  d.MasaMayor = j["MasaMayor"].get<double>();
  d.MasaMenor = j["MasaMenor"].get<double>();
  // Rebuilds the model from the distance and masses the summary itself reports, so the command's
  // constants are compared with PrepararModeloJacobi on the same inputs.
  const ModeloJacobi m = *PrepararModeloJacobi(d);
  for (int i = 0; i < 5; ++i) {
    const auto& c = j["jacobiL"]["L" + std::to_string(i + 1)];
    // Exact equality: the summary must carry the very double the model computes, and its SI value
    // is that double times unidadC.
    EXPECT_EQ(c["adimensional"].get<double>(), m.cLagrange[i]);
    EXPECT_EQ(c["si"].get<double>(), m.cLagrange[i] * m.unidadC);
  }
  // Fixes a known value, so a model and a command that agree but are both off still fail.
  EXPECT_NEAR(j["jacobiL"]["L1"]["adimensional"].get<double>(), 3.188, 1e-3);
  // Without both masses positive there is no C to give.
  const prueba::Resultado sin = Ejecutar({"--atajo", "--masa-menor", "0", "--resumen"});
  // With the minor mass at zero the summary still succeeds, and jacobiL comes out null.
  ASSERT_EQ(sin.estado, 0) << sin.errores;
  EXPECT_TRUE(nlohmann::ordered_json::parse(sin.salida)["jacobiL"].is_null());
}

// The map at C(L1) given by name or by its number is the same picture, and
// another C gives another.
TEST_F(JacobiProceso, ElMapaSigueALaConstante) {
  DatosCuerpos d;
  AplicarAtajo(d);
  const ModeloJacobi m = *PrepararModeloJacobi(d);
  char numero[40];
  // %.17g gives enough digits to read back the same double, so the map by number must match the
  // map by name byte for byte.
  std::snprintf(numero, sizeof numero, "%.17g", m.cLagrange[0]);
  for (const auto& [jacobi, archivo] : {std::pair{std::string("L1"), "a.png"},
                                        std::pair{std::string(numero), "b.png"},
                                        std::pair{std::string("3.1"), "c.png"}}) {
    const prueba::Resultado r = Ejecutar({"--atajo", "--denso", "--criterio", "jacobi", "--jacobi",
                                          jacobi, "-o", (dir_ / archivo).string()});
    ASSERT_EQ(r.estado, 0) << r.errores;
  }
  // Both pictures are at C(L1), so the files must be identical, while the map at 3.1 must differ.
  EXPECT_EQ(Leer("a.png"), Leer("b.png"));
  EXPECT_NE(Leer("a.png"), Leer("c.png"));
}

TEST_F(JacobiProceso, UnaConstanteMalaSeRechazaNombrandola) {
  struct Caso {
    std::vector<std::string> args;
    const char* mensaje;
  };
  // Each case pairs arguments with the text its refusal must contain: a decimal comma, a point
  // beyond L5, and a pair given with no masses.
  for (const Caso& c : {Caso{{"--atajo", "--jacobi", "3,1", "--resumen"}, "--jacobi: '3,1'"},
                        Caso{{"--atajo", "--jacobi", "L6", "--resumen"}, "--jacobi: 'L6'"},
                        Caso{{"--distancia", "tierra-luna", "--jacobi", "L1", "-o", (dir_ / "x.png").string()},
                             "--jacobi necesita las dos masas positivas"}}) {
    const prueba::Resultado r = Ejecutar(c.args);
    // A refusal ends with status 2, writes nothing to standard output, and leaves no picture
    // behind.
    EXPECT_EQ(r.estado, 2) << c.mensaje;
    EXPECT_NE(r.errores.find(c.mensaje), std::string::npos) << r.errores;
    EXPECT_TRUE(r.salida.empty());
    EXPECT_FALSE(fs::exists(dir_ / "x.png"));
  }
}

}  // namespace
}  // namespace velindor
