// velindor-render: the picture of Velindor's "Ejecutar" from the command line.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/argumentos.h"
#include "analysis/figura.h"
#include "render/cajas_pagina.h"
#include "render/superposicion.h"
#include "render/escritura_archivo.h"
#include "render/figura_pedida.h"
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
constexpr int kSinMemoria = 4;

// Writes `texto` to standard output and flushes it. A failure is told, and
// gives the status of an output that could not be written.
int EscribirSalidaEstandar(std::string_view texto, const char* que) {
  errno = 0;
  const bool escrito = std::fwrite(texto.data(), 1, texto.size(), stdout) == texto.size() &&
                       std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (escrito) return kHecho;
  const int e = errno != 0 ? errno : EIO;
  std::fprintf(stderr, "velindor-render: no se pudo escribir %s en la salida estándar: %s\n", que,
               DescribirErrorSistema(e).c_str());
  return kSinSalida;
}

int Ejecutar(const OpcionesRender& op) {
  if (op.ayuda) return EscribirSalidaEstandar(TextoAyuda(), "la ayuda");
  if (op.pares) return EscribirSalidaEstandar(TextoPares(), "la lista de pares");
  if (op.version) {
    return EscribirSalidaEstandar(std::string("velindor-render ") + VELINDOR_VERSION + "\n",
                                  "la versión");
  }

  // The target is looked at before the drawing, which can take long: one
  // that cannot be written is refused at once.
  std::optional<DestinoEscritura> destino;
  if (op.salida) {
    try {
      destino.emplace(*op.salida == kSalidaEstandar ? DestinoEscritura::SalidaEstandar()
                                                    : DestinoEscritura(*op.salida));
    } catch (const ErrorEscritura& e) {
      std::fprintf(stderr, "velindor-render: %s\n", e.what());
      return kSinSalida;
    }
  }

  // The paths, the criterion at its parameter and the view, before the
  // drawing.
  std::optional<FiguraPedida> pedida;
  try {
    pedida.emplace(PrepararFigura(op));
  } catch (const VistaNoEncuadrable& e) {
    std::fprintf(stderr, "velindor-render: error aritmético: %s\n", e.what());
    return kFalloAritmetico;
  }
  ProgresoTerminal progreso(stderr, isatty(STDERR_FILENO) == 1);
  progreso.FijarUnidad(op.denso ? "filas" : "anillos");
  std::optional<Figura> figura;
  try {
    figura.emplace(DibujarFigura(op.datos, pedida->opciones, progreso));
  } catch (const FalloEjecucion& fallo) {
    progreso.Terminar();
    std::fprintf(stderr, "velindor-render: error aritmético: %s\n",
                 InformeFallo(fallo).c_str());
    return kFalloAritmetico;
  }
  progreso.Terminar();

  if (destino) {
    try {
      EscribirFigura(*destino, FormatoElegido(op), *figura, pedida->presentacion);
    } catch (const ErrorEscritura& e) {
      std::fprintf(stderr, "velindor-render: %s\n", e.what());
      return kSinSalida;
    }
    if (const char* cajas = std::getenv(kVariableCajas); cajas != nullptr && *cajas != '\0') {
      const std::string linea =
          CajasEnJson(CajasDeLaPagina(LaminaDeLaFigura(*figura, pedida->presentacion), FormatoElegido(op)),
                      *op.salida);
      // Measuring the type loaded the fonts again after the figure let them go.
      SoltarTipos();
      std::FILE* f = std::fopen(cajas, "a");
      bool escrito = f != nullptr && std::fputs(linea.c_str(), f) >= 0;
      if (f != nullptr) escrito = std::fclose(f) == 0 && escrito;
      if (!escrito) std::fprintf(stderr, "velindor-render: no se pudo escribir %s\n", cajas);
    }
  }
  if (op.resumen) {
    std::optional<ProcedenciaPar> procedencia;
    if (op.par) procedencia = ProcedenciaPar{*op.par, op.fuentes};
    return EscribirSalidaEstandar(
        ResumenJson(*figura, pedida->opciones, procedencia ? &*procedencia : nullptr, op.tema,
                    op.trayectorias.empty() ? nullptr : &pedida->presentacion.trayectorias),
        "el resumen");
  }
  return kHecho;
}

}  // namespace

int main(int argc, char** argv) {
  // A file that reaches the size limit (ulimit -f) is a failure to write,
  // told and ended with its status, not a signal that kills the process.
  std::signal(SIGXFSZ, SIG_IGN);
  // So is a pipe whose reader has gone ("-o - | head -c 1"): the write
  // fails with EPIPE, told as "la tubería está rota", and the status is 3.
  std::signal(SIGPIPE, SIG_IGN);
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
    std::fprintf(stderr, "velindor-render: no hay memoria suficiente; pruebe una --escala menor\n");
    return kSinMemoria;
  }
}
