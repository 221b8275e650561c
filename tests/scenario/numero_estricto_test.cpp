#include "scenario/numero_estricto.h"

#include <gtest/gtest.h>

namespace velindor {
namespace {

TEST(NumeroEstricto, AceptaUnSoloNumeroFinitoEntero) {
  struct Caso {
    const char* texto;
    double valor;
  };
  for (const Caso& c :
       {Caso{"384400000", 384400000.0}, Caso{"3.844e8", 3.844e8}, Caso{"-2.5", -2.5},
        Caso{"+7", 7.0}, Caso{".5", 0.5}, Caso{"5.", 5.0}, Caso{"1.99E30", 1.99e30},
        Caso{"1e+308", 1e308}, Caso{"-0", -0.0}, Caso{"0", 0.0}}) {
    const std::optional<double> v = LeerNumeroEstricto(c.texto);
    ASSERT_TRUE(v.has_value()) << c.texto;
    EXPECT_EQ(*v, c.valor) << c.texto;
  }
}

TEST(NumeroEstricto, RechazaTodoLoDemas) {
  for (const char* texto :
       {"",     "1e999", "-1e999",   "12abc", "1,5",  " 5",    "5 ",  "\t5", "inf",
        "-inf", "nan",   "infinity", "0x10",  "+-5",  "++5",   "--5", "+",   "-",
        ".",    "e5",    "1e",       "1e+",   "1..2", "1_000", "5\n"}) {
    EXPECT_FALSE(LeerNumeroEstricto(texto).has_value()) << "'" << texto << "'";
  }
}

}  // namespace
}  // namespace velindor
