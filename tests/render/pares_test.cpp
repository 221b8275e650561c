// --par, --pares and the summary's sources.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "render/argumentos.h"
#include "scenario/cuerpos.h"
#include "tests/render/proceso_prueba.h"
#include "tests/render/render_en_carpeta.h"

namespace velindor {
namespace {

namespace fs = std::filesystem;

OpcionesRender Leer(std::vector<std::string_view> args) { return LeerArgumentos(args); }

std::string Fuente(const OpcionesRender& op, Campo campo) {
  return op.fuentes[static_cast<std::size_t>(campo)];
}

TEST(ArgumentoPar, PoneLosCincoValoresDeLaTablaYLasOpcionesPosterioresMandan) {
  DatosCuerpos esperado;
  AplicarPar(esperado, *BuscarPar("marte-fobos"));

  // Options before --par are replaced by it, as a later menu click would.
  const OpcionesRender op = Leer({"--masa-mayor", "1", "--par", "marte-fobos", "--resumen"});
  EXPECT_EQ(op.datos.DistanciaCuerpos, 9376000.0);
  EXPECT_EQ(op.datos.RadioMayor, esperado.RadioMayor);
  EXPECT_EQ(op.datos.RadioMenor, 11080.0);
  EXPECT_EQ(op.datos.MasaMayor, esperado.MasaMayor);
  EXPECT_EQ(op.datos.MasaMenor, 0.0007087 * 1e9 / 6.67430e-11);
  EXPECT_EQ(op.par, "marte-fobos");
  EXPECT_EQ(Fuente(op, Campo::MasaMenor),
            "GM de fobos: 0.0007087 ± 0.0000006 km³/s² (MAR097) / G 6.67430e-11 (CODATA 2018)");
  EXPECT_EQ(Fuente(op, Campo::DistanciaCuerpos),
            "semieje mayor de fobos: 9376 km (JPL SSD mean elements (MAR080))");

  const OpcionesRender cambiado =
      Leer({"--par=tierra-luna", "--masa-menor", "7e22", "--radio-mayor=tierra", "--resumen"});
  EXPECT_EQ(cambiado.datos.MasaMenor, 7e22);
  EXPECT_EQ(cambiado.datos.RadioMayor, 6378000.0) << "el nombre sigue valiendo lo del menú";
  EXPECT_EQ(cambiado.datos.DistanciaCuerpos, 384400000.0);
  EXPECT_EQ(Fuente(cambiado, Campo::MasaMenor), "--masa-menor 7e22");
  EXPECT_EQ(Fuente(cambiado, Campo::RadioMayor), "--radio-mayor tierra");
  EXPECT_EQ(Fuente(cambiado, Campo::RadioMenor).rfind("radio medio de luna: 1737.4", 0), 0u);

  const OpcionesRender atajo = Leer({"--par", "sol-jupiter", "--atajo", "--resumen"});
  EXPECT_EQ(atajo.datos.MasaMayor, 6.018e24);
  for (const std::string& f : atajo.fuentes) EXPECT_EQ(f, "--atajo");

  // The existing preset names keep their values, and without --par there
  // are no sources.
  const OpcionesRender sinPar = Leer({"--distancia", "sol-jupiter", "--resumen"});
  EXPECT_EQ(sinPar.datos.DistanciaCuerpos, 778000000000.0);
  EXPECT_FALSE(sinPar.par.has_value());
}

TEST(ArgumentoPar, UnNombreDesconocidoSeRechazaConLosParecidos) {
  struct Caso {
    std::vector<std::string_view> args;
    const char* mensaje;
  };
  for (const Caso& c : {
           Caso{{"--par", "saturno-titán", "--resumen"}, "¿quiso decir saturno-titan"},
           Caso{{"--par", "luna-tierra", "-o", "x.png"}, "tierra-luna"},
           Caso{{"--par", "xyzzy", "--resumen"},
                "--par: 'xyzzy' no es un par del Sistema Solar (velindor-render --pares"},
           Caso{{"--par", "tierra", "--resumen"}, "no es un par del Sistema Solar"},
           Caso{{"--par"}, "falta el valor de '--par'"},
           Caso{{"--pares=1"}, "'--pares' no lleva valor"},
       }) {
    std::string mensaje = "(aceptado)";
    try {
      LeerArgumentos(c.args);
    } catch (const ArgumentoNoValido& e) {
      mensaje = e.what();
    }
    EXPECT_NE(mensaje.find(c.mensaje), std::string::npos) << mensaje;
  }
  EXPECT_TRUE(Leer({"--pares"}).pares) << "--pares basta: no pide -o ni --resumen";
}

class ParesProceso : public prueba::RenderEnCarpeta {};

TEST_F(ParesProceso, ParesListaCadaParConSusValoresYFuentes) {
  const prueba::Resultado r = Ejecutar({"--pares"});
  ASSERT_EQ(r.estado, 0) << r.errores;
  EXPECT_EQ(r.errores, "");
  for (const ParCuerpos& par : Pares()) {
    const std::size_t fila = r.salida.find("\n" + par.nombre + " ");
    ASSERT_NE(fila, std::string::npos) << par.nombre;
    const std::size_t fin = r.salida.find('\n', r.salida.find('\n', fila + 1) + 1);
    const std::string dos = r.salida.substr(fila, fin - fila);
    EXPECT_NE(dos.find(std::string(par.secundario->gmFuente)), std::string::npos) << dos;
    EXPECT_NE(dos.find(std::string(par.secundario->semiejeFuente)), std::string::npos) << dos;
  }
  EXPECT_NE(r.salida.find("tierra-luna       384400000         6371008.4         1737400"),
            std::string::npos)
      << r.salida;
}

TEST_F(ParesProceso, ElResumenDiceElParYLasFuentesSoloSiSeEligio) {
  const prueba::Resultado sin = Ejecutar({"--atajo", "--resumen"});
  ASSERT_EQ(sin.estado, 0) << sin.errores;
  const nlohmann::ordered_json j = nlohmann::ordered_json::parse(sin.salida);
  EXPECT_FALSE(j.contains("par"));
  EXPECT_FALSE(j.contains("fuentes"));
  EXPECT_EQ(std::prev(j.end()).key(), "jacobiL");

  const prueba::Resultado con =
      Ejecutar({"--par", "pluton-caronte", "--masa-menor", "1.6e21", "--resumen"});
  ASSERT_EQ(con.estado, 0) << con.errores;
  const nlohmann::ordered_json p = nlohmann::ordered_json::parse(con.salida);
  EXPECT_EQ(p["par"], "pluton-caronte");
  EXPECT_EQ(p["DistanciaCuerpos"], 19591000.0);
  EXPECT_EQ(p["MasaMenor"], 1.6e21);
  const nlohmann::ordered_json& f = p["fuentes"];
  std::vector<std::string> claves;
  for (auto it = f.begin(); it != f.end(); ++it) claves.push_back(it.key());
  EXPECT_EQ(claves, (std::vector<std::string>{"DistanciaCuerpos", "RadioMayor", "RadioMenor",
                                              "MasaMayor", "MasaMenor"}));
  EXPECT_EQ(f["MasaMenor"], "--masa-menor 1.6e21");
  EXPECT_EQ(f["MasaMayor"],
            "GM de pluton: 869.3 ± 0.4 km³/s² (PLU060) / G 6.67430e-11 (CODATA 2018)");
  EXPECT_EQ(f["RadioMenor"], "radio medio de caronte: 606.0 ± 1.0 km (IAU WGCCRE 2015)");

  // The same five numbers typed by hand give the same summary, less the two keys.
  const prueba::Resultado aMano = Ejecutar(
      {"--distancia", "19591000", "--radio-mayor", "1188300", "--radio-menor", "606000",
       "--masa-mayor", nlohmann::json(p["MasaMayor"]).dump(), "--masa-menor", "1.6e21", "--resumen"});
  ASSERT_EQ(aMano.estado, 0) << aMano.errores;
  nlohmann::ordered_json sinClaves = p;
  sinClaves.erase("par");
  sinClaves.erase("fuentes");
  EXPECT_EQ(sinClaves.dump(2) + "\n", aMano.salida);
}

TEST_F(ParesProceso, UnParDesconocidoSaleConEstado2) {
  const prueba::Resultado r = Ejecutar({"--par", "tierra-lunа", "--resumen"});  // Cyrillic a
  EXPECT_EQ(r.estado, 2);
  EXPECT_EQ(r.salida, "");
  EXPECT_NE(r.errores.find("¿quiso decir tierra-luna"), std::string::npos) << r.errores;
}

}  // namespace
}  // namespace velindor
