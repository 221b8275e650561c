#include "plot/progreso.h"

#include <gtest/gtest.h>

#include "scenario/fallo.h"
#include "superficies_prueba.h"

namespace velindor {
namespace {

using prueba::ProgresoGrabador;

TEST(Progreso, InicioFijaElMaximoSinTocarElValor) {
  ProgresoGrabador p;
  p.valor = 7;
  InformeInicio(p, 155.6764f);
  EXPECT_EQ(p.maximo, 155.6764f);
  EXPECT_EQ(p.valor, 7);
  EXPECT_TRUE(p.valores.empty());
}

// The label is repainted before it takes the new percentage, so the screen
// always shows the previous ring's figure.
TEST(Progreso, ElRotuloMuestraElPorcentajeDelAnilloAnterior) {
  ProgresoGrabador p;
  InformeInicio(p, 155.6764f);
  for (int anillo = 1; anillo <= 155; ++anillo) InformeAnillo(p);

  ASSERT_EQ(p.mostrados.size(), 155u);
  EXPECT_EQ(p.mostrados[0], "");
  EXPECT_EQ(p.mostrados[1], "1");
  EXPECT_EQ(p.textos[0], "1");
  EXPECT_EQ(p.textos[77], "50");
  EXPECT_EQ(p.textos[154], "100");
  EXPECT_EQ(p.mostrados[154], p.textos[153]);
  EXPECT_EQ(p.valor, 155);

  InformeFin(p);
  EXPECT_EQ(p.valor, 0);
  EXPECT_EQ(p.texto, "");
  // The last percentage was never repainted.
  EXPECT_EQ(p.mostrados.back(), p.textos[153]);
}

struct CasoPorcentaje {
  float maximo;
  float valorPrevio;
  const char* texto;
};

class Redondeo : public ::testing::TestWithParam<CasoPorcentaje> {};

// With a maximum of 200 every odd value lands exactly on a half: ties go to
// the even neighbour.
TEST_P(Redondeo, MitadesAlParMasCercano) {
  ProgresoGrabador p;
  p.maximo = GetParam().maximo;
  p.valor = GetParam().valorPrevio;
  InformeAnillo(p);
  EXPECT_EQ(p.texto, GetParam().texto);
}

INSTANTIATE_TEST_SUITE_P(Progreso, Redondeo,
                         ::testing::Values(CasoPorcentaje{200, 0, "0"},   // 0.5
                                           CasoPorcentaje{200, 2, "2"},   // 1.5
                                           CasoPorcentaje{200, 4, "2"},   // 2.5
                                           CasoPorcentaje{200, 6, "4"},   // 3.5
                                           CasoPorcentaje{200, 198, "100"},  // 99.5
                                           CasoPorcentaje{3, 0, "33"},
                                           CasoPorcentaje{3, 1, "67"}));

TEST(Progreso, FallosDelPorcentaje) {
  struct Caso {
    float maximo;
    float valor;
    TipoFallo tipo;
  } casos[] = {
      {0, 0, TipoFallo::DivisionPorCero},  // a maximum of zero
      {0.001f, 400, TipoFallo::Desbordamiento},  // beyond 16 bits
      {-0.001f, 400, TipoFallo::Desbordamiento},
  };
  for (const Caso& c : casos) {
    ProgresoGrabador p;
    p.maximo = c.maximo;
    p.valor = c.valor;
    p.texto = "9";
    try {
      InformeAnillo(p);
      ADD_FAILURE() << "no fault for maximum " << c.maximo;
    } catch (const FalloEjecucion& f) {
      EXPECT_EQ(f.Tipo(), c.tipo) << c.maximo;
    }
    // The bar advanced and the label was repainted before the fault; its
    // text stays.
    EXPECT_EQ(p.valor, c.valor + 1);
    EXPECT_EQ(p.mostrados, std::vector<std::string>{"9"});
    EXPECT_EQ(p.texto, "9");
  }
}

}  // namespace
}  // namespace velindor
