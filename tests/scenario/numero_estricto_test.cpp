#include "scenario/numero_estricto.h"

#include <gtest/gtest.h>

#include <cmath>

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

// Below the smallest double the nearest one is read, as a subnormal or a
// zero of the text's sign; only numbers beyond the largest are refused.
TEST(NumeroEstricto, LoDemasiadoPequenoEsElDoubleMasCercano) {
  struct Caso {
    const char* texto;
    double valor;
  };
  const double minimo = 4.9406564584124654e-324;  // the smallest subnormal
  for (const Caso& c : {Caso{"1e-400", 0.0}, Caso{"-1e-400", -0.0}, Caso{"2.4e-324", 0.0},
                        Caso{"+2.4e-324", 0.0}, Caso{"-2.4e-324", -0.0},
                        Caso{"2.4703282292062327e-324", 0.0},  // just below half the minimum
                        Caso{"2.4703282292062328e-324", minimo}, Caso{"2.5e-324", minimo},
                        Caso{"-4.9e-324", -minimo}, Caso{"1e-310", 1e-310},
                        Caso{"0.000001e-320", 0.0}, Caso{"1000000e-330", 0.0}, Caso{"5000000e-330", minimo},
                        Caso{"1e-99999999999999999999999", 0.0},
                        Caso{"123456789012345678901234567890e-360", 0.0}}) {
    const std::optional<double> v = LeerNumeroEstricto(c.texto);
    ASSERT_TRUE(v.has_value()) << c.texto;
    EXPECT_EQ(*v, c.valor) << c.texto;
    EXPECT_EQ(std::signbit(*v), std::signbit(c.valor)) << c.texto;
  }
  for (const char* texto : {"1e309", "1.8e308", "-1.8e308", "0.01e311", "1e99999999999999999999"}) {
    EXPECT_FALSE(LeerNumeroEstricto(texto).has_value()) << texto;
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
