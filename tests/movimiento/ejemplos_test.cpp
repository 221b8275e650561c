// The named examples: the ones of each pair, and bodies so large that some
// cannot start.
#include "movimiento/ejemplos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "movimiento/trayectoria.h"
#include "scenario/presets.h"

namespace velindor {
namespace {

std::vector<std::string> Nombres(const std::vector<EjemploTrayectoria>& lista) {
  std::vector<std::string> r;
  for (const EjemploTrayectoria& e : lista) r.emplace_back(e.nombre);
  return r;
}

TEST(Ejemplos, LosDeCadaPar) {
  DatosCuerpos d;
  AplicarAtajo(d);
  const std::vector<std::string> todos = {"renacuajo", "herradura", "lyapunov-l1", "retrograda",
                                          "captura-l1", "escape-l1"};
  EXPECT_EQ(Nombres(EjemplosTrayectoria(d, "tierra-luna")), todos);
  std::vector<std::string> conTroyano = todos;
  conTroyano.push_back("troyano");
  EXPECT_EQ(Nombres(EjemplosTrayectoria(d, "sol-jupiter")), conTroyano);
}

// A minor body that fills its L1 neck: the examples found by integrating
// from a point inside it are left out, not thrown, and every start given
// lies outside both bodies.
TEST(Ejemplos, UnCuerpoQueLlenaElCuelloDeL1) {
  DatosCuerpos d;
  AplicarAtajo(d);
  d.RadioMenor = 0.2 * d.DistanciaCuerpos;
  const std::vector<EjemploTrayectoria> lista = EjemplosTrayectoria(d);
  const std::vector<std::string> nombres = Nombres(lista);
  EXPECT_EQ(nombres, (std::vector<std::string>{"renacuajo", "herradura", "retrograda"}));
  const ProblemaRestringido p(d);
  for (const EjemploTrayectoria& e : lista) {
    EXPECT_NO_THROW(IntegrarTrayectoria(p, e.inicio, 0)) << e.nombre;
  }
  // A major body that reaches L4 too: only the retrograde orbit is left.
  d.RadioMayor = 0.9 * d.DistanciaCuerpos;
  d.RadioMenor = 0.05 * d.DistanciaCuerpos;
  for (const EjemploTrayectoria& e : EjemplosTrayectoria(d)) {
    EXPECT_NO_THROW(IntegrarTrayectoria(ProblemaRestringido(d), e.inicio, 0)) << e.nombre;
  }
}

}  // namespace
}  // namespace velindor
