#include "render/progreso_terminal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace velindor {
namespace {

using std::chrono::milliseconds;

// What a display writes while the map reports ten rings, then finishes.
std::string Escrito(bool esTerminal, milliseconds umbral) {
  std::FILE* f = std::tmpfile();
  {
    ProgresoTerminal p(f, esTerminal, umbral);
    p.FijarMaximoBarra(155.6764f);
    for (int i = 1; i <= 10; ++i) p.FijarValorBarra(static_cast<float>(i));
    p.FijarValorBarra(0);  // the finish report
    p.Terminar();
  }
  std::rewind(f);
  std::string texto;
  for (int c; (c = std::fgetc(f)) != EOF;) texto += static_cast<char>(c);
  std::fclose(f);
  return texto;
}

TEST(ProgresoTerminal, SoloEnUnTerminalYPasadoElUmbral) {
  EXPECT_EQ(Escrito(false, milliseconds(0)), "");
  EXPECT_EQ(Escrito(true, milliseconds(60000)), "");

  // Past the threshold it shows the first report at once, then at most ten
  // a second, and ends its line when done.
  const std::string texto = Escrito(true, milliseconds(0));
  EXPECT_EQ(texto.rfind("\rvelindor-render: anillos 1 de 155 (1 %)", 0), 0u) << texto;
  // The finish report sets the bar back to 0; the last line shows the last ring.
  const std::string final = "\rvelindor-render: anillos 10 de 155 (6 %)  \n";
  ASSERT_GE(texto.size(), final.size());
  EXPECT_EQ(texto.substr(texto.size() - final.size()), final);
  EXPECT_EQ(texto.find('\n'), texto.size() - 1);
}

TEST(ProgresoTerminal, GuardaElEstadoDeLaBarra) {
  ProgresoTerminal p(nullptr, true, milliseconds(0));
  p.FijarMaximoBarra(12);
  p.FijarValorBarra(5);
  EXPECT_EQ(p.MaximoBarra(), 12);
  EXPECT_EQ(p.ValorBarra(), 5);
  p.Terminar();
}

}  // namespace
}  // namespace velindor
