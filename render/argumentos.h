#pragma once

#include <array>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/criterio.h"
#include "analysis/figura.h"
#include "analysis/geometria_superposicion.h"
#include "analysis/rotulos.h"
#include "analysis/vistas.h"
#include "movimiento/problema.h"
#include "render/salida_figura.h"
#include "scenario/datos_cuerpos.h"
#include "scenario/numero_estricto.h"
#include "scenario/texto_citado.h"

namespace velindor {

// The -o name that stands for the standard output.
inline constexpr std::string_view kSalidaEstandar = "-";

// Everything the command line asks for.
struct OpcionesRender {
  DatosCuerpos datos;                 // unset quantities stay 0, as in a fresh window
  std::optional<std::string> salida;  // -o: taken literally, never expanded; "-" is stdout
  std::optional<FormatoSalida> formato;  // --formato; otherwise the name's extension, or PNG
  int escala = 1;
  bool resumen = false;
  bool denso = false;
  const Criterio* criterio = &CriterioAceleracion();  // --criterio
  ParametrosCriterio parametros;  // --jacobi: the jacobi criterion's C (by default C(L1))
  bool jacobiDada = false;        // --jacobi was given
  // --trayectoria: each path's start, in the order given, and its text as
  // typed; --duracion in seconds (by default one period of the pair).
  std::vector<EstadoPlano> trayectorias;
  std::vector<std::string> textosTrayectorias;
  std::optional<double> duracion;
  std::string textoDuracion;
  Superposiciones superponer;  // --superponer and --orbita
  bool leyenda = false;                // --leyenda
  bool ejes = false;                   // --ejes
  std::string titulo;                  // --titulo
  Tema tema = Tema::Oscuro;            // --tema
  std::optional<double> anchoCm;       // --ancho-cm
  std::optional<PedidoVista> vista;    // --vista: a name or X,Y,MPP
  std::optional<std::array<int, 2>> tamano;  // --tamano: width and height at escala 1
  // The bodies' names, when the options that set their masses named them.
  std::optional<NombreCuerpo> nombreMayor;
  std::optional<NombreCuerpo> nombreMenor;
  bool ayuda = false;
  bool version = false;
  bool pares = false;  // --pares: list the Solar System's pairs and stop
  // The pair chosen with --par, and where each of the five values came from:
  // the table, or an option given after it. Empty without --par.
  std::optional<std::string> par;
  std::array<std::string, 5> fuentes;  // indexed by Campo
};

// A command-line argument that cannot be used; the message names it.
class ArgumentoNoValido : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the arguments after the program name. The scenario options are
// applied in the order given, so a later one overrides an earlier one, as
// menu clicks would. Throws ArgumentoNoValido.
OpcionesRender LeerArgumentos(std::span<const std::string_view> argumentos);
// The same over a scenario that starts at `datos` instead of all zeros: the
// scenario options given change it, and the checks that look at the
// scenario (--jacobi, --trayectoria, --duracion) see the result.
OpcionesRender LeerArgumentos(std::span<const std::string_view> argumentos,
                              const DatosCuerpos& datos);

// The figure's presentation the options ask for.
Presentacion PresentacionElegida(const OpcionesRender& op);

// The format to write -o in: --formato, else the name's extension, else PNG.
FormatoSalida FormatoElegido(const OpcionesRender& op);

// The printed widths --ancho-cm accepts, in centimetres.
inline constexpr double kAnchoCmMinimo = 3;
inline constexpr double kAnchoCmMaximo = 200;

// The text of --help.
std::string TextoAyuda();

// The text of --pares: every pair of the body table with its five values and
// their sources, as a table for the terminal.
std::string TextoPares();

}  // namespace velindor
