// Writing a file whole or not at all, in both ways the writer has: an
// unnamed file linked in when complete, and the hidden named file kept for
// file systems without unnamed files.
#include "render/escritura_archivo.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/render/archivos_prueba.h"

namespace velindor {
namespace {

namespace fs = std::filesystem;

using prueba::Contenido;
using prueba::Nombres;

mode_t Modo(const fs::path& ruta) {
  struct stat st {};
  EXPECT_EQ(stat(ruta.c_str(), &st), 0) << ruta;
  return st.st_mode & 07777;
}

mode_t ModoNuevo() {
  const mode_t mascara = umask(0);
  umask(mascara);
  return 0666 & ~mascara;
}

std::string MensajeDeError(const fs::path& ruta, std::string_view bytes = "x") {
  try {
    EscribirArchivoAtomico(ruta.string(), bytes);
  } catch (const ErrorEscritura& e) {
    return e.what();
  }
  return "(escrito)";
}

// Each test runs once for each way of writing; `true` is the named one.
class EscrituraArchivo : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    std::string plantilla = (fs::path(::testing::TempDir()) / "archivo-XXXXXX").string();
    ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
    dir_ = plantilla;
    prueba::UsarSoloTemporalConNombre(GetParam());
  }
  void TearDown() override {
    prueba::UsarSoloTemporalConNombre(false);
    fs::remove_all(dir_);
  }

  // Runs `escribir` in a child process and tells how the child ended: the
  // signal that ended it, or minus its exit status.
  static int SenalDelHijo(const std::function<void()>& escribir) {
    const pid_t hijo = fork();
    if (hijo == 0) {
      escribir();
      _exit(0);
    }
    int estado = 0;
    waitpid(hijo, &estado, 0);
    return WIFSIGNALED(estado) ? WTERMSIG(estado) : -WEXITSTATUS(estado);
  }

  fs::path dir_;
};

TEST_P(EscrituraArchivo, EscribeLosBytesYLoQueElProductorEscribe) {
  const std::string bytes("PNG\0\r\n\x1a\xff", 8);
  EscribirArchivoAtomico((dir_ / "bytes").string(), bytes);
  EXPECT_EQ(Contenido(dir_ / "bytes"), bytes);
  EXPECT_EQ(Modo(dir_ / "bytes"), ModoNuevo());

  const std::string grande(3 << 20, 'v');  // past any buffer
  EscribirArchivoAtomico((dir_ / "productor").string(), [&](std::FILE* archivo) {
    std::fputs("cabecera ", archivo);
    std::fwrite(grande.data(), 1, grande.size(), archivo);
  });
  EXPECT_EQ(Contenido(dir_ / "productor"), "cabecera " + grande);

  EscribirArchivoAtomico((dir_ / "bytes").string(), "otro");
  EXPECT_EQ(Contenido(dir_ / "bytes"), "otro");
  EXPECT_EQ(Nombres(dir_), (std::set<std::string>{"bytes", "productor"}));
}

// A producer that gives up leaves the old file as it was and nothing else:
// its own fault is told with the path, anything else passes through.
TEST_P(EscrituraArchivo, UnProductorQueFallaNoDejaNada) {
  std::ofstream(dir_ / "viejo") << "anterior";
  try {
    EscribirArchivoAtomico((dir_ / "viejo").string(), [](std::FILE* archivo) {
      std::fputs("a medias", archivo);
      throw ErrorEscritura("formato imposible");
    });
    FAIL() << "sin error";
  } catch (const ErrorEscritura& e) {
    EXPECT_NE(std::string(e.what()).find("viejo"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("formato imposible"), std::string::npos) << e.what();
  }
  EXPECT_THROW(EscribirArchivoAtomico((dir_ / "nuevo").string(),
                                      [](std::FILE*) { throw std::bad_alloc(); }),
               std::bad_alloc);
  EXPECT_EQ(Contenido(dir_ / "viejo"), "anterior");
  EXPECT_EQ(Nombres(dir_), std::set<std::string>{"viejo"});
}

// The permission bits of a replaced file stay, but never set-user-ID or
// set-group-ID: new content must not run with the old file's privileges.
TEST_P(EscrituraArchivo, UnArchivoSustituidoConservaSusPermisosSalvoSetuidYSetgid) {
  struct Caso {
    mode_t antes;
    mode_t despues;
  };
  for (const Caso& c : {Caso{0640, 0640}, Caso{0604, 0604}, Caso{04755, 0755}, Caso{02755, 0755},
                        Caso{06775, 0775}, Caso{02644, 0644}, Caso{01644, 01644}}) {
    const fs::path ruta = dir_ / "permisos";
    std::ofstream(ruta) << "anterior";
    ASSERT_EQ(chmod(ruta.c_str(), c.antes), 0);
    EscribirArchivoAtomico(ruta.string(), "nuevo");
    EXPECT_EQ(Modo(ruta), c.despues) << std::oct << c.antes;
    EXPECT_EQ(Contenido(ruta), "nuevo");
    fs::remove(ruta);
  }
}

// A replaced file keeps its owner and group where the process may give
// them; root may give any. (Any other user may give only a group of their
// own, and the file is then theirs.)
TEST_P(EscrituraArchivo, UnArchivoSustituidoConservaPropietarioYGrupo) {
  if (geteuid() != 0) GTEST_SKIP() << "solo root puede dar un archivo a otro usuario";
  const fs::path ruta = dir_ / "ajeno.png";
  std::ofstream(ruta) << "anterior";
  ASSERT_EQ(chown(ruta.c_str(), 12345, 23456), 0);
  ASSERT_EQ(chmod(ruta.c_str(), 0640), 0);
  EscribirArchivoAtomico(ruta.string(), "nuevo");
  struct stat st {};
  ASSERT_EQ(stat(ruta.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 12345u);
  EXPECT_EQ(st.st_gid, 23456u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Contenido(ruta), "nuevo");
  // A new file is the process's own.
  EscribirArchivoAtomico((dir_ / "propio.png").string(), "nuevo");
  ASSERT_EQ(stat((dir_ / "propio.png").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, geteuid());
  EXPECT_EQ(Nombres(dir_), (std::set<std::string>{"ajeno.png", "propio.png"}));
}

// A link whose file does not exist yet gets it created, as a plain write
// through the link would; the links stay links.
TEST_P(EscrituraArchivo, UnEnlaceColganteCreaSuDestino) {
  fs::create_directory(dir_ / "figuras");
  fs::create_symlink("figuras/nueva.png", dir_ / "enlace.png");
  EscribirArchivoAtomico((dir_ / "enlace.png").string(), "contenido");
  EXPECT_TRUE(fs::is_symlink(dir_ / "enlace.png"));
  EXPECT_EQ(Contenido(dir_ / "figuras" / "nueva.png"), "contenido");
  EXPECT_EQ(Modo(dir_ / "figuras" / "nueva.png"), ModoNuevo());

  // A chain, absolute and relative, whose last link dangles.
  fs::create_symlink(dir_ / "figuras" / "b", dir_ / "a");
  fs::create_symlink("../figuras/c", dir_ / "figuras" / "b");
  EscribirArchivoAtomico((dir_ / "a").string(), "cadena");
  EXPECT_EQ(Contenido(dir_ / "figuras" / "c"), "cadena");
  EXPECT_TRUE(fs::is_symlink(dir_ / "a"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "figuras" / "b"));
  EXPECT_EQ(Nombres(dir_ / "figuras"), (std::set<std::string>{"nueva.png", "b", "c"}));

  // Into a folder that does not exist, or round in a loop: an error in words.
  fs::create_symlink("falta/x.png", dir_ / "sin-carpeta");
  EXPECT_NE(MensajeDeError(dir_ / "sin-carpeta").find("no existe el archivo o el directorio"),
            std::string::npos);
  fs::create_symlink("bucle", dir_ / "bucle");
  EXPECT_NE(MensajeDeError(dir_ / "bucle").find("demasiados niveles de enlaces simbólicos"),
            std::string::npos);
  EXPECT_EQ(Nombres(dir_),
            (std::set<std::string>{"figuras", "enlace.png", "a", "sin-carpeta", "bucle"}));
}

// However the process dies in the middle of the content, nothing is left
// and the old file is as it was. Only the unnamed file survives SIGKILL;
// the named one is removed by every signal that a handler can catch, and
// after SIGKILL by the next write to the folder.
TEST_P(EscrituraArchivo, UnaSenalAMitadNoDejaNada) {
  std::ofstream(dir_ / "viejo") << "anterior";
  const std::vector<int> senales = {SIGTERM, SIGINT, SIGHUP,  SIGQUIT,
                                    SIGXFSZ, SIGPIPE, SIGUSR1, SIGKILL};
  for (int senal : senales) {
    for (const char* nombre : {"viejo", "nuevo"}) {
      const int final = SenalDelHijo([&] {
        std::signal(senal, SIG_DFL);
        EscribirArchivoAtomico((dir_ / nombre).string(), [&](std::FILE* archivo) {
          std::fputs("a medias", archivo);
          std::fflush(archivo);
          raise(senal);
        });
      });
      EXPECT_EQ(final, senal) << strsignal(senal);
      if (GetParam() && senal == SIGKILL) {
        // The named file cannot be removed by a process killed this way:
        // the next write to the folder finds it unlocked and removes it.
        EXPECT_EQ(Nombres(dir_).size(), 2u);
        EscribirArchivoAtomico((dir_ / "siguiente").string(), "x");
        fs::remove(dir_ / "siguiente");
      }
      EXPECT_EQ(Nombres(dir_), std::set<std::string>{"viejo"}) << strsignal(senal) << " " << nombre;
      EXPECT_EQ(Contenido(dir_ / "viejo"), "anterior") << strsignal(senal);
    }
  }
}

// The size limit is reached: SIGXFSZ ends the process, or, if it is
// ignored, the write fails with the reason in Spanish.
TEST_P(EscrituraArchivo, ElLimiteDeTamanoNoDejaNadaYSeDiceEnCastellano) {
  const std::string grande(1 << 20, 'g');
  for (bool ignorada : {false, true}) {
    const int final = SenalDelHijo([&] {
      std::signal(SIGXFSZ, ignorada ? SIG_IGN : SIG_DFL);
      const rlimit limite{4096, 4096};
      setrlimit(RLIMIT_FSIZE, &limite);
      const std::string mensaje = MensajeDeError(dir_ / "grande", grande);
      _exit(mensaje.find("el archivo es demasiado grande") != std::string::npos ? 0 : 1);
    });
    EXPECT_EQ(final, ignorada ? 0 : SIGXFSZ);
    EXPECT_TRUE(Nombres(dir_).empty()) << ignorada;
  }
}

// A user number that no account has, for a second user; a test that needs
// one runs as root, as the suite runs in CI.
std::optional<uid_t> OtroUsuario() {
  if (geteuid() != 0) return std::nullopt;
  for (uid_t u = 47000; u < 48000; ++u) {
    if (getpwuid(u) == nullptr && getgrgid(u) == nullptr) return u;
  }
  return std::nullopt;
}

// Runs `hacer` in a child process as the user and group `uid`, with no
// other groups; its exit status.
int ComoUsuario(uid_t uid, const std::function<int()>& hacer) {
  const pid_t hijo = fork();
  if (hijo == 0) {
    if (setgroups(0, nullptr) != 0 || setresgid(uid, uid, uid) != 0 ||
        setresuid(uid, uid, uid) != 0) {
      _exit(100);
    }
    _exit(hacer());
  }
  int estado = 0;
  waitpid(hijo, &estado, 0);
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
}

// Another user's link in a folder everyone may write with the sticky bit
// (/tmp) is not followed, whatever fs.protected_symlinks says: the file it
// points to is left alone, and a missing one is not created. The kernel's
// rule: the link is followed where the folder is not shared that way, or
// where it is the writer's own or the folder owner's.
TEST_P(EscrituraArchivo, UnEnlaceAjenoEnUnaCarpetaCompartidaNoSeSigue) {
  const std::optional<uid_t> otro = OtroUsuario();
  if (!otro) GTEST_SKIP() << "hace falta root para dar un enlace a otro usuario";
  struct Caso {
    mode_t modo;         // of the folder holding the link
    uid_t duenoCarpeta;  // of that folder
    uid_t duenoEnlace;
    bool seSigue;
  };
  const uid_t yo = geteuid();
  int n = 0;
  for (const Caso& c : {Caso{01777, yo, *otro, false}, Caso{01777, yo, yo, true},
                        Caso{01777, *otro, *otro, true}, Caso{0777, yo, *otro, true},
                        Caso{01775, yo, *otro, true}}) {
    for (bool existe : {true, false}) {
      const std::string caso = std::to_string(n++);
      const fs::path carpeta = dir_ / ("carpeta" + caso);
      const fs::path objetivo = dir_ / ("objetivo" + caso);
      fs::create_directory(carpeta);
      ASSERT_EQ(chown(carpeta.c_str(), c.duenoCarpeta, c.duenoCarpeta), 0);
      ASSERT_EQ(chmod(carpeta.c_str(), c.modo), 0);
      if (existe) std::ofstream(objetivo) << "intacto";
      fs::create_symlink(objetivo, carpeta / "figura.png");
      ASSERT_EQ(lchown((carpeta / "figura.png").c_str(), c.duenoEnlace, c.duenoEnlace), 0);
      const std::string mensaje = MensajeDeError(carpeta / "figura.png", "nuevo");
      if (c.seSigue) {
        EXPECT_EQ(mensaje, "(escrito)") << caso;
        EXPECT_EQ(Contenido(objetivo), "nuevo") << caso;
      } else {
        EXPECT_NE(mensaje.find("pasa por un enlace simbólico de otro usuario en una carpeta "
                               "compartida con el bit sticky"),
                  std::string::npos)
            << mensaje;
        EXPECT_EQ(fs::exists(objetivo), existe) << caso;
        if (existe) {
          EXPECT_EQ(Contenido(objetivo), "intacto") << caso;
        }
        // Reached through a link of the writer's own, the same.
        fs::create_symlink(carpeta / "figura.png", dir_ / ("propio" + caso));
        EXPECT_NE(MensajeDeError(dir_ / ("propio" + caso), "nuevo").find("enlace simbólico de otro"),
                  std::string::npos);
        EXPECT_EQ(fs::exists(objetivo), existe) << caso;
        fs::remove(dir_ / ("propio" + caso));
      }
      EXPECT_TRUE(fs::is_symlink(carpeta / "figura.png")) << caso;
      EXPECT_EQ(Nombres(carpeta), std::set<std::string>{"figura.png"}) << caso;
    }
  }
}

// A user writing in a folder of their own: a file of another user that
// they may write is written in place, as cp would, keeping its owner, group,
// permissions and hard links; one they may not write is refused and left
// as it was; their own is replaced whole, as always.
TEST_P(EscrituraArchivo, UnArchivoDeOtroUsuarioSeEscribeEnSuSitio) {
  const std::optional<uid_t> otro = OtroUsuario();
  if (!otro) GTEST_SKIP() << "hace falta root para escribir como otro usuario";
  ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
  const fs::path casa = dir_ / "casa";
  fs::create_directory(casa);
  ASSERT_EQ(chown(casa.c_str(), *otro, *otro), 0);
  std::ofstream(casa / "compartido.png") << "anterior, más largo que lo nuevo";
  ASSERT_EQ(chmod((casa / "compartido.png").c_str(), 0666), 0);
  fs::create_hard_link(casa / "compartido.png", casa / "otro-nombre.png");
  std::ofstream(casa / "ajeno.png") << "anterior";
  ASSERT_EQ(chmod((casa / "ajeno.png").c_str(), 0644), 0);
  std::ofstream(casa / "propio.png") << "anterior";
  ASSERT_EQ(chown((casa / "propio.png").c_str(), *otro, *otro), 0);
  ASSERT_EQ(chmod((casa / "propio.png").c_str(), 0640), 0);
  struct stat antes {};
  ASSERT_EQ(stat((casa / "compartido.png").c_str(), &antes), 0);
  if (ComoUsuario(*otro, [&] { return access(casa.c_str(), W_OK | X_OK); }) != 0) {
    GTEST_SKIP() << "la carpeta temporal de las pruebas está cerrada a otros usuarios";
  }

  const int estado = ComoUsuario(*otro, [&] {
    if (MensajeDeError(casa / "compartido.png", "nuevo") != "(escrito)") return 1;
    if (MensajeDeError(casa / "ajeno.png", "nuevo").find("'" + (casa / "ajeno.png").string() +
                                                         "': permiso denegado") ==
        std::string::npos) {
      return 2;
    }
    if (MensajeDeError(casa / "propio.png", "nuevo") != "(escrito)") return 3;
    return 0;
  });
  EXPECT_EQ(estado, 0);

  struct stat st {};
  ASSERT_EQ(stat((casa / "compartido.png").c_str(), &st), 0);
  EXPECT_EQ(st.st_ino, antes.st_ino);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(st.st_gid, 0u);
  EXPECT_EQ(st.st_mode & 07777, 0666u);
  EXPECT_EQ(st.st_nlink, 2u);
  EXPECT_EQ(Contenido(casa / "compartido.png"), "nuevo");
  EXPECT_EQ(Contenido(casa / "otro-nombre.png"), "nuevo");
  EXPECT_EQ(Contenido(casa / "ajeno.png"), "anterior");
  ASSERT_EQ(stat((casa / "propio.png").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, *otro);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Contenido(casa / "propio.png"), "nuevo");
  EXPECT_EQ(Nombres(casa),
            (std::set<std::string>{"compartido.png", "otro-nombre.png", "ajeno.png", "propio.png"}));
}

// A write removes from its folder the hidden files that dead writers left:
// those it can lock, which no live writer holds. Not a live writer's, not
// another user's in a folder with the sticky bit, not another name.
TEST_P(EscrituraArchivo, UnaEscrituraBorraLosRestosDeOtrasMuertas) {
  const std::optional<uid_t> otro = OtroUsuario();
  for (const char* nombre : {".velindor-render-abc123", ".velindor-render-vivo99",
                             ".velindor-render-abc", ".velindor-render-abc1234", "abc123"}) {
    std::ofstream(dir_ / nombre) << "resto";
  }
  const int vivo = open((dir_ / ".velindor-render-vivo99").c_str(), O_RDONLY);
  ASSERT_GE(vivo, 0);
  ASSERT_EQ(flock(vivo, LOCK_EX), 0);
  EscribirArchivoAtomico((dir_ / "figura.png").string(), "nuevo");
  EXPECT_EQ(Nombres(dir_),
            (std::set<std::string>{"figura.png", ".velindor-render-vivo99", ".velindor-render-abc",
                                   ".velindor-render-abc1234", "abc123"}));
  close(vivo);
  EscribirArchivoAtomico((dir_ / "figura.png").string(), "otra vez");
  EXPECT_FALSE(fs::exists(dir_ / ".velindor-render-vivo99"));
  if (!otro) return;
  // Another user's: kept in a folder with the sticky bit, removed elsewhere.
  for (mode_t modo : {01777, 0755}) {
    const fs::path carpeta = dir_ / (modo == 01777 ? "compartida" : "normal");
    fs::create_directory(carpeta);
    ASSERT_EQ(chmod(carpeta.c_str(), modo), 0);
    std::ofstream(carpeta / ".velindor-render-deotro") << "resto";
    ASSERT_EQ(chown((carpeta / ".velindor-render-deotro").c_str(), *otro, *otro), 0);
    std::ofstream(carpeta / ".velindor-render-propio") << "resto";
    EscribirArchivoAtomico((carpeta / "figura.png").string(), "nuevo");
    if (modo == 01777) {
      EXPECT_EQ(Nombres(carpeta), (std::set<std::string>{"figura.png", ".velindor-render-deotro"}));
    } else {
      EXPECT_EQ(Nombres(carpeta), std::set<std::string>{"figura.png"});
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formas, EscrituraArchivo, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "ConNombre" : "SinNombre";
                         });

}  // namespace
}  // namespace velindor
