// Where the picture goes when it is not a regular file to replace: standard
// output ("-o -", "-o /dev/stdout") appended to a log or read through a
// pipe, a named pipe, a device, a socket; and a target that cannot be
// written, refused before any drawing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/render/proceso_prueba.h"

namespace velindor {
namespace {

namespace fs = std::filesystem;
using prueba::Contenido;
using prueba::Nombres;
using prueba::Resultado;

// Everything readable from `fd` until its end, read on a thread of its own
// so that the writer never waits on a full pipe.
class Lector {
 public:
  explicit Lector(int fd)
      : hilo_([this, fd] {
          char bloque[4096];
          ssize_t n;
          while ((n = read(fd, bloque, sizeof bloque)) > 0) leido_.append(bloque, n);
          close(fd);
        }) {}
  std::string Todo() {
    if (hilo_.joinable()) hilo_.join();
    return leido_;
  }
  ~Lector() { Todo(); }

 private:
  std::string leido_;
  std::thread hilo_;
};

ino_t Nodo(const fs::path& ruta) {
  struct stat st {};
  EXPECT_EQ(stat(ruta.c_str(), &st), 0) << ruta;
  return st.st_ino;
}

class DestinoSalida : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string plantilla = (fs::path(::testing::TempDir()) / "destino-XXXXXX").string();
    ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
    dir_ = plantilla;
    // The picture as it is written to a new file, to compare with.
    const Resultado r = Render({"--atajo", "-o", (dir_ / "referencia.png").string()});
    ASSERT_EQ(r.estado, 0) << r.errores;
    png_ = Contenido(dir_ / "referencia.png");
    ASSERT_TRUE(png_.starts_with("\x89PNG"));
    fs::remove(dir_ / "referencia.png");
  }
  void TearDown() override { fs::remove_all(dir_); }

  Resultado Render(std::vector<std::string> args, prueba::OpcionesLanzar opciones = {}) {
    args.insert(args.begin(), VELINDOR_RENDER_PROGRAMA);
    opciones.carpeta = dir_;
    return prueba::Lanzar(std::move(args), dir_, opciones);
  }

  // Runs with standard output into a pipe; what came through it.
  std::string PorTuberia(std::vector<std::string> args, int estado = 0) {
    int tubo[2];
    EXPECT_EQ(pipe(tubo), 0);
    Lector lector(tubo[0]);
    const Resultado r = Render(std::move(args), {.salidaEstandar = tubo[1]});
    close(tubo[1]);
    EXPECT_EQ(r.estado, estado) << r.errores;
    return lector.Todo();
  }

  fs::path dir_;
  std::string png_;
};

// "-o /dev/stdout >> registro" appends the picture to what the log held,
// in the same file; however the descriptor is named.
TEST_F(DestinoSalida, LaSalidaEstandarAbiertaParaAnadirSeAnade) {
  const fs::path registro = dir_ / "app.log";
  std::ofstream(registro) << "línea del registro\n";
  const ino_t nodo = Nodo(registro);
  const int fd = open(registro.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(fd, 0);
  std::string esperado = "línea del registro\n";
  for (const char* nombre : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1", "-"}) {
    const Resultado r = Render({"--atajo", "-o", nombre}, {.salidaEstandar = fd});
    EXPECT_EQ(r.estado, 0) << nombre << ": " << r.errores;
    esperado += png_;
    EXPECT_EQ(Contenido(registro), esperado) << nombre;
    EXPECT_EQ(Nodo(registro), nodo) << nombre << ": the log was replaced";
  }
  close(fd);
  EXPECT_EQ(Nombres(dir_), std::set<std::string>{"app.log"});
}

// Through a pipe, as "velindor-render -o - | visor" would read it; a
// standard output opened plainly onto a file gets the picture as well.
TEST_F(DestinoSalida, LaSalidaEstandarPorUnaTuberiaYAUnArchivo) {
  EXPECT_EQ(PorTuberia({"--atajo", "-o", "/dev/stdout"}), png_);
  EXPECT_EQ(PorTuberia({"--atajo", "-o", "-"}), png_);
  EXPECT_TRUE(PorTuberia({"--atajo", "-o", "-", "--formato", "pdf"}).starts_with("%PDF-"));
  EXPECT_TRUE(PorTuberia({"--atajo", "--denso", "--escala", "4", "-o", "-", "--formato", "svg",
                          "--superponer", "frontera"})
                  .find("</svg>") != std::string::npos);

  const Resultado r = Render({"--atajo", "-o", "-"});
  EXPECT_EQ(r.estado, 0) << r.errores;
  EXPECT_EQ(r.salida, png_);
  // A file named "-" is written by another name for it.
  EXPECT_EQ(Render({"--atajo", "-o", "./-"}).estado, 0);
  EXPECT_EQ(Contenido(dir_ / "-"), png_);
  // The picture and the summary would be mixed on one output.
  const Resultado ambos = Render({"--atajo", "-o", "-", "--resumen"});
  EXPECT_EQ(ambos.estado, 2);
  EXPECT_NE(ambos.errores.find("-o - y --resumen"), std::string::npos) << ambos.errores;
  EXPECT_EQ(Nombres(dir_), std::set<std::string>{"-"});
}

// A pipe whose reader has gone ("-o - | true") is a failure to write, told
// in words with status 3, not a silent death by SIGPIPE; for the picture in
// every format, through a named pipe too, and for the summary.
TEST_F(DestinoSalida, UnaTuberiaRotaSaleConTresYLoDice) {
  struct Caso {
    std::vector<std::string> args;
    const char* mensaje;
  };
  const char* kFigura = "velindor-render: no se pudo escribir en la salida estándar: "
                        "la tubería está rota\n";
  for (const Caso& c : {
           Caso{{"--atajo", "-o", "-"}, kFigura},
           Caso{{"--atajo", "-o", "-", "--formato", "pdf"}, kFigura},
           Caso{{"--atajo", "--leyenda", "-o", "-", "--formato", "svg"}, kFigura},
           Caso{{"--atajo", "-o", "/dev/stdout"},
                "velindor-render: no se pudo escribir '/dev/stdout': la tubería está rota\n"},
           Caso{{"--atajo", "--resumen"},
                "velindor-render: no se pudo escribir el resumen en la salida estándar: "
                "la tubería está rota\n"},
       }) {
    int tubo[2];
    ASSERT_EQ(pipe(tubo), 0);
    close(tubo[0]);
    const Resultado r = Render(c.args, {.salidaEstandar = tubo[1]});
    close(tubo[1]);
    EXPECT_EQ(r.estado, 3) << c.args[1];
    EXPECT_EQ(r.errores, c.mensaje);
  }
  // A named pipe whose reader leaves after opening it.
  const fs::path fifo = dir_ / "tubo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::thread lector([&] { close(open(fifo.c_str(), O_RDONLY)); });
  const Resultado r = Render({"--atajo", "--denso", "--escala", "4", "-o", "tubo"});
  lector.join();
  EXPECT_EQ(r.estado, 3);
  EXPECT_EQ(r.errores, "velindor-render: no se pudo escribir 'tubo': la tubería está rota\n");
  EXPECT_EQ(Nombres(dir_), std::set<std::string>{"tubo"});
}

// A named pipe, a device and a socket are opened and written as they are,
// never replaced by a file.
TEST_F(DestinoSalida, UnaTuberiaConNombreUnDispositivoYUnSocketSeEscribenTalCual) {
  const fs::path fifo = dir_ / "tubo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  {
    std::string leido;
    std::thread lector([&] { leido = Contenido(fifo); });
    const Resultado r = Render({"--atajo", "-o", "tubo"});
    lector.join();
    EXPECT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(leido, png_);
    EXPECT_TRUE(fs::is_fifo(fifo));
  }

  fs::create_symlink("/dev/null", dir_ / "nulo.png");
  for (const char* nulo : {"/dev/null", "nulo.png"}) {
    const Resultado r = Render({"--atajo", "-o", nulo});
    EXPECT_EQ(r.estado, 0) << nulo << ": " << r.errores;
  }
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "nulo.png"));

  const int servidor = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(servidor, 0);
  sockaddr_un direccion{};
  direccion.sun_family = AF_UNIX;
  const std::string ruta = (dir_ / "socket").string();
  ASSERT_LT(ruta.size(), sizeof direccion.sun_path);
  std::memcpy(direccion.sun_path, ruta.c_str(), ruta.size() + 1);
  ASSERT_EQ(bind(servidor, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion), 0);
  ASSERT_EQ(listen(servidor, 1), 0);
  std::string recibido;
  std::thread aceptar([&] {
    const int conexion = accept(servidor, nullptr, nullptr);
    if (conexion >= 0) Lector(conexion).Todo().swap(recibido);
  });
  const Resultado r = Render({"--atajo", "-o", "socket"});
  aceptar.join();
  close(servidor);
  EXPECT_EQ(r.estado, 0) << r.errores;
  EXPECT_EQ(recibido, png_);
  EXPECT_TRUE(fs::is_socket(dir_ / "socket"));
  EXPECT_EQ(Nombres(dir_), (std::set<std::string>{"tubo", "nulo.png", "socket"}));
}

// A target that cannot be written is refused before the drawing: with a
// scenario whose drawing would fail, or would not fit in memory, the
// status is still that of the target, 3, and the message names it.
TEST_F(DestinoSalida, UnDestinoImposibleSeRechazaAntesDeDibujar) {
  fs::create_directory(dir_ / "carpeta");
  struct Caso {
    const char* ruta;
    const char* motivo;
  };
  const std::vector<std::string> escenarios[] = {
      {"--atajo", "--denso", "--escala", "16"},
      {"--masa-mayor", "1", "--radio-mayor", "1"},  // distance 0: an arithmetic fault
  };
  for (const Caso& c : {Caso{"/no/such/x.png", "no existe el archivo o el directorio"},
                        Caso{"falta/x.pdf", "no existe el archivo o el directorio"},
                        Caso{"carpeta", "es un directorio"},
                        Caso{"carpeta/", "es un directorio"},
                        Caso{"nueva/", "es un directorio"},
                        Caso{"/proc/self/fd/987", "descriptor de archivo no válido"}}) {
    for (const std::vector<std::string>& escenario : escenarios) {
      std::vector<std::string> args = escenario;
      args.insert(args.end(), {"-o", c.ruta});
      const Resultado r = Render(args);
      EXPECT_EQ(r.estado, 3) << c.ruta << " " << args[0] << ": " << r.errores;
      EXPECT_NE(r.errores.find(std::string("'") + c.ruta + "': " + c.motivo), std::string::npos)
          << r.errores;
    }
  }
#if !defined(__SANITIZE_ADDRESS__)
  // The largest dense picture does not fit in 120 MB: the target comes
  // first all the same.
  const Resultado r = Render({"--atajo", "--denso", "--escala", "16", "-o", "/no/such/x.png"},
                             {.limites = {{RLIMIT_AS, rlim_t{120} << 20}}});
  EXPECT_EQ(r.estado, 3) << r.errores;
#endif
  EXPECT_EQ(Nombres(dir_), std::set<std::string>{"carpeta"});
  EXPECT_TRUE(fs::is_empty(dir_ / "carpeta"));
}

}  // namespace
}  // namespace velindor
