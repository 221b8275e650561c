// velindor-render: the picture of Velindor's "Ejecutar" from the command line.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/argumentos.h"
#include "render/escritura_archivo.h"
#include "analysis/figura.h"
#include "render/progreso_terminal.h"
#include "render/resumen_json.h"
#include "render/salida_figura.h"
#include "scenario/fallo.h"

#ifndef VELINDOR_VERSION
#define VELINDOR_VERSION "?"
#endif

namespace {

using namespace velindor;

constexpr int kHecho = 0;
constexpr int kFalloAritmetico = 1;
constexpr int kArgumentoNoValido = 2;
constexpr int kSinSalida = 3;

int Ejecutar(const OpcionesRender& op) {
  if (op.ayuda) {
    std::fputs(TextoAyuda().c_str(), stdout);
    return std::fflush(stdout) == 0 ? kHecho : kSinSalida;
  }
  if (op.version) {
    std::printf("velindor-render %s\n", VELINDOR_VERSION);
    return std::fflush(stdout) == 0 ? kHecho : kSinSalida;
  }

  const OpcionesFigura opciones{op.escala, op.denso};
  ProgresoTerminal progreso(stderr, isatty(STDERR_FILENO) == 1);
  progreso.FijarUnidad(op.denso ? "filas" : "anillos");
  std::optional<Figura> figura;
  try {
    figura.emplace(DibujarFigura(op.datos, opciones, progreso));
  } catch (const FalloEjecucion& fallo) {
    progreso.Terminar();
    std::fprintf(stderr, "velindor-render: error aritmético: %s\n",
                 InformeFallo(fallo).c_str());
    return kFalloAritmetico;
  }
  progreso.Terminar();

  if (op.salida) {
    try {
      EscribirFigura(*op.salida, FormatoElegido(op), *figura, op.superponer, op.escala);
    } catch (const ErrorEscritura& e) {
      std::fprintf(stderr, "velindor-render: %s\n", e.what());
      return kSinSalida;
    }
  }
  if (op.resumen) {
    const std::string json = ResumenJson(*figura, opciones);
    if (std::fwrite(json.data(), 1, json.size(), stdout) != json.size() ||
        std::fflush(stdout) != 0) {
      std::fprintf(stderr, "velindor-render: no se pudo escribir el resumen\n");
      return kSinSalida;
    }
  }
  return kHecho;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> argumentos(argv + (argc > 0 ? 1 : 0), argv + argc);
  OpcionesRender op;
  try {
    op = LeerArgumentos(argumentos);
  } catch (const ArgumentoNoValido& e) {
    std::fprintf(stderr, "velindor-render: %s\nPruebe 'velindor-render --help'.\n", e.what());
    return kArgumentoNoValido;
  }
  try {
    return Ejecutar(op);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "velindor-render: no hay memoria suficiente para la imagen\n");
    return kSinSalida;
  }
}
