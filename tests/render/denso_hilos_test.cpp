// The dense map when the system lets fewer worker threads start than asked
// for, or none at all: the same picture, the same counts, the same fault.
#include <gtest/gtest.h>

#include <string>

#include "analysis/figura.h"
#include "analysis/mapa_denso.h"
#include "scenario/fallo.h"
#include "tests/analysis/escenarios.h"

namespace velindor {
namespace {

class DensoConPocosHilos : public ::testing::Test {
 protected:
  void TearDown() override { prueba::LimitarHilosMapaDenso(-1); }

  static Figura Dibujar(const DatosCuerpos& d, int escala) {
    ProgresoMudo progreso;
    return DibujarFigura(d, {escala, true}, progreso);
  }

  static std::string Fallo(const DatosCuerpos& d) {
    try {
      Dibujar(d, 1);
    } catch (const FalloEjecucion& f) {
      return f.what();
    }
    return "(sin fallo)";
  }
};

TEST_F(DensoConPocosHilos, DibujaLoMismoConLosQueArrancanOEnElHiloQueLlama) {
  const DatosCuerpos d = prueba::TierraLuna();
  const Figura todos = Dibujar(d, 2);

  // A minor mass so large that its pull overflows next to its centre.
  DatosCuerpos desborda;
  desborda.DistanciaCuerpos = 3;
  desborda.RadioMayor = 1e-3;
  desborda.MasaMayor = 1;
  desborda.MasaMenor = 1e308;
  const std::string falloConTodos = Fallo(desborda);
  ASSERT_NE(falloConTodos, "(sin fallo)");

  for (int limite : {0, 1}) {
    prueba::LimitarHilosMapaDenso(limite);
    const Figura pocos = Dibujar(d, 2);
    EXPECT_EQ(pocos.recuento.muestras, todos.recuento.muestras) << limite;
    EXPECT_EQ(pocos.recuento.dominaMayor, todos.recuento.dominaMayor) << limite;
    EXPECT_EQ(pocos.recuento.dominaMenor, todos.recuento.dominaMenor) << limite;
    const SuperficieRaster& a = todos.superficie;
    const SuperficieRaster& b = pocos.superficie;
    int distintos = 0;
    for (int f = 0; f < a.AltoPx(); ++f) {
      for (int c = 0; c < a.AnchoPx(); ++c) distintos += a.Pixel(c, f) != b.Pixel(c, f);
    }
    EXPECT_EQ(distintos, 0) << limite;
    EXPECT_EQ(Fallo(desborda), falloConTodos) << limite;
  }
}

}  // namespace
}  // namespace velindor
