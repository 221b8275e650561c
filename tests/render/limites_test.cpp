// The command under an address-space limit (ulimit -v), over a range of
// limits from the least it needs to start to more than the picture needs:
// whatever the limit, it never ends by a signal; it succeeds, or ends with
// status 4 and its message, leaving no file behind. Every format, the rings
// and the dense map, with and without the overlays Cairo draws.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/render/proceso_prueba.h"

namespace velindor {
namespace {

namespace fs = std::filesystem;
using prueba::Contenido;
using prueba::Nombres;
using prueba::Resultado;

constexpr rlim_t kMiB = rlim_t{1} << 20;

struct Formato {
  const char* extension;
  const char* comienzo;  // the first bytes of a complete file
};

void PrintTo(const Formato& f, std::ostream* os) { *os << f.extension; }

class LimiteDeMemoria : public ::testing::TestWithParam<Formato> {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "el sanitizador de direcciones reserva más espacio que cualquier límite";
#endif
    std::string plantilla = (fs::path(::testing::TempDir()) / "limites-XXXXXX").string();
    ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
    dir_ = plantilla;
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  Resultado Render(std::vector<std::string> args, rlim_t limite) {
    args.insert(args.begin(), VELINDOR_RENDER_PROGRAMA);
    return prueba::Lanzar(std::move(args), dir_,
                          {.carpeta = dir_, .limites = {{RLIMIT_AS, limite}}});
  }

  // The least limit, in steps of `paso`, under which the program starts at
  // all: below it the dynamic loader cannot map its libraries, before any
  // of the program runs.
  rlim_t Arranque(rlim_t paso) {
    for (rlim_t limite = 8 * kMiB; limite < 256 * kMiB; limite += paso) {
      if (Render({"--version"}, limite).estado == 0) return limite;
    }
    ADD_FAILURE() << "no arranca con 256 MiB";
    return 256 * kMiB;
  }

  fs::path dir_;
};

TEST_P(LimiteDeMemoria, TerminaBienOConCuatroYNuncaPorUnaSenal) {
  const Formato& formato = GetParam();
  const std::string nombre = std::string("figura.") + formato.extension;
  // Steps that are not a multiple of a page size or of one another, so
  // that the limits fall at varied points of each run.
  constexpr rlim_t kPaso = 2 * kMiB + 77 * 4096;
  const rlim_t inicio = Arranque(kPaso);
  const std::vector<std::vector<std::string>> casos = {
      {"--atajo", "--escala", "4"},
      {"--atajo", "--escala", "4", "--denso", "--superponer", "frontera,neutro,hill,laplace"},
  };
  for (const std::vector<std::string>& caso : casos) {
    std::vector<std::string> args = caso;
    args.insert(args.end(), {"-o", nombre});
    int exitos = 0;
    int faltas = 0;
    for (rlim_t limite = inicio; exitos < 2 && limite < 1024 * kMiB; limite += kPaso) {
      std::string donde;
      for (const std::string& a : args) donde += a + " ";
      donde += "con " + std::to_string(limite / 1024) + " KiB";
      const Resultado r = Render(args, limite);
      ASSERT_TRUE(r.estado == 0 || r.estado == 4) << donde << ": estado " << r.estado << "\n"
                                                  << r.errores;
      if (r.estado == 0) {
        ++exitos;
        EXPECT_TRUE(Contenido(dir_ / nombre).starts_with(formato.comienzo)) << donde;
        fs::remove(dir_ / nombre);
      } else {
        ++faltas;
        EXPECT_EQ(r.errores,
                  "velindor-render: no hay memoria suficiente; pruebe una --escala menor\n")
            << donde;
      }
      EXPECT_TRUE(Nombres(dir_).empty()) << donde;
    }
    EXPECT_EQ(exitos, 2) << formato.extension << ": never succeeds";
    EXPECT_GT(faltas, 0) << formato.extension << ": the range holds no limit that is too low";
  }
}

// What goes to standard output cannot be taken back: under any limit, the
// figure goes out whole, or nothing goes out and the status is 4. Standard
// output is a file here, opened as a shell's redirection would.
TEST_P(LimiteDeMemoria, LaSalidaEstandarRecibeLaFiguraEnteraONada) {
  const Formato& formato = GetParam();
  constexpr rlim_t kPaso = 3 * kMiB + 31 * 4096;
  const rlim_t inicio = Arranque(kPaso);
  const fs::path flujo = fs::path(dir_.string() + ".flujo");
  int exitos = 0;
  int faltas = 0;
  for (rlim_t limite = inicio; exitos < 1 && limite < 1024 * kMiB; limite += kPaso) {
    const int fd = open(flujo.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const Resultado r = prueba::Lanzar(
        {VELINDOR_RENDER_PROGRAMA, "--atajo", "--denso", "--escala", "4", "--superponer",
         "frontera,hill,roche", "-o", "-", "--formato", formato.extension},
        dir_, {.carpeta = dir_, .salidaEstandar = fd, .limites = {{RLIMIT_AS, limite}}});
    close(fd);
    const std::string donde = std::to_string(limite / 1024) + " KiB";
    ASSERT_TRUE(r.estado == 0 || r.estado == 4) << donde << ": estado " << r.estado << "\n"
                                                << r.errores;
    if (r.estado == 0) {
      ++exitos;
      EXPECT_TRUE(Contenido(flujo).starts_with(formato.comienzo)) << donde;
    } else {
      ++faltas;
      EXPECT_EQ(Contenido(flujo), "") << donde;
    }
  }
  fs::remove(flujo);
  EXPECT_EQ(exitos, 1) << formato.extension << ": never succeeds";
  EXPECT_GT(faltas, 0);
}

INSTANTIATE_TEST_SUITE_P(Formatos, LimiteDeMemoria,
                         ::testing::Values(Formato{"png", "\x89PNG"}, Formato{"pdf", "%PDF-"},
                                           Formato{"svg", "<?xml"}),
                         [](const ::testing::TestParamInfo<Formato>& info) {
                           return std::string(info.param.extension);
                         });

}  // namespace
}  // namespace velindor
