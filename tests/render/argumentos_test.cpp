#include "render/argumentos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scenario/presets.h"

namespace velindor {
namespace {

OpcionesRender Leer(std::vector<std::string_view> args) { return LeerArgumentos(args); }

std::string MensajeDeError(std::vector<std::string_view> args) {
  try {
    LeerArgumentos(args);
  } catch (const ArgumentoNoValido& e) {
    return e.what();
  }
  return "(aceptado)";
}

TEST(LeerArgumentos, LoQueNoSeIndicaValeCeroComoEnUnaVentanaNueva) {
  const OpcionesRender op = Leer({"--resumen"});
  EXPECT_EQ(op.datos.DistanciaCuerpos, 0);
  EXPECT_EQ(op.datos.RadioMayor, 0);
  EXPECT_EQ(op.datos.RadioMenor, 0);
  EXPECT_EQ(op.datos.MasaMayor, 0);
  EXPECT_EQ(op.datos.MasaMenor, 0);
  EXPECT_EQ(op.escala, 1);
  EXPECT_FALSE(op.denso);
  EXPECT_FALSE(op.salida.has_value());
  EXPECT_FALSE(op.superponer.Alguna());
}

// Every name takes the value of the menu item of the same body under the
// same quantity.
TEST(LeerArgumentos, LosNombresTomanLosValoresDeLosMenus) {
  struct Caso {
    const char* opcion;
    const char* nombre;
    const char* elemento;
  };
  for (const Caso& c : {
           Caso{"--distancia", "tierra-luna", "mnutierraluna"},
           Caso{"--distancia", "sol-tierra", "mnuSoltierra"},
           Caso{"--distancia", "sol-jupiter", "mnuSoljupiter"},
           Caso{"--masa-mayor", "sol", "mnusol"},
           Caso{"--masa-mayor", "jupiter", "mnuJupiter"},
           Caso{"--masa-mayor", "saturno", "mnusaturno"},
           Caso{"--masa-mayor", "tierra", "mnutierra2"},
           Caso{"--masa-menor", "luna", "mnuluna"},
           Caso{"--masa-menor", "marte", "mnuMarte"},
           Caso{"--masa-menor", "mercurio", "mnuMercurio"},
           Caso{"--radio-mayor", "tierra", "mnutierra"},
           Caso{"--radio-mayor", "jupiter", "mnnuradiojupiter"},
           Caso{"--radio-mayor", "sol", "mnuradiosol"},
           Caso{"--radio-menor", "luna", "mnuradioluna"},
           Caso{"--radio-menor", "mercurio", "mnumenormercurio"},
           Caso{"--radio-menor", "marte", "mnumenormarte"},
       }) {
    const OpcionesRender op = Leer({c.opcion, c.nombre, "--resumen"});
    DatosCuerpos esperado;
    AplicarPreset(esperado, *BuscarPreset(c.elemento));
    EXPECT_EQ(op.datos.DistanciaCuerpos, esperado.DistanciaCuerpos) << c.opcion << " " << c.nombre;
    EXPECT_EQ(op.datos.RadioMayor, esperado.RadioMayor) << c.opcion << " " << c.nombre;
    EXPECT_EQ(op.datos.RadioMenor, esperado.RadioMenor) << c.opcion << " " << c.nombre;
    EXPECT_EQ(op.datos.MasaMayor, esperado.MasaMayor) << c.opcion << " " << c.nombre;
    EXPECT_EQ(op.datos.MasaMenor, esperado.MasaMenor) << c.opcion << " " << c.nombre;
  }
}

TEST(LeerArgumentos, ElAtajoPoneSusCincoValoresYLaUltimaOpcionManda) {
  const OpcionesRender atajo = Leer({"--atajo", "--resumen"});
  EXPECT_EQ(atajo.datos.MasaMayor, 6.018e24);
  EXPECT_EQ(atajo.datos.DistanciaCuerpos, 384400000.0);
  EXPECT_EQ(atajo.datos.RadioMayor, 6397770.0);
  EXPECT_EQ(atajo.datos.MasaMenor, 7.37e22);
  EXPECT_EQ(atajo.datos.RadioMenor, 1737500.0);

  const OpcionesRender despues = Leer({"--atajo", "--masa-menor=marte", "--resumen"});
  EXPECT_EQ(despues.datos.MasaMenor, 6.4584e23);
  const OpcionesRender antes = Leer({"--masa-menor", "marte", "--atajo", "--resumen"});
  EXPECT_EQ(antes.datos.MasaMenor, 7.37e22);
}

TEST(LeerArgumentos, SalidaEscalaDensoYSuperposiciones) {
  const OpcionesRender op =
      Leer({"-o", "a b $HOME *.png", "--escala", "16", "--denso", "--superponer", "neutro,hill"});
  EXPECT_EQ(op.salida, "a b $HOME *.png");
  EXPECT_EQ(op.escala, 16);
  EXPECT_TRUE(op.denso);
  EXPECT_TRUE(op.superponer.neutro);
  EXPECT_TRUE(op.superponer.hill);
  EXPECT_FALSE(op.superponer.frontera);
  EXPECT_FALSE(op.superponer.laplace);

  const OpcionesRender todas =
      Leer({"--salida=x.png", "--escala=1", "--superponer=frontera,hill,laplace,neutro"});
  EXPECT_EQ(todas.salida, "x.png");
  EXPECT_TRUE(todas.superponer.frontera && todas.superponer.hill && todas.superponer.laplace &&
              todas.superponer.neutro);

  // A negative number is the value of the option before it, not an option.
  EXPECT_EQ(Leer({"--distancia", "-5", "--resumen"}).datos.DistanciaCuerpos, -5);
}

// Each bad argument is refused with a message that names it.
TEST(LeerArgumentos, UnArgumentoMaloSeRechazaNombrandolo) {
  struct Caso {
    std::vector<std::string_view> args;
    std::vector<std::string> nombrados;
  };
  const std::vector<Caso> casos = {
      {{"--distancia", "1e999", "--resumen"}, {"--distancia", "'1e999'"}},
      {{"--distancia", "12abc", "--resumen"}, {"--distancia", "'12abc'"}},
      {{"--masa-mayor", "1,5", "--resumen"}, {"--masa-mayor", "'1,5'"}},
      {{"--radio-menor", "", "--resumen"}, {"--radio-menor", "''"}},
      {{"--radio-mayor=inf", "--resumen"}, {"--radio-mayor", "'inf'"}},
      {{"--masa-menor", "sol", "--resumen"}, {"--masa-menor", "'sol'", "luna, marte, mercurio"}},
      {{"--radio-menor", "tierra", "--resumen"}, {"--radio-menor", "'tierra'"}},
      {{"--distancia", "Tierra-Luna", "--resumen"}, {"'Tierra-Luna'"}},
      {{"--resumen", "--distancia"}, {"falta el valor", "'--distancia'"}},
      {{"--escala", "0", "--resumen"}, {"--escala", "'0'", "1 a 16"}},
      {{"--escala", "17", "--resumen"}, {"--escala", "'17'"}},
      {{"--escala", "2.5", "--resumen"}, {"--escala", "'2.5'"}},
      {{"--escala", "", "--resumen"}, {"--escala", "''"}},
      {{"--superponer", "hil", "--resumen"}, {"--superponer", "'hil'"}},
      {{"--superponer", "frontera,", "--resumen"}, {"--superponer", "''"}},
      {{"--colores", "--resumen"}, {"opción desconocida", "'--colores'"}},
      {{"--resumen", "-x"}, {"'-x'"}},
      {{"--resumen", "tierra.png"}, {"argumento no reconocido", "'tierra.png'"}},
      {{"--atajo=si", "--resumen"}, {"'--atajo'", "no lleva valor"}},
      {{"-o", "", "--resumen"}, {"'-o'", "vacío"}},
      {{"--distancia", "\x1b[2J", "--resumen"}, {"'\\x1b[2J'"}},
      {{"--distancia", "tierra-luna"}, {"nada que hacer", "-o", "--resumen"}},
      {{}, {"nada que hacer"}},
  };
  for (const Caso& c : casos) {
    const std::string mensaje = MensajeDeError(c.args);
    for (const std::string& n : c.nombrados) {
      EXPECT_NE(mensaje.find(n), std::string::npos) << "mensaje: " << mensaje << "\nfalta: " << n;
    }
  }
}

TEST(LeerArgumentos, LaAyudaNoNecesitaNadaMasYTraeUnEjemplo) {
  EXPECT_TRUE(Leer({"--help"}).ayuda);
  EXPECT_TRUE(Leer({"-h"}).ayuda);
  const std::string ayuda = TextoAyuda();
  for (const char* texto : {"--distancia", "--radio-mayor", "--radio-menor", "--masa-mayor",
                            "--masa-menor", "--atajo", "-o", "--escala", "--resumen",
                            "--superponer", "--denso", "Ejemplos:", "velindor-render --"}) {
    EXPECT_NE(ayuda.find(texto), std::string::npos) << texto;
  }
}

}  // namespace
}  // namespace velindor
