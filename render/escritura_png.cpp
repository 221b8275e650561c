#include "render/escritura_png.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace velindor {

namespace {

// ---- Removal of the temporary file when a signal ends the process ----------

// The path lives in static storage so that the handler, which may only make
// async-signal-safe calls, can unlink it.
char gTemporal[4096];
volatile std::sig_atomic_t gHayTemporal = 0;

constexpr int kSenales[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void BorrarTemporalYSalir(int senal) {
  if (gHayTemporal) unlink(gTemporal);
  std::signal(senal, SIG_DFL);
  std::raise(senal);
}

// While alive, the three signals remove the temporary file before ending the
// process as they would have. A signal the process ignores stays ignored.
class GuardaSenales {
 public:
  explicit GuardaSenales(const std::string& temporal) {
    if (temporal.size() >= sizeof gTemporal) return;
    std::memcpy(gTemporal, temporal.c_str(), temporal.size() + 1);
    struct sigaction accion {};
    accion.sa_handler = BorrarTemporalYSalir;
    sigemptyset(&accion.sa_mask);
    for (int i = 0; i < 3; ++i) {
      sigaction(kSenales[i], nullptr, &anteriores_[i]);
      if (anteriores_[i].sa_handler != SIG_IGN) sigaction(kSenales[i], &accion, nullptr);
    }
    gHayTemporal = 1;
    activa_ = true;
  }
  ~GuardaSenales() {
    if (!activa_) return;
    for (int i = 0; i < 3; ++i) sigaction(kSenales[i], &anteriores_[i], nullptr);
    gHayTemporal = 0;
  }
  GuardaSenales(const GuardaSenales&) = delete;
  GuardaSenales& operator=(const GuardaSenales&) = delete;

 private:
  struct sigaction anteriores_[3]{};
  bool activa_ = false;
};

// ---- PNG encoding ------------------------------------------------------------

struct ErrorPng {
  char mensaje[200] = "";
};

extern "C" void AlErrorPng(png_structp png, png_const_charp mensaje) {
  auto* error = static_cast<ErrorPng*>(png_get_error_ptr(png));
  std::snprintf(error->mensaje, sizeof error->mensaje, "%s", mensaje);
  png_longjmp(png, 1);
}

extern "C" void AlAvisoPng(png_structp, png_const_charp) {}

// The image as indices into a palette, when it has at most 256 colours. The
// figures have a handful of colours, and a palette image is a third of the
// data to compress.
struct ImagenIndexada {
  std::vector<png_color> paleta;
  std::vector<png_byte> indices;
};

bool Indexar(const std::uint32_t* pixeles, std::size_t n, ImagenIndexada& imagen) {
  constexpr std::size_t kCasillas = 1024;  // open addressing, at most a quarter full
  std::uint32_t colores[kCasillas];
  int indiceDe[kCasillas];
  for (int& i : indiceDe) i = -1;
  imagen.paleta.clear();
  imagen.indices.resize(n);
  std::uint32_t ultimo = 0;
  int indiceUltimo = -1;
  for (std::size_t p = 0; p < n; ++p) {
    const std::uint32_t color = pixeles[p] & 0xFFFFFFu;
    if (color != ultimo || indiceUltimo < 0) {
      std::size_t casilla = (color * 2654435761u) >> 22;  // 10 bits
      while (indiceDe[casilla] >= 0 && colores[casilla] != color) {
        casilla = (casilla + 1) % kCasillas;
      }
      if (indiceDe[casilla] < 0) {
        if (imagen.paleta.size() == 256) return false;
        colores[casilla] = color;
        indiceDe[casilla] = static_cast<int>(imagen.paleta.size());
        imagen.paleta.push_back({static_cast<png_byte>(color >> 16),
                                 static_cast<png_byte>(color >> 8), static_cast<png_byte>(color)});
      }
      ultimo = color;
      indiceUltimo = indiceDe[casilla];
    }
    imagen.indices[p] = static_cast<png_byte>(indiceUltimo);
  }
  return true;
}

// Encodes the image into `archivo`, as a palette image when `indexada` is
// given, as 8-bit RGB otherwise. libpng reports errors by a long jump back
// here, so this frame holds nothing that needs destroying: the buffers are
// the caller's.
bool CodificarPng(std::FILE* archivo, int ancho, int alto, const std::uint32_t* pixeles,
                  const ImagenIndexada* indexada, int puntosPorPulgada, png_byte* fila,
                  ErrorPng& error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, AlErrorPng, AlAvisoPng);
  if (png == nullptr) {
    std::snprintf(error.mensaje, sizeof error.mensaje, "libpng no pudo empezar");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    std::snprintf(error.mensaje, sizeof error.mensaje, "libpng no pudo empezar");
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, archivo);
  png_set_IHDR(png, info, static_cast<png_uint_32>(ancho), static_cast<png_uint_32>(alto), 8,
               indexada != nullptr ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (indexada != nullptr) {
    png_set_PLTE(png, info, indexada->paleta.data(), static_cast<int>(indexada->paleta.size()));
  }
  // The picture is mostly long runs of one colour. Run-length matching at a
  // low level compresses it well at a fraction of the default cost; an RGB
  // row is first turned into differences from the pixel on the left, so that
  // a run of one colour becomes a run of one byte.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, indexada != nullptr ? PNG_FILTER_NONE : PNG_FILTER_SUB);
  png_set_compression_strategy(png, Z_RLE);
  png_set_compression_level(png, 1);
  const auto porMetro = static_cast<png_uint_32>(puntosPorPulgada / 0.0254 + 0.5);
  png_set_pHYs(png, info, porMetro, porMetro, PNG_RESOLUTION_METER);
  png_write_info(png, info);
  for (int f = 0; f < alto; ++f) {
    const std::size_t inicio = static_cast<std::size_t>(f) * ancho;
    if (indexada != nullptr) {
      png_write_row(png, indexada->indices.data() + inicio);
      continue;
    }
    const std::uint32_t* origen = pixeles + inicio;
    for (int c = 0; c < ancho; ++c) {
      fila[3 * c] = static_cast<png_byte>(origen[c] >> 16);
      fila[3 * c + 1] = static_cast<png_byte>(origen[c] >> 8);
      fila[3 * c + 2] = static_cast<png_byte>(origen[c]);
    }
    png_write_row(png, fila);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::string Directorio(const std::string& ruta) {
  const std::size_t barra = ruta.rfind('/');
  if (barra == std::string::npos) return ".";
  if (barra == 0) return "/";
  return ruta.substr(0, barra);
}

[[noreturn]] void Fallar(const std::string& ruta, const std::string& motivo) {
  throw ErrorEscritura("no se pudo escribir '" + ruta + "': " + motivo);
}

// Removes the temporary file unless the rename has consumed it.
class Temporal {
 public:
  explicit Temporal(std::string ruta) : ruta_(std::move(ruta)) {}
  ~Temporal() {
    if (!ruta_.empty()) unlink(ruta_.c_str());
  }
  Temporal(const Temporal&) = delete;
  Temporal& operator=(const Temporal&) = delete;
  void Conservar() { ruta_.clear(); }

 private:
  std::string ruta_;
};

}  // namespace

void EscribirPng(const std::string& rutaPedida, int ancho, int alto, const std::uint32_t* pixeles,
                 const OpcionesPng& opciones) {
  if (rutaPedida.empty()) throw ErrorEscritura("el nombre de archivo está vacío");
  if (ancho <= 0 || alto <= 0) Fallar(rutaPedida, "la imagen está vacía");

  // Only a regular file is replaced; through a symbolic link, the file it
  // points to, so that the link stays. A replaced file keeps its
  // permissions; a new one gets 0666 less the umask.
  std::string ruta = rutaPedida;
  mode_t modo;
  struct stat existente {};
  if (stat(ruta.c_str(), &existente) == 0) {
    if (S_ISDIR(existente.st_mode)) Fallar(ruta, "es un directorio");
    if (!S_ISREG(existente.st_mode)) Fallar(ruta, "no es un archivo normal");
    struct stat enlace {};
    if (lstat(ruta.c_str(), &enlace) == 0 && S_ISLNK(enlace.st_mode)) {
      char* destino = realpath(ruta.c_str(), nullptr);
      if (destino == nullptr) Fallar(ruta, std::strerror(errno));
      ruta = destino;
      std::free(destino);
    }
    modo = existente.st_mode & 07777;
  } else {
    const mode_t mascara = umask(0);
    umask(mascara);
    modo = 0666 & ~mascara;
  }

  const std::string directorio = Directorio(ruta);
  std::string plantilla =
      directorio + (directorio.back() == '/' ? "" : "/") + ".velindor-render-XXXXXX";
  const int fd = mkstemp(plantilla.data());
  if (fd < 0) Fallar(ruta, std::strerror(errno));
  Temporal temporal(plantilla);
  GuardaSenales senales(plantilla);

  if (fchmod(fd, modo) != 0) {
    const int e = errno;
    close(fd);
    Fallar(ruta, std::strerror(e));
  }
  std::FILE* archivo = fdopen(fd, "wb");
  if (archivo == nullptr) {
    const int e = errno;
    close(fd);
    Fallar(ruta, std::strerror(e));
  }

  ImagenIndexada indexada;
  const bool conPaleta =
      Indexar(pixeles, static_cast<std::size_t>(ancho) * static_cast<std::size_t>(alto), indexada);
  if (!conPaleta) indexada = {};
  std::vector<png_byte> fila(conPaleta ? 0 : static_cast<std::size_t>(ancho) * 3);
  ErrorPng error;
  errno = 0;
  const bool codificado =
      CodificarPng(archivo, ancho, alto, pixeles, conPaleta ? &indexada : nullptr,
                   opciones.puntosPorPulgada, fila.data(), error);
  const int errnoCodificar = errno;
  bool vaciado = codificado && std::fflush(archivo) == 0;
  const int errnoVaciar = errno;
  const bool sincronizado = vaciado && fsync(fileno(archivo)) == 0;
  const int errnoSincronizar = errno;
  const bool cerrado = std::fclose(archivo) == 0;
  const int errnoCerrar = errno;
  if (!codificado) {
    Fallar(ruta, std::string(error.mensaje) +
                     (errnoCodificar != 0 ? std::string(" (") + std::strerror(errnoCodificar) + ")"
                                          : std::string()));
  }
  if (!vaciado) Fallar(ruta, std::strerror(errnoVaciar));
  if (!sincronizado) Fallar(ruta, std::strerror(errnoSincronizar));
  if (!cerrado) Fallar(ruta, std::strerror(errnoCerrar));

  if (std::rename(plantilla.c_str(), ruta.c_str()) != 0) Fallar(ruta, std::strerror(errno));
  temporal.Conservar();

  // The new directory entry reaches the disk too; a failure here leaves a
  // complete file in place, so it is not reported.
  const int dir = open(directorio.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
}

}  // namespace velindor
