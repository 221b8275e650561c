#include "render/superposicion.h"

#include <gtest/gtest.h>

#include "render/fuente_mini.h"

namespace velindor {
namespace {

// Every character the legend can show is in the font, accents included;
// anything else gets the box.
TEST(FuenteMini, TieneTodoElAsciiImprimibleYLasLetrasEspanolas) {
  const fuente::Glifo& caja = fuente::GlifoDe(U'\u4E00');
  for (char32_t c = U' '; c <= U'~'; ++c) EXPECT_NE(&fuente::GlifoDe(c), &caja) << int(c);
  for (char32_t c : std::u32string(U"áéíóúüñÁÉÍÓÚÜÑ¿¡°")) {
    EXPECT_NE(&fuente::GlifoDe(c), &caja) << int(c);
  }
  EXPECT_EQ(fuente::DecodificarUtf8("Año ñ"), U"Año ñ");
  EXPECT_EQ(fuente::DecodificarUtf8("a\xC3"), U"a\uFFFD");
  EXPECT_EQ(fuente::AnchoTexto("km"), 11);
  EXPECT_EQ(fuente::AnchoTexto(""), 0);
}

}  // namespace
}  // namespace velindor
