#pragma once

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velindor {

// The output file could not be written; the message says why.
class ErrorEscritura : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes the file's content to the stream it is given. It reports a fault of
// its own (a format that cannot be encoded, say) by throwing ErrorEscritura
// with the reason alone; the writer adds the path. Any other exception
// (std::bad_alloc among them) passes through the writer unchanged.
using ProductorArchivo = std::function<void(std::FILE* archivo)>;

// Where content goes, chosen and checked before it is produced, so that a
// target that cannot be written is refused before any long work.
//
// A regular file, or a name that does not exist yet, is written whole or
// not at all: the content goes to a new file in the target's folder, is
// flushed to the disk and only then takes the target's name in one step.
// On any failure the target is left as it was and nothing else remains
// (what a process killed by SIGKILL leaves, the next write to that folder
// removes). The path is used literally. A symbolic link keeps pointing
// where it did, and its target (created if missing, as a plain write would)
// gets the new content; the links are followed as the kernel follows them
// for an ordinary open, which judges them, and another user's link in a
// folder everyone may write with the sticky bit (/tmp) is refused. A new
// file gets the usual permissions (0666 less the umask); a replaced one
// keeps its own, except set-user-ID and set-group-ID, which are never
// copied, and its owner and group. A file whose owner and group the process
// cannot give (another user's, where the process is not root) is not
// replaced but written in place once the content is complete, as cp does:
// it keeps its owner, group and hard links, and the process must be allowed
// to write it; only a failure of the device or SIGKILL while it is written
// can leave it part written.
//
// Anything else is never replaced: it is written to as it is, as a shell's
// redirection would. A character device (a terminal, /dev/null), a named
// pipe or a socket is opened without truncating and written in place; a
// descriptor of this process named through /dev/stdout, /dev/fd/N or
// /proc/self/fd/N is written through, so that a file it has open for
// appending ("-o /dev/stdout >> registro") gets the content after what it
// held. What goes out there cannot be taken back, so the whole content is
// made in memory first and written only once it is complete: a failure
// while producing it (memory that runs out among them) writes nothing. A
// directory or a block device is refused.
//
// An error of the system is told in Spanish (see DescribirErrorSistema).
// Throws ErrorEscritura, or std::bad_alloc when memory runs out (ENOMEM
// included).
class DestinoEscritura {
 public:
  // Checks `ruta` as far as it can be checked without writing: the folder
  // exists and may get a new file, the name is not a directory. A target
  // written as it is is opened now.
  explicit DestinoEscritura(const std::string& ruta);
  // The process's standard output, written as it is.
  static DestinoEscritura SalidaEstandar();
  ~DestinoEscritura();
  DestinoEscritura(DestinoEscritura&& otro) noexcept;
  DestinoEscritura(const DestinoEscritura&) = delete;
  DestinoEscritura& operator=(const DestinoEscritura&) = delete;
  DestinoEscritura& operator=(DestinoEscritura&&) = delete;

  // Writes what `producir` writes to the stream. Once only.
  void Escribir(const ProductorArchivo& producir);

 private:
  DestinoEscritura() = default;

  std::string ruta_;  // as given; empty for the standard output
  int directo_ = -1;  // the descriptor written as it is, if any
};

// Writes to `ruta` what `producir` writes to the stream: DestinoEscritura,
// checked and written at once.
void EscribirArchivoAtomico(const std::string& ruta, const ProductorArchivo& producir);

// The same for content already in memory.
void EscribirArchivoAtomico(const std::string& ruta, std::string_view bytes);

// What an errno value means, in Spanish, e.g. "no queda espacio en el
// dispositivo" for ENOSPC.
std::string DescribirErrorSistema(int numero);

namespace prueba {
// While true, the writer takes the way it takes on a file system without
// unnamed files: a hidden named file beside the target, removed on failure
// and when SIGINT, SIGTERM, SIGHUP, SIGQUIT or SIGXFSZ ends the process. For
// tests.
void UsarSoloTemporalConNombre(bool si);
}  // namespace prueba

}  // namespace velindor
