#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace velindor {

// The output file could not be written; the message says why.
class ErrorEscritura : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct OpcionesPng {
  int puntosPorPulgada = 96;  // recorded in the file, so that it prints at this density
};

// Writes 0xFFRRGGBB pixels (rows top to bottom, no padding) to `ruta` as a
// PNG, whole or not at all. The image goes to a new temporary file beside the
// target, is flushed to the disk and then renamed over the target in one
// step; on any failure, or if the process is interrupted by SIGINT, SIGTERM
// or SIGHUP meanwhile, the temporary file is removed and an existing target
// is left as it was. The path is used literally. Only a regular file is
// replaced; a symbolic link to one keeps pointing at it, now with the new
// content. A new file gets the usual permissions (0666 less the umask); a
// replaced one keeps its own. An image of at most 256 colours is written
// with a palette, any other as 8-bit RGB. Throws ErrorEscritura.
void EscribirPng(const std::string& ruta, int ancho, int alto, const std::uint32_t* pixeles,
                 const OpcionesPng& opciones = {});

}  // namespace velindor
