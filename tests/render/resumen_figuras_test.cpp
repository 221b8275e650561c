// The summary's closed-form figures for scenarios at the edges of the double
// range, read back from the command's output as a script would read them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace velindor {
namespace {

// The command's standard output; the arguments need no quoting.
std::string Resumen(const std::string& args) {
  const std::string orden = std::string(VELINDOR_RENDER_PROGRAMA) + " " + args + " --resumen";
  std::FILE* tubo = popen(orden.c_str(), "r");
  if (tubo == nullptr) {
    ADD_FAILURE() << "no se pudo lanzar " << orden;
    return {};
  }
  std::string salida;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, tubo)) > 0;) salida.append(buf, n);
  EXPECT_EQ(pclose(tubo), 0) << orden;
  return salida;
}

// The value of "clave" in the summary: a number, or empty for null.
std::optional<double> Valor(const std::string& json, const std::string& clave) {
  std::size_t i = json.find("\"" + clave + "\"");
  if (i != std::string::npos) i = json.find_first_not_of(" \t\n", i + clave.size() + 2);
  if (i == std::string::npos || json[i] != ':') {
    ADD_FAILURE() << "falta " << clave << " en\n" << json;
    return std::nullopt;
  }
  i = json.find_first_not_of(" \t\n", i + 1);
  if (json.compare(i, 4, "null") == 0) return std::nullopt;
  return std::strtod(json.c_str() + i, nullptr);
}

// Expected values from tests/analysis/figuras_referencia.py (200-digit
// decimal arithmetic on the exact inputs); kNada: beyond the double range
// or no such figure.
constexpr std::optional<double> kNada = std::nullopt;

TEST(ResumenFiguras, TodoElRangoDeLosDoubles) {
  struct Caso {
    const char* args;
    const char* clave;
    std::optional<double> esperado;
  };
  for (const Caso& c : {
           // Equal masses at the top of the range: the formulas do not hold.
           Caso{"--atajo --masa-mayor 1e308 --masa-menor 1e308", "radioHill", kNada},
           Caso{"--atajo --masa-mayor 1e308 --masa-menor 1e308", "radioLaplace", kNada},
           Caso{"--atajo --masa-mayor 1e308 --masa-menor 1e307", "radioHill",
                1.23711373147468025278e+8},
           // Opposite signs: no radius at any magnitude.
           Caso{"--atajo --masa-mayor 1e308 --masa-menor -1e308", "radioHill", kNada},
           Caso{"--atajo --masa-mayor 1e308 --masa-menor -1e308", "radioLaplace", kNada},
           Caso{"--atajo --masa-mayor 6.018e24 --masa-menor -7.37e22", "radioHill", kNada},
           // A mass ratio of 1e-310, beyond the double range.
           Caso{"--distancia 1e100 --radio-mayor 0.01 --masa-mayor 1e10 --masa-menor 1e-300",
                "radioLaplace", 1.00000000000000002593e-24},
           // Subnormal masses: the circle agrees with its crossings.
           Caso{"--atajo --masa-mayor 1e-323 --masa-menor 5e-324", "radio",
                5.43623693376217736759e+8},
           Caso{"--atajo --masa-mayor 1e-323 --masa-menor 5e-324", "centro", 7.688e8},
           Caso{"--atajo --masa-mayor 1e-323 --masa-menor 5e-324", "cruceInterior",
                2.25176306623782263241e+8},
           Caso{"--atajo --masa-mayor 1e-323 --masa-menor 5e-324", "cruceExterior",
                1.31242369337621773676e+9},
           // A negative distance: the mirror image.
           Caso{"--atajo --distancia -384400000", "centro", -3.89165957303635415119e+8},
           Caso{"--atajo --distancia -384400000", "radio", 4.30667892527122264025e+7},
           Caso{"--atajo --distancia -384400000", "puntoNeutro", -3.46099168050923188717e+8},
           Caso{"--atajo --distancia -384400000", "radioHill", 6.14348396275616867212e+7},
       }) {
    const std::optional<double> v = Valor(Resumen(c.args), c.clave);
    SCOPED_TRACE(std::string(c.args) + ": " + c.clave);
    ASSERT_EQ(v.has_value(), c.esperado.has_value());
    if (v) {
      EXPECT_NEAR(*v, *c.esperado, 2 * std::fabs(*c.esperado) * 0x1p-52);
    }
  }
}

}  // namespace
}  // namespace velindor
