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

// Writes to `ruta`, whole or not at all, what `producir` writes to the
// stream: the content goes to a new file in the target's folder, is flushed
// to the disk and only then takes the target's name in one step. On any
// failure the target is left as it was and nothing else remains. The path is
// used literally. Only a regular file is replaced; a symbolic link keeps
// pointing where it did, and its target (created if missing, as a plain
// write would) gets the new content. A new file gets the usual permissions
// (0666 less the umask); a replaced one keeps its own, except set-user-ID and
// set-group-ID, which are never copied. An error of the system is told in
// Spanish (see DescribirErrorSistema). Throws ErrorEscritura.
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
