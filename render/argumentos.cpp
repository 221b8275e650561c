/*
 * Turns the command line of velindor-render into one OpcionesRender, checks how the options fit
 * together, and then derives from the finished options the figure's presentation and the output
 * format, besides holding the help text. LeerArgumentos walks the arguments once, left to right:
 * each option either sets a flag or takes one value, and the scenario values build up in op.datos,
 * so a later option overwrites an earlier one. The checks that need several options at once run
 * only after the loop, when every option is known. Every rejected input throws ArgumentoNoValido
 * with a message that quotes the offending text, and PresentacionElegida and FormatoElegido are
 * meant to read an OpcionesRender that LeerArgumentos has already accepted.
 */
#include "render/argumentos.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>
#include <vector>

#include "scenario/cuerpos.h"
#include "scenario/lectura_escenario.h"
#include "scenario/nombres_preset.h"
#include "scenario/presets.h"
#include "render/trayectorias.h"

namespace velindor {

namespace {

// Parses the value of --escala. All of the text must be one decimal integer between kEscalaMinima
// and kEscalaMaxima. For example "4" passes, "4x" stops with ptr before fin, and "" is empty.
// std::from_chars takes neither a leading '+' nor spaces, so "+4" and " 4" are rejected as well.
int LeerEscala(std::string_view texto) {
  int valor = 0;
  const char* fin = texto.data() + texto.size();
  // A number too large for int sets ec to result_out_of_range instead of wrapping around, so
  // "99999999999" fails here and never reaches the range test.
  auto [ptr, ec] = std::from_chars(texto.data(), fin, valor);
  if (texto.empty() || ec != std::errc() || ptr != fin || valor < kEscalaMinima ||
      valor > kEscalaMaxima) {
    throw ArgumentoNoValido("--escala: " + CitarArgumento(texto) + " no es un entero de " +
                            std::to_string(kEscalaMinima) + " a " + std::to_string(kEscalaMaxima));
  }
  return valor;
}

// Splits a comma-separated list and turns on one flag per known name; naming a figure twice just
// sets its flag again. Any element not in the list throws, and that includes empty ones, so "",
// "hill," and "hill,,roche" are all errors. The result starts from a default Superposiciones,
// which is why the caller restores orbita afterwards.
Superposiciones LeerSuperposiciones(std::string_view lista) {
  Superposiciones s;
  std::string_view resto = lista;
  while (true) {
    const std::size_t coma = resto.find(',');
    // When no comma is found, coma is npos and substr(0, npos) takes the whole rest. For example
    // "hill,roche" yields "hill" with "roche" left over, then "roche" with no comma after it.
    const std::string_view elemento = resto.substr(0, coma);
    if (elemento == "frontera") {
      s.frontera = true;
    } else if (elemento == "hill") {
      s.hill = true;
    } else if (elemento == "laplace") {
      s.laplace = true;
    } else if (elemento == "neutro") {
      s.neutro = true;
    } else if (elemento == "lagrange") {
      s.lagrange = true;
    } else if (elemento == "roche") {
      s.roche = true;
    } else if (elemento == "jacobi") {
      s.jacobi = true;
    } else {
      throw ArgumentoNoValido("--superponer: " + CitarArgumento(elemento) + " en " +
                              CitarArgumento(lista) +
                              " no es ninguno de frontera, hill, laplace, neutro, lagrange, roche, "
                              "jacobi");
    }
    // After the last element there is no comma to skip; without this break, remove_prefix(npos +
    // 1) would wrap around to 0 and the loop would never end.
    if (coma == std::string_view::npos) break;
    resto.remove_prefix(coma + 1);
  }
  return s;
}

// "ANCHOxALTO": two whole numbers of pixels.
std::optional<std::array<int, 2>> LeerTamano(std::string_view texto) {
  // Splits at the first 'x' only. "613x357" gives "613" and "357", while "613x357x2" leaves
  // "357x2" as the second part, which then fails the full-consumption test. Failure returns
  // nullopt rather than throwing, so the caller can word the message; no upper bound is applied
  // here, since TamanoVistaAdmitido checks it after the loop.
  const std::size_t x = texto.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  std::array<int, 2> t{};
  const std::array<std::string_view, 2> partes{texto.substr(0, x), texto.substr(x + 1)};
  for (std::size_t i = 0; i < 2; ++i) {
    const char* fin = partes[i].data() + partes[i].size();
    auto [ptr, ec] = std::from_chars(partes[i].data(), fin, t[i]);
    // from_chars accepts a leading minus for int, so "-5" parses, and the t[i] < 1 test is what
    // rejects it along with 0.
    if (partes[i].empty() || ec != std::errc() || ptr != fin || t[i] < 1) return std::nullopt;
  }
  return t;
}

}  // namespace


// Same parsing, starting from a value-initialized DatosCuerpos instead of values given by the
// caller.
OpcionesRender LeerArgumentos(std::span<const std::string_view> argumentos) {
  return LeerArgumentos(argumentos, DatosCuerpos{});
}

// Options take effect in the order given. For example "--atajo --distancia 3e8" keeps the
// Earth–Moon masses and radii but replaces the distance. Flags never take a value; value options
// read theirs from "=" or from the next argument.
OpcionesRender LeerArgumentos(std::span<const std::string_view> argumentos,
                              const DatosCuerpos& datos) {
  OpcionesRender op;
  op.datos = datos;
  // Records whether -o or --salida appeared; the "nada que hacer" check after the loop relies on
  // it.
  bool haySalida = false;
  // Kept only so the size-limit error after the loop can quote what was typed.
  std::string textoTamano;

  for (std::size_t i = 0; i < argumentos.size(); ++i) {
    const std::string_view arg = argumentos[i];
    std::string_view nombre = arg;
    std::optional<std::string_view> enLinea;  // the value of --opcion=valor
    // Only long options are split at '='. "-o=x" keeps "-o=x" whole as its name and ends up as an
    // unknown option. "--salida=a=b" splits at the first '=', giving the value "a=b".
    if (arg.starts_with("--")) {
      if (const std::size_t igual = arg.find('='); igual != std::string_view::npos) {
        nombre = arg.substr(0, igual);
        enLinea = arg.substr(igual + 1);
      }
    }

    // The value of an option that takes one: after "=" or the next argument.
    auto valor = [&]() -> std::string_view {
      // An inline value counts even when it is empty: "--escala=" hands "" to LeerEscala, which
      // then rejects it, rather than reporting a missing value.
      if (enLinea) return *enLinea;
      if (i + 1 >= argumentos.size()) {
        throw ArgumentoNoValido("falta el valor de " + CitarArgumento(nombre));
      }
      // The pre-increment moves i onto the value, so the for loop's ++i resumes after it. The next
      // argument is taken even when it begins with '-', so "-o --resumen" writes to a file named
      // "--resumen".
      return argumentos[++i];
    };
    auto sinValor = [&]() {
      // Flags refuse an inline value, so "--denso=1" is an error rather than being silently
      // accepted.
      if (enLinea)
        throw ArgumentoNoValido(CitarArgumento(nombre) + " no lleva valor (" + CitarArgumento(arg) +
                                ")");
    };

    if (nombre == "-h" || nombre == "--help" || nombre == "--ayuda") {
      sinValor();
      op.ayuda = true;
      continue;
    }
    if (nombre == "--version") {
      sinValor();
      op.version = true;
      continue;
    }
    // Sets all five Earth–Moon values and both body names at once. Its sources are touched only
    // when a --par was given earlier, because op.fuentes is kept only in that case; all five then
    // read "--atajo", since none of the pair's table values are left.
    if (nombre == "--atajo") {
      sinValor();
      AplicarAtajo(op.datos);
      op.nombreMayor = CuerpoDeNombre("tierra");
      op.nombreMenor = CuerpoDeNombre("luna");
      if (op.par) op.fuentes.fill("--atajo");
      continue;
    }
    // Sets the five values, both body names and, for each of the five fields, where the value came
    // from in the table. A quantity option given later overwrites one value and its source at the
    // end of the loop.
    if (nombre == "--par") {
      const std::string_view texto = valor();
      const ParCuerpos* par = BuscarPar(texto);
      if (par == nullptr) throw ArgumentoNoValido(ParDesconocido(texto));
      AplicarPar(op.datos, *par);
      op.par = par->nombre;
      op.nombreMayor = CuerpoDeNombre(par->primario->nombre);
      op.nombreMenor = CuerpoDeNombre(par->secundario->nombre);
      for (Campo campo : {Campo::RadioMayor, Campo::RadioMenor, Campo::DistanciaCuerpos,
                          Campo::MasaMayor, Campo::MasaMenor}) {
        op.fuentes[static_cast<std::size_t>(campo)] = FuenteDeCampo(*par, campo);
      }
      continue;
    }
    if (nombre == "--pares") {
      sinValor();
      op.pares = true;
      continue;
    }
    if (nombre == "--resumen") {
      sinValor();
      op.resumen = true;
      continue;
    }
    if (nombre == "--denso") {
      sinValor();
      op.denso = true;
      continue;
    }
    if (nombre == "-o" || nombre == "--salida") {
      const std::string_view ruta = valor();
      // An empty path is rejected here, whether it was given as "-o ''" or as "--salida=".
      if (ruta.empty())
        throw ArgumentoNoValido(CitarArgumento(nombre) + ": el nombre de archivo está vacío");
      op.salida = std::string(ruta);
      haySalida = true;
      continue;
    }
    if (nombre == "--formato") {
      const std::string_view texto = valor();
      // FormatoDeNombre returns an empty optional for unknown names. A known format is compared
      // later against the file extension.
      op.formato = FormatoDeNombre(texto);
      if (!op.formato) {
        throw ArgumentoNoValido("--formato: " + CitarArgumento(texto) +
                                " no es ninguno de png, pdf, svg");
      }
      continue;
    }
    if (nombre == "--escala") {
      op.escala = LeerEscala(valor());
      continue;
    }
    // Each --superponer replaces the whole list rather than adding to it, so "--superponer hill
    // --superponer roche" keeps only roche. --orbita lives in the same struct, so its radius is
    // saved and put back; this is how "--orbita 3e8 --superponer hill" keeps the orbit.
    if (nombre == "--superponer") {
      const std::optional<double> orbita = op.superponer.orbita;
      op.superponer = LeerSuperposiciones(valor());
      op.superponer.orbita = orbita;
      continue;
    }
    if (nombre == "--criterio") {
      const std::string_view texto = valor();
      // CriterioDeNombre yields a null pointer for an unknown name, and a null pointer is how the
      // unknown name is detected here.
      op.criterio = CriterioDeNombre(texto);
      if (!op.criterio) {
        throw ArgumentoNoValido("--criterio: " + CitarArgumento(texto) + " no es ninguno de " +
                                std::string(NombresCriterios()));
      }
      continue;
    }
    if (nombre == "--jacobi") {
      const std::string_view texto = valor();
      const std::optional<ConstanteJacobi> c = LeerConstanteJacobi(texto);
      if (!c) {
        throw ArgumentoNoValido("--jacobi: " + CitarArgumento(texto) +
                                " no es un número finito ni L1, L2, L3, L4, L5");
      }
      op.parametros.jacobi = *c;
      // Only marks that C was given; whether the current masses and distance can carry a Jacobi
      // model is checked once all of them are known, after the loop.
      op.jacobiDada = true;
      continue;
    }
    if (nombre == "--trayectoria") {
      const std::string_view texto = valor();
      // The limit is checked before the text is parsed, so one trajectory too many fails even when
      // its text is valid.
      if (op.trayectorias.size() >= static_cast<std::size_t>(kTrayectoriasMaximas)) {
        throw ArgumentoNoValido("--trayectoria: más de " + std::to_string(kTrayectoriasMaximas) +
                                " trayectorias");
      }
      op.trayectorias.push_back(LeerInicioTrayectoria(texto));
      // The text is stored in step with the parsed start, so index k of both vectors belongs to
      // the same trajectory.
      op.textosTrayectorias.emplace_back(texto);
      continue;
    }
    if (nombre == "--duracion") {
      const std::string_view texto = valor();
      const std::optional<double> segundos = LeerNumeroEstricto(texto);
      // The negated comparison also rejects NaN, because every comparison with NaN is false.
      if (!segundos || !(*segundos >= 0)) {
        throw ArgumentoNoValido("--duracion: " + CitarArgumento(texto) +
                                " no es un número finito de segundos mayor o igual que 0");
      }
      op.duracion = *segundos;
      op.textoDuracion = std::string(texto);
      continue;
    }
    if (nombre == "--orbita") {
      const std::string_view texto = valor();
      const std::optional<double> radio = LeerNumeroEstricto(texto);
      // Same pattern, but 0 is excluded because a circle of radius 0 has nothing to draw.
      if (!radio || !(*radio > 0)) {
        throw ArgumentoNoValido("--orbita: " + CitarArgumento(texto) +
                                " no es un número finito mayor que 0 (metros)");
      }
      op.superponer.orbita = *radio;
      continue;
    }
    if (nombre == "--leyenda") {
      sinValor();
      op.leyenda = true;
      continue;
    }
    if (nombre == "--ejes") {
      sinValor();
      op.ejes = true;
      continue;
    }
    if (nombre == "--titulo") {
      const std::string_view texto = valor();
      // The limit counts bytes, not characters, so a title written in multibyte UTF-8 reaches it
      // with fewer than 400 letters.
      if (!TextoImprimible(texto) || texto.size() > 400) {
        throw ArgumentoNoValido("--titulo: " + CitarArgumento(texto) +
                                " no es texto UTF-8 imprimible de hasta 400 bytes");
      }
      op.titulo = std::string(texto);
      continue;
    }
    if (nombre == "--tema") {
      const std::string_view texto = valor();
      if (texto == "oscuro") {
        op.tema = Tema::Oscuro;
      } else if (texto == "claro") {
        op.tema = Tema::Claro;
      } else {
        throw ArgumentoNoValido("--tema: " + CitarArgumento(texto) + " no es ninguno de oscuro, claro");
      }
      continue;
    }
    if (nombre == "--ancho-cm") {
      const std::string_view texto = valor();
      const std::optional<double> cm = LeerNumeroEstricto(texto);
      if (!cm || !(*cm >= kAnchoCmMinimo && *cm <= kAnchoCmMaximo)) {
        throw ArgumentoNoValido("--ancho-cm: " + CitarArgumento(texto) +
                                " no es un número de 3 a 200");
      }
      op.anchoCm = *cm;
      continue;
    }
    if (nombre == "--vista") {
      const std::string_view texto = valor();
      op.vista = LeerPedidoVista(texto);
      if (!op.vista) {
        throw ArgumentoNoValido("--vista: " + CitarArgumento(texto) + " no es ninguna de " +
                                std::string(kNombresVistas) +
                                " ni X,Y,MPP (el centro en metros y los metros por píxel, mayor que 0)");
      }
      continue;
    }
    // Both spellings are accepted, but the error always names --tamano.
    if (nombre == "--tamano" || nombre == "--tamaño") {
      const std::string_view texto = valor();
      op.tamano = LeerTamano(texto);
      if (!op.tamano) {
        throw ArgumentoNoValido("--tamano: " + CitarArgumento(texto) +
                                " no es ANCHOxALTO en píxeles enteros mayores que 0 (por ejemplo 613x357)");
      }
      textoTamano = std::string(texto);
      continue;
    }
    bool cantidad = false;
    // The remaining long options are looked up in the quantity table. nombre has already had any
    // "=valor" removed, so "--distancia=3e8" matches just like "--distancia 3e8". The first match
    // ends the search.
    for (const OpcionCantidad& oc : OpcionesCantidad()) {
      if (nombre.starts_with("--") && nombre.substr(2) == oc.opcion) {
        const std::string_view texto = valor();
        const std::optional<double> leido = LeerCantidad(oc, texto);
        if (!leido) throw ArgumentoNoValido(CantidadNoValida(oc, texto));
        // CampoDe is assigned through, so it selects the field of op.datos named by oc.campo; this
        // is what lets the last value given for a field win.
        CampoDe(op.datos, oc.campo) = *leido;
        // A mass given by a body's name names the body; a number does not.
        const bool nombrado = ValorDeNombre(oc, texto).has_value();
        // Only the two mass options set or clear body names. For example "--atajo --masa-menor
        // 7e22" drops the Moon's name, and the figure falls back to the generic names; named radii
        // or distances leave the names as they are.
        if (oc.campo == Campo::MasaMayor) op.nombreMayor = nombrado ? CuerpoDeNombre(texto) : std::nullopt;
        if (oc.campo == Campo::MasaMenor) op.nombreMenor = nombrado ? CuerpoDeNombre(texto) : std::nullopt;
        // Sources are tracked only after a --par. For example "--par tierra-luna --distancia 3e8"
        // records "--distancia 3e8" as the source of the distance.
        if (op.par) {
          op.fuentes[static_cast<std::size_t>(oc.campo)] =
              "--" + std::string(oc.opcion) + " " + std::string(texto);
        }
        cantidad = true;
        break;
      }
    }
    if (cantidad) continue;

    // Anything longer than "-" that begins with '-' is reported as an unknown option. A bare "-"
    // or any other word reaches the next line as an unrecognized argument.
    if (arg.starts_with("-") && arg.size() > 1) {
      throw ArgumentoNoValido("opción desconocida: " + CitarArgumento(nombre));
    }
    throw ArgumentoNoValido("argumento no reconocido: " + CitarArgumento(arg));
  }

  // C, even as a number, belongs to a pair of positive masses at a finite
  // distance other than 0.
  if (op.jacobiDada && !op.ayuda && !op.version && !op.pares &&
      !PrepararModeloJacobi(op.datos).has_value()) {
    throw ArgumentoNoValido(
        "--jacobi necesita las dos masas positivas y una distancia finita distinta de 0");
  }
  // The picture's size, at the scale asked for, stays within what a run
  // draws in seconds.
  if (op.tamano && !TamanoVistaAdmitido((*op.tamano)[0], (*op.tamano)[1], op.escala)) {
    throw ArgumentoNoValido(
        "--tamano: " + CitarArgumento(textoTamano) + " con --escala " + std::to_string(op.escala) +
        " es demasiado grande: cada lado puede tener de 1 a " + std::to_string(kLadoVistaMaximo) +
        " píxeles y la imagen, ancho × alto × escala², no más de " +
        std::to_string(kPixelesVistaMaximos) + " píxeles (613x357 a --escala 16)");
  }
  // Trajectory starts are checked only once the final scenario and duration are known.
  if (!op.ayuda && !op.version && !op.pares) ComprobarTrayectorias(op);
  // A run must either write a file or print the summary, unless it only shows help, the version or
  // the pairs.
  if (!op.ayuda && !op.version && !op.pares && !haySalida && !op.resumen) {
    throw ArgumentoNoValido("nada que hacer: indique -o ARCHIVO, --resumen o ambos");
  }
  // "-o -" combined with --resumen would mix the image and the JSON on standard output, so the
  // pair is refused.
  if (op.salida == kSalidaEstandar && op.resumen) {
    throw ArgumentoNoValido("-o - y --resumen escribirían los dos en la salida estándar");
  }
  // A name that says one format and an option that says another: which one
  // was meant cannot be told.
  if (op.salida && op.formato) {
    // A name with no recognized extension never conflicts. "fig.svg" with "--formato pdf" throws,
    // while "fig" with "--formato pdf" is accepted.
    const std::optional<FormatoSalida> extension = FormatoDeExtension(*op.salida);
    if (extension && *extension != *op.formato) {
      throw ArgumentoNoValido("--formato contradice la extensión de " + CitarArgumento(*op.salida));
    }
  }
  return op;
}

// Copies into the drawing's settings the options that change what the figure looks like. The body
// names come from nombreMayor and nombreMenor as the last name-setting option left them, and the
// Jacobi constant is the one from --jacobi or its default.
Presentacion PresentacionElegida(const OpcionesRender& op) {
  Presentacion p;
  p.cuales = op.superponer;
  p.escala = op.escala;
  p.leyenda = op.leyenda;
  p.ejes = op.ejes;
  p.titulo = op.titulo;
  p.tema = op.tema;
  p.anchoCm = op.anchoCm;
  p.nombres = NombresDeLaFigura(op.nombreMayor, op.nombreMenor);
  p.jacobi = op.parametros.jacobi;
  return p;
}

// The format is chosen in this order: --formato first, then the extension of -o, then PNG. For
// example "-o fig.svg" gives SVG, "-o fig" gives PNG, and "-o fig --formato pdf" gives PDF;
// LeerArgumentos has already refused the case where the first two disagree.
FormatoSalida FormatoElegido(const OpcionesRender& op) {
  if (op.formato) return *op.formato;
  if (op.salida) {
    if (std::optional<FormatoSalida> f = FormatoDeExtension(*op.salida)) return *f;
  }
  return FormatoSalida::Png;
}

// The full help text, returned as a new string on each call; it is the text printed for -h, --help
// and --ayuda.
std::string TextoAyuda() {
  return R"(Uso: velindor-render [ESCENARIO] [-o ARCHIVO] [--resumen] [OPCIONES]

Dibuja, sin abrir ventana, la misma figura que el botón «Ejecutar» de Velindor
en una ventana recién abierta: los ejes, el mapa de puntos sobre anillos
alrededor del cuerpo mayor (verde azulado donde domina la aceleración del
cuerpo mayor, blanco donde domina la del menor) y los dos cuerpos a escala.

Escenario (metros y kilogramos; lo que no se indique vale 0, como en una
ventana nueva; las opciones se aplican en el orden dado y la última manda):
  --distancia VALOR     distancia entre centros, o tierra-luna, sol-tierra,
                        sol-jupiter
  --radio-mayor VALOR   radio del cuerpo mayor, o tierra, jupiter, sol
  --radio-menor VALOR   radio del cuerpo menor, o luna, mercurio, marte
  --masa-mayor VALOR    masa del cuerpo mayor, o sol, jupiter, saturno, tierra
  --masa-menor VALOR    masa del cuerpo menor, o luna, marte, mercurio
  --atajo               los cinco valores Tierra-Luna del atajo de la
                        etiqueta «Distancia entre Cuerpos:»
  --par PAR             los cinco valores de un par real del Sistema Solar,
                        PRIMARIO-SECUNDARIO (sol-tierra, sol-jupiter,
                        tierra-luna, marte-fobos, jupiter-io, saturno-titan,
                        pluton-caronte...): los radios medios y las masas de
                        los dos cuerpos y, como distancia, el semieje mayor de
                        la órbita del secundario. Masa = GM / G con
                        G = 6.67430e-11 (CODATA 2018). --pares los lista.
  Los nombres de las cinco opciones toman los valores de los menús de la
  ventana. Un VALOR numérico debe ser, entero, un único número finito escrito
  en decimal, con signo, punto y exponente opcionales: 384400000, 3.844e8,
  -2.5, .5; no valen «1,5», «12abc», «1e999», «inf», «0x10», espacios ni el
  texto vacío. Uno demasiado pequeño para un double vale el double más
  cercano («1e-400» es 0).

Salida:
  -o, --salida ARCHIVO  escribe la figura en ARCHIVO, tomado tal cual (sin
                        expandir nada), en el formato de su extensión:
                        .png, .pdf o .svg (en mayúsculas o minúsculas); con
                        otra extensión o sin ella, PNG; «-» es la salida
                        estándar. Se comprueba antes de dibujar. Un archivo
                        normal se escribe entero o no se escribe: uno ya
                        existente solo se sustituye por otro completo, con
                        sus permisos salvo set-user-ID y set-group-ID, su
                        propietario y su grupo, y si el proceso muere a
                        medias no queda nada. Uno de otro usuario (sin ser
                        root) se escribe en su sitio, como cp, ya completa
                        la figura: conserva propietario, grupo y enlaces
                        duros. Un enlace simbólico de otro usuario en una
                        carpeta compartida con el bit sticky (/tmp) no se
                        sigue. Un terminal, una tubería, un socket o
                        /dev/stdout se escriben tal cual, nunca se
                        sustituyen («-o /dev/stdout >> registro» añade), y
                        solo con la figura ya completa.
  --formato FORMATO     png, pdf o svg: el formato de un ARCHIVO sin
                        extensión que lo diga (contradecir la extensión es un
                        error). PNG: los píxeles, a 96·N ppp. PDF y SVG: una
                        página del tamaño de la figura a 96 ppp (459,75 x
                        267,75 puntos, más los márgenes de --ejes, --titulo
                        y --tema claro; con --ancho-cm, de ese ancho), el
                        mapa como imagen incrustada con
                        los píxeles de --escala, y encima las figuras de
                        --superponer, la leyenda y la barra de escala como
                        vectores; en el PDF la leyenda es texto que se puede
                        seleccionar y buscar, con su fuente incrustada.
  --resumen             escribe en la salida estándar un objeto JSON con los
                        cinco datos, AnchoTotal, el paso y el número de
                        anillos, las muestras y cuántas domina cada cuerpo, y
                        las cifras analíticas en metros desde el centro del
                        cuerpo mayor: la frontera donde las dos aceleraciones
                        son iguales (círculo: centro, radio y sus dos cortes
                        con el eje, el interior es el punto neutro; recta
                        x = d/2 si las masas son iguales; ninguna si una masa
                        es 0 o tienen signos opuestos), el radio de Hill
                        d·(m/3M)^(1/3) y el radio de la esfera de influencia
                        de Laplace d·(m/M)^(2/5) del cuerpo menor; el
                        criterio, los cinco puntos de Lagrange (x, y) y el
                        radio equivalente en volumen del lóbulo de Roche de
                        cada cuerpo, exacto y según Eggleton. Del criterio
                        activo: "regiones" (clave, color "#rrggbb" como se
                        dibuja en el tema y muestras de cada región en el
                        mapa dibujado) y "cortesEje" (donde su frontera corta
                        el eje x, en metros, ordenados; en laplace y roche
                        hallados sobre la propia regla). "frontera" sigue
                        siendo el círculo de aceleraciones iguales con
                        cualquier criterio. "vista": el centro x, y, los
                        metros por píxel y el ancho y alto de la figura a
                        escala 1. "jacobiL": la constante de Jacobi de
                        cada punto de Lagrange, adimensional y en m²/s².
                        Con --trayectoria, "trayectorias": de cada una,
                        "inicio" [x, y, vx, vy], "jacobi" (C adimensional y
                        en m²/s²), "derivaJacobi" (el mayor cambio relativo
                        de C en sus muestras), "fin" ("motivo": duracion,
                        choque-mayor o choque-menor, y "t" en segundos) y
                        "puntos", los pasos aceptados del integrador como
                        [t, x, y, vx, vy], el último en el instante final. Los
                        recuentos son enteros; cada otro número se escribe
                        con las cifras justas para releer el mismo double
                        (384400000.0, 5.98e+24). Las cifras que no existen o
                        no caben en un double salen como null. Con --par,
                        añade "par" y "fuentes": de dónde sale cada uno de
                        los cinco datos (la tabla, o una opción posterior).

Figura:
  --escala N            la misma figura con N veces los píxeles (1 a 16);
                        1 da los 613 x 357 píxeles del área de dibujo de la
                        ventana a 96 ppp. Cada punto de los anillos y cada
                        eje rojo ocupan N x N píxeles. Trazos y letra miden
                        puntos impresos (sin --ancho-cm, la figura a
                        escala 1 impresa a 96 ppp): --escala da detalle,
                        no trazos más gruesos.
  --vista VISTA         qué parte del plano muestra la figura: X,Y,MPP (el
                        centro en metros, x hacia la derecha, y hacia arriba,
                        el cuerpo mayor en el origen, y los metros por píxel
                        a escala 1; como vista= en la página), o un nombre:
                        sistema (el marco de la ventana, por omisión), menor
                        (el cuerpo menor y su región por el criterio activo,
                        con margen), mayor (el cuerpo mayor), lagrange (los
                        cinco puntos). Con --denso el píxel (col, fila) tiene
                        su centro en X + (col + ½ − ANCHO/2)·MPP,
                        Y − (fila + ½ − ALTO/2)·MPP; los anillos de la
                        ventana se muestrean donde caigan en la vista.
  --tamano ANCHOxALTO   los píxeles de la figura a escala 1 (por omisión
                        613x357, los de la ventana); cada lado hasta 9808 y,
                        con --escala N, ANCHO × ALTO × N² hasta 56 023 296.
  --denso               en lugar de los anillos, cada píxel toma el color del
                        cuerpo que domina en su centro (misma regla g₁ >= g₂ y
                        la misma fórmula): la región exacta, sin los huecos
                        entre anillos. Usa todos los núcleos (o el hilo
                        principal, si el sistema no deja crear más hilos).
  --criterio CRITERIO   la regla de los anillos y de --denso (por omisión
                        aceleracion, la de la ventana):
                        aceleracion: quién atrae más; cada punto es del
                          cuerpo cuya aceleración gravitatoria es mayor allí.
                          La frontera es el círculo de Apolonio.
                        laplace: alrededor de qué cuerpo es más sencillo el
                          movimiento; un punto es del menor donde la
                          perturbación del mayor frente a la atracción del
                          menor, medidas desde el menor, es más pequeña que
                          la del menor frente a la del mayor, medidas desde
                          el mayor. Es la esfera de influencia de Laplace
                          exacta, que d·(m/M)^(2/5) aproxima.
                        roche: en el lóbulo de qué cuerpo está el punto, en
                          el sistema que gira con los dos; cada lóbulo es la
                          región alrededor de su cuerpo encerrada por la
                          equipotencial crítica Φ = Φ(L1). Fuera de ellos, las
                          bandas entre Φ(L1), Φ(L2), Φ(L3) y Φ(L4) van en
                          azul, violeta y ocre, y la región exterior en gris.
                        jacobi: adónde puede llegar una partícula de
                          constante de Jacobi C (--jacobi) en el sistema que
                          gira con los dos cuerpos. En unidades de la
                          distancia d, de la masa M + m y del tiempo 1/ω
                          (ω² = G(M + m)/d³), con origen en el baricentro,
                          C = x² + y² + 2(1 − μ)/r₁ + 2μ/r₂ − v²,
                          μ = m/(M + m); en m²/s², C·(ωd)². Donde
                          2Ω = x² + y² + 2(1 − μ)/r₁ + 2μ/r₂ es menor que C
                          la partícula no puede estar (región prohibida, en
                          granate); el resto se reparte, como en Koon, Lo,
                          Marsden y Ross, en la región del cuerpo menor
                          (entre los planos perpendiculares al eje por L1 y
                          L2), la del mayor (más allá del plano por L1) y la
                          exterior (azul). El borde son las curvas de
                          velocidad nula 2Ω = C.
                        laplace, roche y jacobi necesitan las dos masas
                          positivas.
  --jacobi C            la constante de jacobi: un número (adimensional) o
                        L1, L2, L3, L4, L5, la C de ese punto (por omisión
                        L1). Tierra-Luna: C(L1) ≈ 3,188.
  --superponer LISTA    dibuja sobre la imagen, con suavizado, una o varias de
                        estas figuras separadas por comas: frontera
                        (amarillo, continua; la del criterio activo), neutro
                        (anillo rojo), hill (morado, trazos largos), laplace
                        (azul cielo, trazos cortos), lagrange (los cinco
                        puntos, violeta), roche (los dos lóbulos, verde
                        pálido, trazo y punto), jacobi (la curva de
                        velocidad nula 2Ω = C, naranja claro, trazo y dos
                        puntos; la C de --jacobi), colores que se distinguen
                        también con protanopia, deuteranopia y tritanopia;
                        añade la leyenda.
  --orbita METROS       dibuja una circunferencia de ese radio alrededor del
                        cuerpo menor (la órbita de un satélite; ocre, trazos
                        muy largos).
                        Con una distancia negativa el mapa sale reflejado y
                        las figuras con él. Una figura pedida que no existe,
                        cae fuera de la imagen, es menor que un píxel o queda
                        dentro de un cuerpo no se dibuja: su línea de la
                        leyenda lo dice y no lleva muestra.
  --trayectoria X,Y,VX,VY
                        lanza una partícula desde (X, Y), en metros desde el
                        centro del cuerpo mayor (el menor está en (d, 0)),
                        con velocidad (VX, VY) en m/s relativa al sistema que
                        gira con los dos cuerpos, y dibuja su camino sobre
                        el mapa de cualquier criterio: un círculo con su
                        número al inicio, un cuadrado al final o un aspa
                        donde choca con un cuerpo, y en la leyenda su C y
                        cómo acaba. Hasta 16 veces; cada camino con su color
                        y su trazo. El camino conserva su C, así que nunca
                        entra en la región prohibida de esa C (--criterio
                        jacobi, --superponer jacobi): sin --jacobi, el mapa
                        jacobi y la curva de velocidad nula toman la C de la
                        primera trayectoria. Necesita las dos masas
                        positivas; un inicio dentro de un cuerpo es un error.
  --duracion SEGUNDOS   lo que dura cada trayectoria, de 0 a 1000 periodos
                        del par (por omisión, un periodo: 2π/ω)
  --leyenda             la leyenda sin superposiciones: una muestra del color
                        de cada región del criterio con su nombre; con
                        aceleracion «Domina la Tierra», «Domina la Luna» (los
                        nombres que dan --masa-mayor, --masa-menor, --atajo o
                        --par; si no, «el cuerpo mayor» y «el cuerpo menor»),
                        con laplace «Esfera de influencia de la Luna» y
                        «Fuera de la esfera de influencia de la Luna», con
                        roche «Lóbulo de Roche de la Tierra», el de la Luna,
                        las tres bandas con sus límites en el orden de ese
                        escenario («Φ(L1) < Φ < Φ(L2)», ...) y «Φ < Φ(L1),
                        fuera de los lóbulos»; el nombre de cada cuerpo en
                        el mapa («(no a escala)» si mide menos de dos
                        píxeles) y una barra de escala. Cifras con
                        cuatro cifras significativas como mucho y una sola
                        unidad en cada figura (km, millones de km o au,
                        según su tamaño), la misma en ejes, leyenda y
                        barra, en DejaVu Sans de 8 puntos impresos.
  --ejes                ejes x e y en km, 10⁶ km o au desde el centro del
                        cuerpo mayor, con marcas redondas y un marco
                        (también ponen la leyenda)
  --titulo TEXTO        un título sobre el mapa (también pone la leyenda)
  --tema TEMA           oscuro (los colores de la ventana) o claro (para
                        papel: página blanca con márgenes, regiones azul y
                        ámbar, marco fino alrededor del mapa)
  --ancho-cm CM         ancho de la figura impresa, de 3 a 200: tamaño de la
                        página del PDF y del SVG y densidad del PNG; el texto
                        mide 8 puntos a ese ancho (menos en una página tan
                        estrecha que quitaría sitio al mapa). La leyenda que
                        no cabe sobre el mapa va debajo, como mucho un
                        tercio de la figura: con letra algo menor, en
                        columnas o sin sus últimas líneas, que se cuentan.
                        Una región sin ningún píxel en la imagen no tiene
                        línea en la leyenda: una sola línea dice cuántas.

Otras:
  --pares               lista en la salida estándar todos los pares con sus
                        cinco valores y sus fuentes
  -h, --help            muestra esta ayuda
  --version             muestra la versión

Si el dibujo dura más de un segundo y la salida de errores es un terminal, el
avance se muestra en ella.

Estado de salida:
  0  hecho
  1  error aritmético en el cálculo (se informa; no se deja ningún archivo)
  2  argumento no válido (el mensaje lo nombra)
  3  no se pudo escribir la salida (el archivo, o la salida estándar), también
     al llegar al límite de tamaño de archivo (ulimit -f) o si la tubería está
     rota (el lector terminó antes)
  4  no hay memoria suficiente (pruebe una --escala menor), también bajo un
     límite del espacio de direcciones (ulimit -v)

Ejemplos:
  velindor-render --distancia tierra-luna --masa-mayor tierra --masa-menor luna \
      --radio-mayor tierra --radio-menor luna -o tierra-luna.png
  velindor-render --atajo --denso --escala 4 --superponer frontera,neutro,hill \
      -o region-luna.png
  velindor-render --atajo --escala 4 --superponer frontera,neutro,hill,laplace \
      -o region-luna.pdf
  velindor-render --atajo --denso --escala 4 --tema claro --ejes --ancho-cm 8.5 \
      --titulo "Tierra y Luna" --superponer frontera,neutro,hill,laplace -o columna.pdf
  velindor-render --distancia sol-tierra --masa-mayor sol --masa-menor 5.98e24 \
      --radio-mayor sol --radio-menor 6378000 --resumen
  velindor-render --atajo --denso --escala 2 --criterio roche \
      --superponer frontera,lagrange,hill --orbita 384400000 -o lobulos.png
  velindor-render --par saturno-titan --superponer hill -o saturno-titan.png
  velindor-render --par tierra-luna --denso --escala 2 --criterio jacobi \
      --trayectoria 4.2e8,0,0,-300 --duracion 2.4e6 -o captura.png
)";
}

}  // namespace velindor
