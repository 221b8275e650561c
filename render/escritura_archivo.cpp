#include "render/escritura_archivo.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <ctime>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "render/argumentos.h"

namespace velindor {

namespace {

// ---- Errors of the system, in Spanish ---------------------------------------

struct ErrorSistema {
  int numero;
  const char* texto;
};

constexpr ErrorSistema kErroresSistema[] = {
    {ENOSPC, "no queda espacio en el dispositivo"},
    {EDQUOT, "se ha superado la cuota de disco"},
    {EFBIG, "el archivo es demasiado grande"},
    {EACCES, "permiso denegado"},
    {EPERM, "operación no permitida"},
    {EROFS, "el sistema de archivos es de solo lectura"},
    {ENOENT, "no existe el archivo o el directorio"},
    {ENOTDIR, "una parte de la ruta no es un directorio"},
    {EISDIR, "es un directorio"},
    {EIO, "error de entrada/salida"},
    {ENAMETOOLONG, "el nombre de archivo es demasiado largo"},
    {ELOOP, "demasiados niveles de enlaces simbólicos"},
    {EEXIST, "el archivo ya existe"},
    {EMLINK, "demasiados enlaces"},
    {EXDEV, "enlace entre sistemas de archivos distintos"},
    {EMFILE, "demasiados archivos abiertos en el proceso"},
    {ENFILE, "demasiados archivos abiertos en el sistema"},
    {ENOMEM, "no hay memoria suficiente"},
    {EBUSY, "el dispositivo o recurso está ocupado"},
    {ETXTBSY, "el archivo está ocupado"},
    {EINVAL, "argumento no válido"},
    {EBADF, "descriptor de archivo no válido"},
    {EPIPE, "la tubería está rota"},
    {EAGAIN, "recurso no disponible temporalmente"},
    {EINTR, "llamada interrumpida"},
    {ENXIO, "no existe el dispositivo o la dirección"},
    {ENODEV, "no existe el dispositivo"},
    {EOPNOTSUPP, "operación no admitida"},
    {ESTALE, "el archivo en red ya no es válido"},
    {ENOLCK, "no quedan bloqueos disponibles"},
    {ENOTCONN, "el punto de conexión no está conectado"},
    {ECONNRESET, "la conexión fue reiniciada"},
    {ETIMEDOUT, "se agotó el tiempo de espera"},
    {ENOTEMPTY, "el directorio no está vacío"},
};

// ---- Removal of a named temporary file when a signal ends the process -------

// The folder's descriptor and the name live in static storage so that the
// handler, which may only make async-signal-safe calls, can unlink it.
volatile int gCarpetaTemporal = -1;
char gTemporal[256];
volatile std::sig_atomic_t gHayTemporal = 0;

// The signals that end a process by default and that a handler can catch.
constexpr int kSenales[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,   SIGXFSZ, SIGPIPE,
                            SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF};
constexpr int kNumSenales = sizeof kSenales / sizeof kSenales[0];

extern "C" void BorrarTemporalYSalir(int senal) {
  if (gHayTemporal) unlinkat(gCarpetaTemporal, gTemporal, 0);
  std::signal(senal, SIG_DFL);
  std::raise(senal);
}

// While alive, those signals remove the temporary file `nombre` of the
// folder `carpeta` before ending the process as they would have. A signal
// the process ignores or handles itself is left alone.
class GuardaSenales {
 public:
  GuardaSenales(int carpeta, const std::string& nombre) {
    if (nombre.size() >= sizeof gTemporal) return;
    std::memcpy(gTemporal, nombre.c_str(), nombre.size() + 1);
    gCarpetaTemporal = carpeta;
    struct sigaction accion {};
    accion.sa_handler = BorrarTemporalYSalir;
    sigemptyset(&accion.sa_mask);
    for (int i = 0; i < kNumSenales; ++i) {
      sigaction(kSenales[i], nullptr, &anteriores_[i]);
      if (anteriores_[i].sa_handler == SIG_DFL) sigaction(kSenales[i], &accion, nullptr);
    }
    gHayTemporal = 1;
    activa_ = true;
  }
  ~GuardaSenales() {
    if (!activa_) return;
    for (int i = 0; i < kNumSenales; ++i) sigaction(kSenales[i], &anteriores_[i], nullptr);
    gHayTemporal = 0;
  }
  GuardaSenales(const GuardaSenales&) = delete;
  GuardaSenales& operator=(const GuardaSenales&) = delete;

 private:
  struct sigaction anteriores_[kNumSenales]{};
  bool activa_ = false;
};

// Holds back every signal that can be held while alive, so that the few
// system calls in between run to their end.
class BloqueoSenales {
 public:
  BloqueoSenales() {
    sigset_t todas;
    sigfillset(&todas);
    pthread_sigmask(SIG_BLOCK, &todas, &anteriores_);
  }
  ~BloqueoSenales() { pthread_sigmask(SIG_SETMASK, &anteriores_, nullptr); }
  BloqueoSenales(const BloqueoSenales&) = delete;
  BloqueoSenales& operator=(const BloqueoSenales&) = delete;

 private:
  sigset_t anteriores_{};
};

bool gSoloConNombre = false;

// ---- Paths ---------------------------------------------------------------

// `ruta` is the path as given; empty for the standard output.
[[noreturn]] void Fallar(const std::string& ruta, const std::string& motivo) {
  if (ruta.empty()) throw ErrorEscritura("no se pudo escribir en la salida estándar: " + motivo);
  throw ErrorEscritura("no se pudo escribir " + CitarArgumento(ruta) + ": " + motivo);
}

// A system call that runs out of memory is a want of memory like any
// other, told as such by whoever catches std::bad_alloc.
[[noreturn]] void FallarSistema(const std::string& ruta, int numero) {
  if (numero == ENOMEM) throw std::bad_alloc();
  Fallar(ruta, DescribirErrorSistema(numero));
}

std::string Directorio(const std::string& ruta) {
  const std::size_t barra = ruta.rfind('/');
  if (barra == std::string::npos) return ".";
  if (barra == 0) return "/";
  return ruta.substr(0, barra);
}

std::string UltimoNombre(const std::string& ruta) { return ruta.substr(ruta.rfind('/') + 1); }

// A descriptor closed on every way out.
class Abierto {
 public:
  Abierto() = default;
  explicit Abierto(int fd) : fd_(fd) {}
  ~Abierto() {
    if (fd_ >= 0) close(fd_);
  }
  Abierto(Abierto&& otro) noexcept : fd_(std::exchange(otro.fd_, -1)) {}
  Abierto& operator=(Abierto&& otro) noexcept {
    if (this != &otro) {
      if (fd_ >= 0) close(fd_);
      fd_ = std::exchange(otro.fd_, -1);
    }
    return *this;
  }
  Abierto(const Abierto&) = delete;
  Abierto& operator=(const Abierto&) = delete;

  int Get() const { return fd_; }

 private:
  int fd_ = -1;
};

// A folder, to work in by its descriptor from then on, so that no later step
// walks the path again. The kernel follows any links on the way to it.
Abierto AbrirCarpeta(const std::string& pedida, int base, const std::string& ruta) {
  const int fd = openat(base, ruta.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) FallarSistema(pedida, errno);
  return Abierto(fd);
}

// Where the content goes and how.
struct Destino {
  enum class Forma {
    Sustituir,  // a regular file, or a new name: replaced whole
    TalCual,    // a device, a pipe or a socket: opened and written in place
    Descriptor, // a descriptor of this process, named through /proc: written through
  };
  Forma forma = Forma::Sustituir;
  // Sustituir: the folder of the file itself, past any symbolic links, and
  // its name there.
  Abierto carpeta;
  std::string nombre;
  bool porEnlace = false;  // reached through a symbolic link
  mode_t modo = 0;
  bool existe = false;
  uid_t propietario = 0;  // of the file replaced
  gid_t grupo = 0;
  dev_t dispositivo = 0;
  ino_t nodo = 0;
  int descriptor = -1;  // Descriptor: which one
  bool socket = false;  // TalCual: reached by connecting, not opening
  bool anadir = false;  // TalCual: another process's descriptor, appended to
};

// Whether `carpeta` is this process's own folder of descriptors,
// /proc/self/fd (or /proc/thread-self/fd), however it is named.
bool EsCarpetaDeDescriptores(int carpeta) {
  struct stat st {};
  if (fstat(carpeta, &st) != 0) return false;
  for (const char* propia : {"/proc/self/fd", "/proc/thread-self/fd"}) {
    struct stat p {};
    if (stat(propia, &p) == 0 && p.st_dev == st.st_dev && p.st_ino == st.st_ino) return true;
  }
  return false;
}

// The descriptor a link in the folder of descriptors stands for.
std::optional<int> NumeroDeDescriptor(const std::string& nombre) {
  int n = -1;
  const char* fin = nombre.data() + nombre.size();
  const auto [ptr, ec] = std::from_chars(nombre.data(), fin, n);
  if (nombre.empty() || ec != std::errc() || ptr != fin || n < 0) return std::nullopt;
  return n;
}

// The kernel's rule for links in shared folders (fs.protected_symlinks),
// kept whatever that setting says: a link in a folder that everyone may
// write and that has the sticky bit (/tmp) is followed only if it is this
// process's user's own or the folder owner's. Another user's link there
// would make this run write wherever that user chose.
bool EnlaceSeguible(int carpeta, const struct stat& enlace) {
  struct stat c {};
  if (fstat(carpeta, &c) != 0) return false;
  const bool compartida = (c.st_mode & S_ISVTX) != 0 && (c.st_mode & S_IWOTH) != 0;
  return !compartida || enlace.st_uid == geteuid() || enlace.st_uid == c.st_uid;
}

// Follows symbolic links the way opening the path for writing would, a
// dangling one to the name it gives, and tells how the target is written.
// Each folder on the way is opened by the kernel; only the last name of
// each link is looked at here.
Destino ResolverDestino(const std::string& pedida) {
  Destino destino{};
  // Only a folder takes a slash after its name.
  if (pedida.back() == '/') {
    struct stat st {};
    if (stat(pedida.c_str(), &st) == 0) Fallar(pedida, "es un directorio");
    FallarSistema(pedida, errno == ENOENT ? EISDIR : errno);
  }
  destino.carpeta = AbrirCarpeta(pedida, AT_FDCWD, Directorio(pedida));
  destino.nombre = UltimoNombre(pedida);
  for (int saltos = 0;; ++saltos) {
    const int carpeta = destino.carpeta.Get();
    const char* nombre = destino.nombre.c_str();
    struct stat st {};
    if (fstatat(carpeta, nombre, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) FallarSistema(pedida, errno);
      // /dev/fd/N of a descriptor that is not open.
      if (EsCarpetaDeDescriptores(carpeta)) FallarSistema(pedida, EBADF);
      const mode_t mascara = umask(0);
      umask(mascara);
      destino.modo = 0666 & ~mascara;
      return destino;
    }
    if (S_ISLNK(st.st_mode)) {
      // A link in this process's folder of descriptors stands for an open
      // file, which its text does not name: "pipe:[123]", or the path of a
      // file the shell opened for appending.
      if (EsCarpetaDeDescriptores(carpeta)) {
        if (const std::optional<int> n = NumeroDeDescriptor(destino.nombre)) {
          destino.forma = Destino::Forma::Descriptor;
          destino.descriptor = *n;
          return destino;
        }
      }
      // Another process's (/proc/PID/fd/N): opening the link reaches what
      // the descriptor has open, which is appended to if it is a file.
      struct statfs sf {};
      if (fstatfs(carpeta, &sf) == 0 && sf.f_type == PROC_SUPER_MAGIC) {
        destino.forma = Destino::Forma::TalCual;
        destino.anadir = true;
        return destino;
      }
      if (!EnlaceSeguible(carpeta, st)) {
        Fallar(pedida, "pasa por un enlace simbólico de otro usuario en una carpeta "
                       "compartida con el bit sticky, que no se sigue");
      }
      if (saltos == 40) FallarSistema(pedida, ELOOP);
      std::string apunta(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 4096, '\0');
      const ssize_t n = readlinkat(carpeta, nombre, apunta.data(), apunta.size());
      if (n < 0) FallarSistema(pedida, errno);
      if (static_cast<std::size_t>(n) >= apunta.size()) FallarSistema(pedida, ENAMETOOLONG);
      apunta.resize(static_cast<std::size_t>(n));
      if (apunta.empty()) FallarSistema(pedida, ENOENT);
      if (apunta.back() == '/') {
        struct stat d {};
        if (fstatat(carpeta, apunta.c_str(), &d, 0) == 0) Fallar(pedida, "es un directorio");
        FallarSistema(pedida, errno == ENOENT ? EISDIR : errno);
      }
      destino.porEnlace = true;
      const std::size_t barra = apunta.rfind('/');
      if (barra != std::string::npos) {
        destino.carpeta = AbrirCarpeta(pedida, carpeta, barra == 0 ? "/" : apunta.substr(0, barra));
      }
      destino.nombre = apunta.substr(barra + 1);
      continue;
    }
    if (S_ISDIR(st.st_mode)) Fallar(pedida, "es un directorio");
    if (S_ISBLK(st.st_mode)) Fallar(pedida, "es un dispositivo de bloques");
    if (!S_ISREG(st.st_mode)) {
      destino.forma = Destino::Forma::TalCual;
      destino.socket = S_ISSOCK(st.st_mode);
      return destino;
    }
    // The permission bits stay; set-user-ID and set-group-ID never pass to
    // new content.
    destino.modo = st.st_mode & 01777;
    destino.existe = true;
    destino.propietario = st.st_uid;
    destino.grupo = st.st_gid;
    destino.dispositivo = st.st_dev;
    destino.nodo = st.st_ino;
    return destino;
  }
}

// The links are followed once more as an ordinary open follows them, so
// that the kernel judges them (fs.protected_symlinks, a security module's
// rules): an error of its own is told, and what it reaches must be the
// file found above, or nothing where none was found. Opened O_PATH, which
// follows links as any open does and asks no permission of the file
// itself; replacing it asks none either. False when the two differ:
// something changed meanwhile.
bool ElNucleoLlegaAlMismo(const std::string& pedida, const Destino& destino) {
  if (!destino.porEnlace) return true;
  const Abierto fd(open(pedida.c_str(), O_PATH | O_CLOEXEC));
  if (fd.Get() < 0) {
    if (errno == ENOENT) return !destino.existe;
    FallarSistema(pedida, errno);
  }
  struct stat st {};
  if (fstat(fd.Get(), &st) != 0) FallarSistema(pedida, errno);
  return destino.existe && st.st_dev == destino.dispositivo && st.st_ino == destino.nodo;
}

// Whether this process may give a new file the owner and group of the one
// it replaces: root may give any; another user only their own user and a
// group of theirs.
bool PuedeDarPropietario(const Destino& destino) {
  if (geteuid() == 0) return true;
  if (destino.propietario != geteuid()) return false;
  if (destino.grupo == getegid()) return true;
  const int n = getgroups(0, nullptr);
  if (n <= 0) return false;
  std::vector<gid_t> grupos(static_cast<std::size_t>(n));
  const int m = getgroups(n, grupos.data());
  for (int i = 0; i < m; ++i) {
    if (grupos[static_cast<std::size_t>(i)] == destino.grupo) return true;
  }
  return false;
}

// Another user's file (or one whose group is not this user's) cannot be
// replaced by a new file without taking it from its owner and cutting its
// hard links: it is written in place, as cp does, once the content is
// complete.
bool EnSuSitio(const Destino& destino) { return destino.existe && !PuedeDarPropietario(destino); }

bool ConArchivoSinNombre();
bool SinArchivosSinNombre(int error);

// Whether the content can be written: a file written in place may be
// written by this process; otherwise a new file can be made in the target's
// folder: one is, unnamed, where the file system allows it; otherwise the
// folder's permissions say.
void ComprobarEscribible(const std::string& pedida, const Destino& destino) {
  const int carpeta = destino.carpeta.Get();
  if (EnSuSitio(destino)) {
    if (faccessat(carpeta, destino.nombre.c_str(), W_OK, AT_EACCESS) != 0) {
      FallarSistema(pedida, errno);
    }
    return;
  }
  if (ConArchivoSinNombre()) {
    const int fd = openat(carpeta, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
      close(fd);  // an unnamed file leaves nothing behind
      return;
    }
    if (!SinArchivosSinNombre(errno)) FallarSistema(pedida, errno);
  }
  if (faccessat(carpeta, ".", W_OK | X_OK, AT_EACCESS) != 0) FallarSistema(pedida, errno);
}

// Connects to a socket named in the file system, as a stream.
int ConectarSocket(const std::string& pedida, const std::string& ruta) {
  sockaddr_un direccion{};
  direccion.sun_family = AF_UNIX;
  if (ruta.size() >= sizeof direccion.sun_path) FallarSistema(pedida, ENAMETOOLONG);
  std::memcpy(direccion.sun_path, ruta.c_str(), ruta.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) FallarSistema(pedida, errno);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&direccion), sizeof direccion) != 0) {
    const int e = errno;
    close(fd);
    FallarSistema(pedida, e);
  }
  return fd;
}

// A copy of this process's descriptor `n`, which must be open for writing.
int CopiarDescriptor(const std::string& pedida, int n) {
  const int banderas = fcntl(n, F_GETFL);
  if (banderas < 0) FallarSistema(pedida, errno);
  if ((banderas & O_ACCMODE) == O_RDONLY) Fallar(pedida, "no está abierto para escritura");
  const int fd = fcntl(n, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) FallarSistema(pedida, errno);
  return fd;
}

// ---- Hidden files --------------------------------------------------------------
//
// A file being written under a name of its own is hidden beside the target
// as .velindor-render-XXXXXX (six letters or digits): always where the file
// system has no unnamed files, and for an instant, between linking the
// complete file in and renaming it over the target, when an existing file
// is replaced (Linux links an unnamed file only to a free name). A process
// killed by SIGKILL there leaves it. So the writer holds an exclusive lock
// (flock) on the file from before it has a name until it is done, and the
// lock ends with the process however it ends: after each write, the hidden
// names of that pattern in the folder that can be locked are leftovers of
// a dead writer, and are removed. Only the process's user's own, and any in
// a folder without the sticky bit, where whoever may write may remove.

constexpr char kPrefijoOculto[] = ".velindor-render-";
constexpr std::size_t kLetrasOcultas = 6;

bool EsNombreOculto(std::string_view nombre) {
  constexpr std::size_t prefijo = sizeof kPrefijoOculto - 1;
  if (nombre.size() != prefijo + kLetrasOcultas || !nombre.starts_with(kPrefijoOculto)) {
    return false;
  }
  for (char c : nombre.substr(prefijo)) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
      return false;
    }
  }
  return true;
}

// A hidden name that nothing else uses yet, most likely.
std::string NombreOculto() {
  static constexpr char kLetras[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char azar[kLetrasOcultas]{};
  if (getrandom(azar, sizeof azar, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof azar)) {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    unsigned long v = static_cast<unsigned long>(t.tv_nsec) ^ (static_cast<unsigned long>(getpid()) << 20);
    for (unsigned char& b : azar) {
      b = static_cast<unsigned char>(v);
      v = v * 6364136223846793005ul + 1442695040888963407ul;
      b ^= static_cast<unsigned char>(v >> 56);
    }
  }
  std::string nombre = kPrefijoOculto;
  for (unsigned char b : azar) nombre += kLetras[b % (sizeof kLetras - 1)];
  return nombre;
}

// Removes the leftovers of dead writers from the folder; nothing is told.
void LimpiarRestos(int carpeta) {
  std::vector<std::string> ocultos;
  {
    const int fd = openat(carpeta, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) {
      close(fd);
      return;
    }
    while (const dirent* e = readdir(dir)) {
      if (EsNombreOculto(e->d_name)) ocultos.emplace_back(e->d_name);
    }
    closedir(dir);
  }
  if (ocultos.empty()) return;
  struct stat c {};
  if (fstat(carpeta, &c) != 0) return;
  for (const std::string& nombre : ocultos) {
    constexpr int kBanderas = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    Abierto fd(openat(carpeta, nombre.c_str(), O_RDONLY | kBanderas));
    if (fd.Get() < 0) fd = Abierto(openat(carpeta, nombre.c_str(), O_WRONLY | kBanderas));
    struct stat st {};
    struct stat ahora {};
    if (fd.Get() >= 0 && fstat(fd.Get(), &st) == 0 && S_ISREG(st.st_mode) &&
        (st.st_uid == geteuid() || (c.st_mode & S_ISVTX) == 0) &&
        flock(fd.Get(), LOCK_EX | LOCK_NB) == 0 &&
        fstatat(carpeta, nombre.c_str(), &ahora, AT_SYMLINK_NOFOLLOW) == 0 &&
        ahora.st_dev == st.st_dev && ahora.st_ino == st.st_ino) {
      unlinkat(carpeta, nombre.c_str(), 0);
    }
  }
}

// ---- The file being written -------------------------------------------------

// A descriptor closed on every way out; a named temporary file is removed
// unless it has taken the target's name.
class Temporal {
 public:
  explicit Temporal(int carpeta) : carpeta_(carpeta) {}
  ~Temporal() {
    if (!nombre_.empty()) unlinkat(carpeta_, nombre_.c_str(), 0);
    if (fd_ >= 0) close(fd_);
  }
  Temporal(const Temporal&) = delete;
  Temporal& operator=(const Temporal&) = delete;

  int carpeta_;
  int fd_ = -1;
  std::string nombre_;  // empty for an unnamed file
};

// Writes all of `datos` to `fd`, waiting on a pipe or socket someone set
// not to block; 0, or the error of the system that stopped it.
int EscribirTodo(int fd, const char* datos, std::size_t n) {
  std::size_t hecho = 0;
  while (hecho < n) {
    const ssize_t r = write(fd, datos + hecho, n - hecho);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd espera{fd, POLLOUT, 0};
      if (poll(&espera, 1, -1) >= 0 || errno == EINTR) continue;
    }
    if (r <= 0) return r < 0 ? errno : EIO;
    hecho += static_cast<std::size_t>(r);
  }
  return 0;
}

// The stream the content is written through: straight to a descriptor, or
// into memory. It keeps the first error of the system, which is the reason
// to tell; memory that runs out is ENOMEM.
struct Sumidero {
  int fd = -1;
  std::string* memoria = nullptr;
  int error = 0;
};

extern "C" ssize_t EscribirEnSumidero(void* cookie, const char* datos, size_t n) {
  auto* s = static_cast<Sumidero*>(cookie);
  if (s->error != 0) return 0;
  if (s->memoria != nullptr) {
    try {
      s->memoria->append(datos, n);
    } catch (const std::bad_alloc&) {
      s->error = ENOMEM;
      return 0;
    }
    return static_cast<ssize_t>(n);
  }
  s->error = EscribirTodo(s->fd, datos, n);
  return s->error == 0 ? static_cast<ssize_t>(n) : 0;  // 0: the stream marks the error
}

extern "C" int CerrarSumidero(void*) { return 0; }  // the descriptor is the writer's

// Whether the content goes to an unnamed file, which nothing can leave
// behind while it is written; it takes linking it in through /proc/self/fd.
bool ConArchivoSinNombre() { return !gSoloConNombre && access("/proc/self/fd", X_OK) == 0; }

// Only a file system (or kernel) without unnamed files takes the named way.
bool SinArchivosSinNombre(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// The replaced file's owner and group pass to the new one where the process
// may give them (root may; anyone may give a group of their own); then its
// permission bits, which a change of owner could have cleared.
void DarPropietarioYPermisos(const std::string& pedida, const Destino& destino, int fd) {
  if (destino.existe) {
    if (fchown(fd, destino.propietario, destino.grupo) != 0) {
      if (errno != EPERM) FallarSistema(pedida, errno);
      if (fchown(fd, static_cast<uid_t>(-1), destino.grupo) != 0 && errno != EPERM) {
        FallarSistema(pedida, errno);
      }
    }
  }
  if (fchmod(fd, destino.modo) != 0) FallarSistema(pedida, errno);
}

// The lock that marks a file as being written; a file system without locks
// goes without, and its leftovers are never taken for a dead writer's.
void Bloquear(int fd) {
  while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

// Opens the file the content goes to: unnamed in the target's folder where
// the file system allows it, so that nothing is left if the process dies
// while writing; a hidden named one otherwise. Either is locked before it
// has a name.
void AbrirTemporal(const std::string& pedida, const Destino& destino, Temporal& temporal,
                   std::optional<GuardaSenales>& senales) {
  const int carpeta = destino.carpeta.Get();
  if (ConArchivoSinNombre()) {
    temporal.fd_ = openat(carpeta, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, destino.modo);
    if (temporal.fd_ >= 0) {
      Bloquear(temporal.fd_);
      DarPropietarioYPermisos(pedida, destino, temporal.fd_);
      return;
    }
    if (!SinArchivosSinNombre(errno)) FallarSistema(pedida, errno);
  }
  for (int intento = 0;; ++intento) {
    BloqueoSenales bloqueo;  // the name is known to the guard before any signal can end us
    std::string nombre = NombreOculto();
    const int fd = openat(carpeta, nombre.c_str(),
                          O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno != EEXIST || intento == 100) FallarSistema(pedida, errno);
      continue;
    }
    temporal.fd_ = fd;
    temporal.nombre_ = nombre;
    senales.emplace(carpeta, nombre);
    Bloquear(fd);
    // Another run may have taken it for a leftover before it was locked:
    // then it has no name any more, and another is made.
    struct stat st {};
    if (fstat(fd, &st) != 0) FallarSistema(pedida, errno);
    if (st.st_nlink > 0) break;
    senales.reset();
    temporal.nombre_.clear();
    close(temporal.fd_);
    temporal.fd_ = -1;
  }
  DarPropietarioYPermisos(pedida, destino, temporal.fd_);
}

// Gives the complete file the target's name in one step.
void Enlazar(const std::string& pedida, const Destino& destino, Temporal& temporal) {
  const int carpeta = destino.carpeta.Get();
  const char* nombre = destino.nombre.c_str();
  if (!temporal.nombre_.empty()) {
    if (renameat(carpeta, temporal.nombre_.c_str(), carpeta, nombre) != 0) {
      FallarSistema(pedida, errno);
    }
    temporal.nombre_.clear();
    return;
  }
  char propio[64];
  std::snprintf(propio, sizeof propio, "/proc/self/fd/%d", temporal.fd_);
  if (!destino.existe) {
    if (linkat(AT_FDCWD, propio, carpeta, nombre, AT_SYMLINK_FOLLOW) == 0) return;
    if (errno != EEXIST) FallarSistema(pedida, errno);
    // Created meanwhile by someone else: replaced like any existing file.
  }
  // A name cannot be linked over an existing one, so the file gets a hidden
  // name first and is renamed over the target. No signal that can be held
  // back is let in between the two steps.
  BloqueoSenales bloqueo;
  std::string oculto;
  for (int intento = 0;; ++intento) {
    oculto = NombreOculto();
    if (linkat(AT_FDCWD, propio, carpeta, oculto.c_str(), AT_SYMLINK_FOLLOW) == 0) break;
    if (errno != EEXIST || intento == 100) FallarSistema(pedida, errno);
  }
  if (renameat(carpeta, oculto.c_str(), carpeta, nombre) != 0) {
    const int e = errno;
    unlinkat(carpeta, oculto.c_str(), 0);
    FallarSistema(pedida, e);
  }
}

// Writes the complete `contenido` over the file in place: the file keeps
// its owner, group, permissions and hard links. A full disk, a quota or the
// size limit is found before the file is touched where the file system
// can reserve the space; the signals that can be held back wait until the
// file is whole. Only a failure of the device or SIGKILL in between can
// leave it part written.
void EscribirEnSuSitio(const std::string& pedida, const Destino& destino,
                       const std::string& contenido) {
  const off_t largo = static_cast<off_t>(contenido.size());
  rlimit limite{};
  if (getrlimit(RLIMIT_FSIZE, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY &&
      contenido.size() > limite.rlim_cur) {
    FallarSistema(pedida, EFBIG);
  }
  const Abierto fd(openat(destino.carpeta.Get(), destino.nombre.c_str(),
                          O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
  if (fd.Get() < 0) FallarSistema(pedida, errno);
  struct stat st {};
  if (fstat(fd.Get(), &st) != 0) FallarSistema(pedida, errno);
  if (!S_ISREG(st.st_mode) || st.st_dev != destino.dispositivo || st.st_ino != destino.nodo) {
    Fallar(pedida, "cambia mientras se abre");
  }
  if (largo > 0 && fallocate(fd.Get(), FALLOC_FL_KEEP_SIZE, 0, largo) != 0 &&
      (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)) {
    FallarSistema(pedida, errno);
  }
  BloqueoSenales bloqueo;
  for (off_t hecho = 0; hecho < largo;) {
    const ssize_t r = pwrite(fd.Get(), contenido.data() + hecho,
                             static_cast<std::size_t>(largo - hecho), hecho);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) FallarSistema(pedida, r < 0 ? errno : EIO);
    hecho += r;
  }
  if (ftruncate(fd.Get(), largo) != 0) FallarSistema(pedida, errno);
  if (fsync(fd.Get()) != 0) FallarSistema(pedida, errno);
}

}  // namespace

std::string DescribirErrorSistema(int numero) {
  for (const ErrorSistema& e : kErroresSistema) {
    if (e.numero == numero) return e.texto;
  }
  return "error del sistema número " + std::to_string(numero);
}

namespace {

// Runs the producer on a stream that writes to the sink, and flushes it. A
// failure of the system is told as the reason; the producer's own fault
// with the path; anything else passes through.
void Producir(const std::string& pedida, Sumidero sumidero, const ProductorArchivo& producir) {
  const cookie_io_functions_t funciones{nullptr, EscribirEnSumidero, nullptr, CerrarSumidero};
  std::FILE* flujo = fopencookie(&sumidero, "w", funciones);
  if (flujo == nullptr) FallarSistema(pedida, errno);
  std::setvbuf(flujo, nullptr, _IOFBF, 1 << 16);
  try {
    producir(flujo);
  } catch (const ErrorEscritura& e) {
    std::fclose(flujo);
    // A fault of the system is the cause of whatever the producer saw.
    if (sumidero.error != 0) FallarSistema(pedida, sumidero.error);
    Fallar(pedida, e.what());
  } catch (...) {
    std::fclose(flujo);
    throw;
  }
  const bool vaciado = std::fflush(flujo) == 0 && !std::ferror(flujo);
  std::fclose(flujo);
  if (sumidero.error != 0) FallarSistema(pedida, sumidero.error);
  if (!vaciado) FallarSistema(pedida, EIO);
}

// The whole content, made in memory.
std::string ProducirEnMemoria(const std::string& pedida, const ProductorArchivo& producir) {
  std::string contenido;
  Producir(pedida, Sumidero{-1, &contenido}, producir);
  return contenido;
}

// Opens a target written as it is, by the name given, so that the kernel
// follows its links: no O_CREAT, no O_TRUNC, never becoming the process's
// controlling terminal. Something that has become a regular file meanwhile
// is not written this way: nothing is opened.
std::optional<int> AbrirTalCual(const std::string& pedida, const Destino& destino) {
  if (destino.socket) return ConectarSocket(pedida, pedida);
  int banderas = O_WRONLY | O_NOCTTY | O_CLOEXEC;
  if (destino.anadir) banderas |= O_APPEND;
  int fd;
  do {
    fd = open(pedida.c_str(), banderas);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) FallarSistema(pedida, errno);
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    const int e = errno;
    close(fd);
    FallarSistema(pedida, e);
  }
  if (S_ISREG(st.st_mode) && !destino.anadir) {
    close(fd);
    return std::nullopt;
  }
  return fd;
}

// The target as it is now, a file to replace, once the kernel has judged
// its links the same way; it is looked at again if something changed.
Destino DestinoComprobado(const std::string& pedida) {
  for (int intento = 0; intento < 3; ++intento) {
    Destino destino = ResolverDestino(pedida);
    if (destino.forma != Destino::Forma::Sustituir) return destino;
    if (ElNucleoLlegaAlMismo(pedida, destino)) return destino;
  }
  Fallar(pedida, "cambia mientras se abre");
}

}  // namespace

DestinoEscritura::DestinoEscritura(const std::string& ruta) : ruta_(ruta) {
  if (ruta.empty()) throw ErrorEscritura("el nombre de archivo está vacío");
  for (int intento = 0; intento < 3; ++intento) {
    const Destino destino = DestinoComprobado(ruta);
    switch (destino.forma) {
      case Destino::Forma::Descriptor:
        directo_ = CopiarDescriptor(ruta, destino.descriptor);
        return;
      case Destino::Forma::TalCual:
        if (const std::optional<int> fd = AbrirTalCual(ruta, destino)) {
          directo_ = *fd;
          return;
        }
        continue;  // replaced by a regular file meanwhile: looked at again
      case Destino::Forma::Sustituir:
        ComprobarEscribible(ruta, destino);
        return;
    }
  }
  Fallar(ruta, "cambia mientras se abre");
}

DestinoEscritura DestinoEscritura::SalidaEstandar() {
  DestinoEscritura d;
  d.directo_ = CopiarDescriptor("", STDOUT_FILENO);
  return d;
}

DestinoEscritura::~DestinoEscritura() {
  if (directo_ >= 0) close(directo_);
}

DestinoEscritura::DestinoEscritura(DestinoEscritura&& otro) noexcept
    : ruta_(std::move(otro.ruta_)), directo_(otro.directo_) {
  otro.directo_ = -1;
}

void DestinoEscritura::Escribir(const ProductorArchivo& producir) {
  if (directo_ >= 0) {
    // What is written to a stream cannot be taken back: the whole content
    // is made in memory first, and nothing goes out unless it is complete.
    const std::string contenido = ProducirEnMemoria(ruta_, producir);
    const int fd = directo_;
    directo_ = -1;
    const int error = EscribirTodo(fd, contenido.data(), contenido.size());
    if (error != 0) {
      close(fd);
      FallarSistema(ruta_, error);
    }
    if (close(fd) != 0 && errno != EINTR) FallarSistema(ruta_, errno);
    return;
  }

  // Looked at again: the target may have changed while the content was
  // being prepared, and its permissions and owner are taken as they are now.
  const Destino destino = DestinoComprobado(ruta_);
  if (destino.forma != Destino::Forma::Sustituir) {
    DestinoEscritura(ruta_).Escribir(producir);
    return;
  }
  if (EnSuSitio(destino)) {
    EscribirEnSuSitio(ruta_, destino, ProducirEnMemoria(ruta_, producir));
    return;
  }

  const int carpeta = destino.carpeta.Get();
  {
    std::optional<GuardaSenales> senales;
    Temporal temporal(carpeta);
    AbrirTemporal(ruta_, destino, temporal, senales);
    Producir(ruta_, Sumidero{temporal.fd_}, producir);
    if (fsync(temporal.fd_) != 0) FallarSistema(ruta_, errno);
    Enlazar(ruta_, destino, temporal);
  }

  // The new directory entry reaches the disk too; a failure here leaves a
  // complete file in place, so it is not reported.
  const int dir = openat(carpeta, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  LimpiarRestos(carpeta);
}

void EscribirArchivoAtomico(const std::string& ruta, const ProductorArchivo& producir) {
  DestinoEscritura(ruta).Escribir(producir);
}

void EscribirArchivoAtomico(const std::string& ruta, std::string_view bytes) {
  EscribirArchivoAtomico(ruta, [bytes](std::FILE* archivo) {
    std::fwrite(bytes.data(), 1, bytes.size(), archivo);
  });
}

namespace prueba {
void UsarSoloTemporalConNombre(bool si) { gSoloConNombre = si; }
}  // namespace prueba

}  // namespace velindor
