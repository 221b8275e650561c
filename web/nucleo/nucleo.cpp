// The core's functions for the web page, as JavaScript calls. Every call is
// pure: nothing is kept between calls, so each Web Worker can hold its own
// instance. Objects cross as plain JavaScript objects, pictures as copied
// Uint8Arrays of RGBA bytes.
//
// Motion in the turning frame (all lengths in metres from the major body's
// centre, the minor body at (d, 0), velocities in m/s relative to the
// turning frame, times in seconds; `jacobi` is a dimensionless number or
// "L1".."L5", that point's C):
//   jacobiLagrange(escenario) -> {ok, mu, periodo (s), unidadC (m^2/s^2 per
//     unit of C), L1..L5: {adimensional, si}} | {ok: false, fallo, falloEn}
//   mapaJacobiEn(escenario, jacobi, vista, filaInicio, filaFin, destino)
//     -> as mapaCriterioEn, by the jacobi criterion at that C
//   lecturaJacobi(escenario, jacobi, x, y) -> as lecturaCriterio: region
//     ("mayor", "menor", "exterior", "prohibida") and cantidades {jacobi,
//     jacobiSi}: 2 Omega at the point, the C of a particle at rest there
//   curvasJacobi(escenario, jacobi) -> {ok, c (dimensionless), curvas:
//     [[{x, y}, ...], ...]}, the zero-velocity curves
//   trayectoria(escenario, {x, y, vx, vy}, duracion, {porPaso, uniformes})
//     -> {ok, jacobi: {adimensional, si}, derivaJacobi, fin: {motivo:
//     "duracion" | "choque-mayor" | "choque-menor", t}, muestras, densos,
//     uniformes} with each list a Float64Array of [t, x, y, vx, vy] per
//     point: the integrator's accepted steps; `porPaso` (default 8) points
//     of the dense output a step, for drawing; `uniformes` (default 0)
//     points evenly in time over the duration, for a playback clock (the
//     same path whatever their number); duracion null is one period
//     | {ok: false, fallo, falloEn} (a start inside a body, a bad duration,
//     a scenario without both masses positive)
//   inercial(escenario, puntos) -> the Float64Array of [t, x, y, vx, vy]
//     points seen from the barycentre in a frame that does not turn
//   ejemplosTrayectoria(escenario, par) -> [{nombre, inicio: {x, y, vx,
//     vy}, duracion}]: of "renacuajo", "herradura", "lyapunov-l1",
//     "retrograda", "captura-l1", "escape-l1", and "troyano" when par is
//     "sol-jupiter", those whose path does what the name says for the
//     pair | {ok: false, fallo, falloEn}
//   mascaraJacobi(escenario, jacobi, vista, filaInicio, filaFin) -> {ok,
//     pixeles}: the region that C forbids, its pixels opaque in its colour,
//     the rest transparent, to lay over any map
#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/criterio.h"
#include "analysis/encuadre.h"
#include "analysis/figura.h"
#include "analysis/figuras_analiticas.h"
#include "analysis/geometria_superposicion.h"
#include "analysis/mapa_vista.h"
#include "analysis/rotulos.h"
#include "analysis/superficie_contadora.h"
#include "analysis/texto_lectura.h"
#include "movimiento/ejemplos.h"
#include "movimiento/trayectoria.h"
#include "plot/ejecucion.h"
#include "scenario/cuerpos.h"
#include "scenario/fallo.h"
#include "scenario/nombres_preset.h"
#include "scenario/notas_escenario.h"
#include "scenario/numero_estricto.h"
#include "scenario/presets.h"

#ifndef VELINDOR_VERSION
#define VELINDOR_VERSION "?"
#endif

namespace velindor {
namespace {

using emscripten::val;

// {distancia, radioMayor, radioMenor, masaMayor, masaMenor}, as a fresh
// window holds them: AnchoTotal 0.
DatosCuerpos LeerEscenario(const val& e) {
  DatosCuerpos d;
  d.DistanciaCuerpos = e["distancia"].as<double>();
  d.RadioMayor = e["radioMayor"].as<double>();
  d.RadioMenor = e["radioMenor"].as<double>();
  d.MasaMayor = e["masaMayor"].as<double>();
  d.MasaMenor = e["masaMenor"].as<double>();
  return d;
}

val Opcional(const std::optional<double>& x) { return x ? val(*x) : val::null(); }

// A copy of the bytes as a Uint8Array owned by JavaScript. Copied by set():
// a typed array built from a view of the module's memory is copied element
// by element, many times slower.
val CopiaBytes(const std::uint8_t* datos, std::size_t n) {
  val copia = val::global("Uint8Array").new_(n);
  copia.call<void>("set", emscripten::typed_memory_view(n, datos));
  return copia;
}

// The bytes in `destino` when it is a Uint8Array of exactly their size,
// otherwise in a new one. A caller that draws again and again hands back the
// array of the previous call, so that no new array of that size has to be
// allocated each time: in browsers that costs more than drawing the picture.
val BytesEn(const std::uint8_t* datos, std::size_t n, const val& destino) {
  if (destino.instanceof(val::global("Uint8Array")) &&
      destino["length"].as<double>() == static_cast<double>(n)) {
    destino.call<void>("set", emscripten::typed_memory_view(n, datos));
    return destino;
  }
  return CopiaBytes(datos, n);
}

val BytesEn(const std::vector<std::uint8_t>& bytes, const val& destino) {
  return BytesEn(bytes.data(), bytes.size(), destino);
}

// The words 0xFFRRGGBB of a raster surface turned, in place, into the bytes
// R, G, B, 255 a canvas takes: on WebAssembly, which is little endian, the
// word 0xFFBBGGRR. Word by word, so that the loop runs in vector registers.
void ARgbaEnSitio(std::uint32_t* pixeles, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t p = pixeles[i];
    pixeles[i] = 0xFF000000u | (p & 0x0000FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
  }
}

val Presets() {
  val lista = val::array();
  int i = 0;
  for (const OpcionCantidad& opcion : OpcionesCantidad()) {
    for (const NombrePreset& n : opcion.nombres) {
      const Preset* preset = BuscarPreset(n.elemento);
      val p = val::object();
      p.set("opcion", std::string(opcion.opcion));
      p.set("nombre", std::string(n.nombre));
      p.set("etiqueta", std::string(preset->titulo));
      p.set("etiquetaEn", std::string(TituloIngles(*preset)));
      p.set("valor", preset->valor);
      lista.set(i++, p);
    }
  }
  return lista;
}

// The body table: names in both languages, the published values with their
// uncertainties (null where the table gives none) and sources, and the SI
// values the pairs use.
val CuerposJs() {
  val lista = val::array();
  int i = 0;
  for (const Cuerpo& c : velindor::Cuerpos()) {
    val o = val::object();
    o.set("nombre", std::string(c.nombre));
    o.set("etiqueta", std::string(c.etiqueta));
    o.set("nombreIngles", std::string(c.nombreIngles));
    o.set("primario", c.primario.empty() ? val::null() : val(std::string(c.primario)));
    o.set("gm", std::string(c.gmTexto));
    o.set("gmIncertidumbre",
          c.gmIncertidumbreTexto.empty() ? val::null() : val(std::string(c.gmIncertidumbreTexto)));
    o.set("gmFuente", std::string(c.gmFuente));
    o.set("radio", std::string(c.radioTexto));
    o.set("radioIncertidumbre", c.radioIncertidumbreTexto.empty()
                                    ? val::null()
                                    : val(std::string(c.radioIncertidumbreTexto)));
    o.set("radioFuente", std::string(c.radioFuente));
    o.set("semieje", c.semiejeTexto.empty() ? val::null() : val(std::string(c.semiejeTexto)));
    o.set("semiejeUnidad", c.unidadSemieje == UnidadSemieje::Au   ? val(std::string("au"))
                           : c.unidadSemieje == UnidadSemieje::Km ? val(std::string("km"))
                                                                  : val::null());
    o.set("semiejeFuente",
          c.semiejeFuente.empty() ? val::null() : val(std::string(c.semiejeFuente)));
    o.set("masaKg", MasaKg(c));
    o.set("incertidumbreMasaKg", Opcional(IncertidumbreMasaKg(c)));
    o.set("radioMetros", RadioMetros(c));
    o.set("incertidumbreRadioMetros", Opcional(IncertidumbreRadioMetros(c)));
    o.set("semiejeMetros", c.primario.empty() ? val::null() : val(SemiejeMetros(c)));
    lista.set(i++, o);
  }
  return lista;
}

// One field of a pair: its value in SI units, its uncertainty (null where
// the table gives none; a mass's is GM's alone), the source's name, and the
// whole provenance in Spanish words, as velindor-render --resumen writes it.
val CampoPar(const ParCuerpos& par, Campo campo, double valor, std::optional<double> incertidumbre,
             std::string_view fuente) {
  val o = val::object();
  o.set("valor", valor);
  o.set("incertidumbre", Opcional(incertidumbre));
  o.set("fuente", std::string(fuente));
  o.set("procedencia", FuenteDeCampo(par, campo));
  return o;
}

// Every pair "primario-secundario" with its five fields, ready to fill the
// page's fields: nothing is left for the page to compute.
val ParesJs() {
  val lista = val::array();
  int i = 0;
  for (const ParCuerpos& par : velindor::Pares()) {
    const Cuerpo& mayor = *par.primario;
    const Cuerpo& menor = *par.secundario;
    DatosCuerpos d;
    AplicarPar(d, par);
    val campos = val::object();
    campos.set("distancia", CampoPar(par, Campo::DistanciaCuerpos, d.DistanciaCuerpos,
                                     std::nullopt, menor.semiejeFuente));
    campos.set("radioMayor", CampoPar(par, Campo::RadioMayor, d.RadioMayor,
                                      IncertidumbreRadioMetros(mayor), mayor.radioFuente));
    campos.set("radioMenor", CampoPar(par, Campo::RadioMenor, d.RadioMenor,
                                      IncertidumbreRadioMetros(menor), menor.radioFuente));
    campos.set("masaMayor", CampoPar(par, Campo::MasaMayor, d.MasaMayor,
                                     IncertidumbreMasaKg(mayor), mayor.gmFuente));
    campos.set("masaMenor", CampoPar(par, Campo::MasaMenor, d.MasaMenor,
                                     IncertidumbreMasaKg(menor), menor.gmFuente));
    val o = val::object();
    o.set("nombre", par.nombre);
    o.set("primario", std::string(mayor.nombre));
    o.set("secundario", std::string(menor.nombre));
    o.set("campos", campos);
    lista.set(i++, o);
  }
  return lista;
}

val ValoresAtajo() {
  val e = val::object();
  e.set("distancia", kAtajo.DistanciaCuerpos);
  e.set("radioMayor", kAtajo.RadioMayor);
  e.set("radioMenor", kAtajo.RadioMenor);
  e.set("masaMayor", kAtajo.MasaMayor);
  e.set("masaMenor", kAtajo.MasaMenor);
  return e;
}

val LeerNumero(const std::string& texto) {
  const std::optional<double> numero = LeerNumeroEstricto(texto);
  val r = val::object();
  r.set("ok", numero.has_value());
  r.set("valor", numero.value_or(0.0));
  return r;
}

// A progress display that keeps the bar's state and tells `alAvance(hechos,
// total, anchoTotal)` of the run's rings: once before the first, with their
// number, then at most every two-hundredth of them (and every
// kAnillosEntreAvisos, as the clock is read then) and no sooner than
// kIntervaloAvisoMs after the last report. A run of a few milliseconds thus
// reports once: each report is a message from the run's worker to the page.
// Nothing is told when `alAvance` is not a function.
class ProgresoAvisado final : public IndicadorProgreso {
 public:
  static constexpr double kIntervaloAvisoMs = 50;
  static constexpr double kAnillosEntreAvisos = 16;

  ProgresoAvisado(const val& alAvance, const DatosCuerpos& datos)
      : alAvance_(alAvance), datos_(datos), activo_(alAvance.typeOf().as<std::string>() == "function") {}

  float MaximoBarra() const override { return maximo_; }
  void FijarMaximoBarra(float maximo) override {
    maximo_ = maximo;
    paso_ = std::max(kAnillosEntreAvisos, static_cast<double>(maximo) / 200);
    siguiente_ = paso_;
    Avisar(0);
  }
  float ValorBarra() const override { return valor_; }
  void FijarValorBarra(float valor) override {
    valor_ = valor;
    if (activo_ && valor >= siguiente_) {
      siguiente_ = static_cast<double>(valor) + paso_;
      if (emscripten_get_now() - ultimoAviso_ >= kIntervaloAvisoMs) Avisar(valor);
    }
  }
  void FijarTextoPorcentaje(std::string_view) override {}
  void RepintarPorcentaje() override {}

 private:
  void Avisar(double hechos) {
    if (!activo_) return;
    ultimoAviso_ = emscripten_get_now();
    alAvance_(hechos, static_cast<double>(maximo_), datos_.AnchoTotal);
  }

  val alAvance_;
  const DatosCuerpos& datos_;
  bool activo_;
  float maximo_ = 100;
  float valor_ = 0;
  double paso_ = 1;
  double siguiente_ = 1;
  double ultimoAviso_ = 0;
};

// A surface that passes everything on and keeps the last circle drawn: the
// run draws the minor body's last.
class SuperficieAnotada final : public SuperficieDibujo {
 public:
  explicit SuperficieAnotada(SuperficieDibujo& destino) : destino_(destino) {}

  struct CirculoDibujado {
    float x;
    float y;
    float radio;
  };
  const std::optional<CirculoDibujado>& UltimoCirculo() const { return ultimo_; }

  float AnchoInterior() const override { return destino_.AnchoInterior(); }
  float AltoInterior() const override { return destino_.AltoInterior(); }
  void FijarEscala(float x1, float y1, float x2, float y2) override { destino_.FijarEscala(x1, y1, x2, y2); }
  void Punto(float x, float y, Color color) override { destino_.Punto(x, y, color); }
  void Puntos(std::span<const PuntoColor> puntos) override { destino_.Puntos(puntos); }
  void FijarColorRelleno(Color color) override { destino_.FijarColorRelleno(color); }
  void Circulo(float x, float y, float radio, Color borde) override {
    ultimo_ = CirculoDibujado{x, y, radio};
    destino_.Circulo(x, y, radio, borde);
  }
  void Refrescar() override { destino_.Refrescar(); }

 private:
  SuperficieDibujo& destino_;
  std::optional<CirculoDibujado> ultimo_;
};

// "Ejecutar" on a fresh window at `escala`, as velindor-render draws it
// without overlays and without --denso, on the background 0xRRGGBB; the
// pixels go into `destino` if it fits them (BytesEn). `alAvance` (a function,
// or undefined) hears of the rings as ProgresoAvisado tells them.
val EjecutarConAvance(const val& escenario, int escala, double fondo, const val& destino,
                      const val& alAvance) {
  val r = val::object();
  if (escala < kEscalaMinima || escala > kEscalaMaxima) {
    r.set("ok", false);
    r.set("fallo", std::string("escala fuera de 1 a 16"));
    return r;
  }
  if (!(fondo >= 0 && fondo <= 0xFFFFFF) || fondo != static_cast<std::uint32_t>(fondo)) {
    r.set("ok", false);
    r.set("fallo", std::string("fondo fuera de 0x000000 a 0xFFFFFF"));
    return r;
  }
  DatosCuerpos datos = LeerEscenario(escenario);
  const auto rgb = static_cast<std::uint32_t>(fondo);
  SuperficieRaster superficie = SuperficieParaEscala(escala, 0xFF000000u | rgb);
  SuperficieContadora contadora(superficie);
  SuperficieAnotada anotada(contadora);
  ProgresoAvisado avisado(alAvance, datos);
  ProgresoContador contador(avisado);
  std::optional<std::string> fallo;
  std::optional<std::string> falloIngles;
  try {
    Ejecucion(datos, anotada, contador).Ejecutar();
  } catch (const FalloEjecucion& f) {
    fallo = InformeFallo(f);
    falloIngles = InformeFallo(f, Idioma::Ingles);
  }

  const int ancho = superficie.AnchoPx();
  const int alto = superficie.AltoPx();
  const std::size_t n = static_cast<std::size_t>(ancho) * alto;
  ARgbaEnSitio(superficie.Pixeles(), n);
  r.set("ok", !fallo.has_value());
  r.set("ancho", ancho);
  r.set("alto", alto);
  r.set("pixeles", BytesEn(reinterpret_cast<const std::uint8_t*>(superficie.Pixeles()), n * 4, destino));
  r.set("fallo", fallo ? val(*fallo) : val::null());
  r.set("falloEn", falloIngles ? val(*falloIngles) : val::null());
  r.set("anchoTotal", datos.AnchoTotal);
  r.set("anillos", static_cast<double>(contador.Anillos()));
  r.set("dominaMayor", static_cast<double>(contadora.DominaMayor()));
  r.set("dominaMenor", static_cast<double>(contadora.DominaMenor()));
  r.set("muestras", static_cast<double>(contadora.DominaMayor() + contadora.DominaMenor()));
  // Where the minor body was drawn, in the picture's pixels, and whether it
  // is too small to be seen as a disk; null when the run drew no minor body
  // inside the picture.
  val menor = val::null();
  const auto& c = anotada.UltimoCirculo();
  if (c && !fallo) {
    const auto centro = superficie.CeldaDe(c->x, c->y);
    if (centro) {
      menor = val::object();
      menor.set("x", centro->columna + 0.5);
      menor.set("y", centro->fila + 0.5);
      // The radius in the pixels of a picture at escala 1: the frame spans
      // the whole picture.
      const double radioPx = std::fabs(static_cast<double>(c->radio)) * superficie.AnchoPx() /
                             static_cast<double>(superficie.AnchoInterior()) / escala;
      menor.set("diminuto", CuerpoDiminuto(radioPx));
    }
  }
  r.set("menor", menor);
  return r;
}

val EjecutarEn(const val& escenario, int escala, double fondo, const val& destino) {
  return EjecutarConAvance(escenario, escala, fondo, destino, val::undefined());
}

val Ejecutar(const val& escenario, int escala, double fondo) {
  return EjecutarEn(escenario, escala, fondo, val::undefined());
}

val Figuras(const val& escenario) {
  const FigurasAnaliticas f = CalcularFiguras(LeerEscenario(escenario));
  val frontera = val::object();
  switch (f.frontera.tipo) {
    case Frontera::Tipo::Circulo:
      frontera.set("tipo", std::string("circulo"));
      break;
    case Frontera::Tipo::Recta:
      frontera.set("tipo", std::string("recta"));
      break;
    case Frontera::Tipo::Ninguna:
      frontera.set("tipo", std::string("ninguna"));
      break;
  }
  frontera.set("centro", Opcional(f.frontera.centro));
  frontera.set("radio", Opcional(f.frontera.radio));
  frontera.set("recta", Opcional(f.frontera.recta));
  frontera.set("cruceInterior", Opcional(f.frontera.cruceInterior));
  frontera.set("cruceExterior", Opcional(f.frontera.cruceExterior));
  frontera.set("menorDentro", f.frontera.menorDentro);
  frontera.set("mayorEnTodo", f.frontera.mayorEnTodo);
  val r = val::object();
  r.set("frontera", frontera);
  r.set("puntoNeutro", Opcional(f.puntoNeutro));
  // Where the formulas do not hold (|m| >= |M|), no radius, and why.
  r.set("radioHill", f.esferasSinValidez ? val::null() : Opcional(f.radioHill));
  r.set("radioLaplace", f.esferasSinValidez ? val::null() : Opcional(f.radioLaplace));
  r.set("notaEsferas", f.esferasSinValidez ? val(std::string(kNotaEsferas)) : val::null());
  return r;
}

val MapaVistaEn(const val& escenario, const val& v, int filaInicio, int filaFin,
                const val& destino) {
  const Vista vista{v["ancho"].as<int>(), v["alto"].as<int>(), v["xCentro"].as<double>(),
                    v["yCentro"].as<double>(), v["metrosPorPixel"].as<double>()};
  const int ancho = vista.ancho > 0 ? vista.ancho : 0;
  const int alto = vista.alto > 0 ? vista.alto : 0;
  const int desde = std::clamp(filaInicio, 0, alto);
  const int hasta = std::clamp(filaFin, desde, alto);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(ancho) * (hasta - desde) * 4);
  DibujarMapaVista(LeerEscenario(escenario), vista, desde, hasta, rgba.data());
  return BytesEn(rgba, destino);
}

val MapaVista(const val& escenario, const val& v, int filaInicio, int filaFin) {
  return MapaVistaEn(escenario, v, filaInicio, filaFin, val::undefined());
}

val Lectura(const val& escenario, double x, double y) {
  const DatosCuerpos datos = LeerEscenario(escenario);
  const LecturaPunto l = LeerPunto(datos, x, y);
  val r = val::object();
  r.set("d1", l.d1);
  r.set("d2", l.d2);
  r.set("g1", l.g1);
  r.set("g2", l.g2);
  r.set("razon", l.razon);
  r.set("domina", std::string(l.dominaMayor ? "mayor" : "menor"));
  switch (DentroDeCuerpo(datos, l)) {
    case CuerpoDentro::Mayor:
      r.set("dentro", std::string("mayor"));
      break;
    case CuerpoDentro::Menor:
      r.set("dentro", std::string("menor"));
      break;
    case CuerpoDentro::Ninguno:
      r.set("dentro", val::null());
      break;
  }
  return r;
}

// A readout's numbers as text for a view of `metrosPorPixel`: distances
// with the digits that tell that view's neighbouring pixels apart.
val TextosDeLectura(const val& lectura, double metrosPorPixel) {
  LecturaPunto l;
  l.d1 = lectura["d1"].as<double>();
  l.d2 = lectura["d2"].as<double>();
  l.g1 = lectura["g1"].as<double>();
  l.g2 = lectura["g2"].as<double>();
  l.razon = lectura["razon"].as<double>();
  const TextosLectura t = EscribirLectura(l, metrosPorPixel);
  val r = val::object();
  r.set("d1", t.d1);
  r.set("d2", t.d2);
  r.set("g1", t.g1);
  r.set("g2", t.g2);
  r.set("razon", t.razon);
  return r;
}

// What the page should say about values that are drawn as they are but may
// surprise: a list of names.
val Notas(const val& escenario) {
  val lista = val::array();
  int i = 0;
  for (NotaEscenario n : NotasDe(LeerEscenario(escenario))) {
    const char* nombre = "";
    switch (n) {
      case NotaEscenario::DistanciaNegativa:
        nombre = "distanciaNegativa";
        break;
      case NotaEscenario::MasaMayorNegativa:
        nombre = "masaMayorNegativa";
        break;
      case NotaEscenario::MasaMenorNegativa:
        nombre = "masaMenorNegativa";
        break;
      case NotaEscenario::RadioMayorNegativo:
        nombre = "radioMayorNegativo";
        break;
      case NotaEscenario::RadioMenorNegativo:
        nombre = "radioMenorNegativo";
        break;
      case NotaEscenario::Solapados:
        nombre = "solapados";
        break;
    }
    lista.set(i++, std::string(nombre));
  }
  return lista;
}

// A criterion: its name, the boundary's name, each region's key and colour
// (0xRRGGBB).
val DescribirCriterio(const Criterio& c) {
  val o = val::object();
  o.set("nombre", std::string(c.nombre));
  o.set("frontera", std::string(c.frontera));
  val regiones = val::array();
  for (std::size_t k = 0; k < c.regiones.size(); ++k) {
    val r = val::object();
    r.set("clave", std::string(c.regiones[k]));
    r.set("color", static_cast<double>(c.colores[k] & 0xFFFFFFu));
    regiones.set(k, r);
  }
  o.set("regiones", regiones);
  return o;
}

// The criteria of dominance, the default first.
val ListaCriterios() {
  val lista = val::array();
  int i = 0;
  for (const Criterio* c : velindor::Criterios()) lista.set(i++, DescribirCriterio(*c));
  return lista;
}

// The jacobi criterion, which is not among them, described as they are.
val DescripcionJacobi() { return DescribirCriterio(CriterioJacobi()); }

// The criterion of that name; an unknown name is the default one's.
const Criterio& CriterioPedido(const std::string& nombre) {
  const Criterio* c = CriterioDeNombre(nombre);
  return c ? *c : CriterioAceleracion();
}

val Fallo(const FalloEjecucion& f) {
  val r = val::object();
  r.set("ok", false);
  r.set("fallo", InformeFallo(f));
  r.set("falloEn", InformeFallo(f, Idioma::Ingles));
  return r;
}

// The view's rows [filaInicio, filaFin), clamped to the view, by a criterion
// as RGBA; throws the run's fault when the scenario does not admit it.
std::vector<std::uint8_t> FilasMapa(const val& escenario, const Criterio& criterio, const val& v,
                                    int filaInicio, int filaFin) {
  const Vista vista{v["ancho"].as<int>(), v["alto"].as<int>(), v["xCentro"].as<double>(),
                    v["yCentro"].as<double>(), v["metrosPorPixel"].as<double>()};
  const int ancho = vista.ancho > 0 ? vista.ancho : 0;
  const int alto = vista.alto > 0 ? vista.alto : 0;
  const int desde = std::clamp(filaInicio, 0, alto);
  const int hasta = std::clamp(filaFin, desde, alto);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(ancho) * (hasta - desde) * 4);
  DibujarMapaVista(LeerEscenario(escenario), vista, desde, hasta, rgba.data(), criterio);
  return rgba;
}

// The view's rows by a criterion: {ok, pixeles} or, when the scenario does
// not admit the criterion, {ok: false, fallo} with the run's fault report.
val MapaEn(const val& escenario, const Criterio& criterio, const val& v, int filaInicio,
           int filaFin, const val& destino) {
  try {
    const std::vector<std::uint8_t> rgba = FilasMapa(escenario, criterio, v, filaInicio, filaFin);
    val r = val::object();
    r.set("ok", true);
    r.set("pixeles", BytesEn(rgba, destino));
    return r;
  } catch (const FalloEjecucion& f) {
    return Fallo(f);
  }
}

val MapaCriterioEn(const val& escenario, const std::string& criterio, const val& v,
                   int filaInicio, int filaFin, const val& destino) {
  return MapaEn(escenario, CriterioPedido(criterio), v, filaInicio, filaFin, destino);
}

// What a point reads by a criterion: {ok, region, cantidades: {clave: valor}}
// (both perturbation ratios for laplace; phi, phiMenosL1 for roche).
val LecturaEn(const val& escenario, const Criterio& c, double x, double y) {
  try {
    const LecturaCriterio l = LeerCriterio(LeerEscenario(escenario), c, x, y);
    val r = val::object();
    r.set("ok", true);
    r.set("region", std::string(c.regiones[l.region]));
    val cantidades = val::object();
    for (const Cantidad& k : l.cantidades) cantidades.set(std::string(k.clave), k.valor);
    r.set("cantidades", cantidades);
    return r;
  } catch (const FalloEjecucion& f) {
    return Fallo(f);
  }
}

val LeerCriterioEn(const val& escenario, const std::string& criterio, double x, double y) {
  return LecturaEn(escenario, CriterioPedido(criterio), x, y);
}

val Curvas(const std::vector<Curva>& curvas) {
  val lista = val::array();
  for (std::size_t i = 0; i < curvas.size(); ++i) {
    val puntos = val::array();
    for (std::size_t j = 0; j < curvas[i].size(); ++j) {
      val p = val::object();
      p.set("x", curvas[i][j].x);
      p.set("y", curvas[i][j].y);
      puntos.set(j, p);
    }
    lista.set(i, puntos);
  }
  return lista;
}

// The figures of the criteria, in metres in the run's frame: the five
// Lagrange points (null where undefined), both lobes' radii (exact and
// Eggleton's), the lobes' outline and the active criterion's boundary as
// polylines (empty where undefined; the acceleration's boundary is the
// circle of figuras()).
// Without `radios` the lobes' radii are left null: they take a quadrature
// over the sphere of directions, too long for a slider's every step.
val FigurasCriterioRadios(const val& escenario, const std::string& criterio, bool radios) {
  const DatosCuerpos datos = LeerEscenario(escenario);
  const FigurasRoche f = CalcularFigurasRoche(datos, radios);
  val r = val::object();
  if (f.lagrange) {
    val puntos = val::array();
    for (std::size_t i = 0; i < f.lagrange->size(); ++i) {
      const std::optional<PuntoPlano>& p = (*f.lagrange)[i];
      if (!p) {
        puntos.set(i, val::null());
        continue;
      }
      val o = val::object();
      o.set("x", p->x);
      o.set("y", p->y);
      puntos.set(i, o);
    }
    r.set("lagrange", puntos);
  } else {
    r.set("lagrange", val::null());
  }
  r.set("radioRocheMenor", Opcional(f.radioMenor));
  r.set("radioRocheMayor", Opcional(f.radioMayor));
  r.set("radioRocheMenorEggleton", Opcional(f.radioMenorEggleton));
  r.set("radioRocheMayorEggleton", Opcional(f.radioMayorEggleton));
  std::vector<Curva> lobulos;
  std::vector<Curva> frontera;
  try {
    lobulos = CriterioRoche().Preparar(datos)->Frontera();
  } catch (const FalloEjecucion&) {
  }
  try {
    frontera = CriterioPedido(criterio).Preparar(datos)->Frontera();
  } catch (const FalloEjecucion&) {
  }
  r.set("lobulos", Curvas(lobulos));
  r.set("frontera", Curvas(frontera));
  return r;
}

val FigurasCriterio(const val& escenario, const std::string& criterio) {
  return FigurasCriterioRadios(escenario, criterio, false);
}

val RadiosRoche(const val& escenario) {
  return FigurasCriterioRadios(escenario, "aceleracion", true);
}

// 0xFFRRGGBB as "#rrggbb", for a canvas.
std::string ColorCss(Color c) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s = "#";
  for (int desplazamiento = 20; desplazamiento >= 0; desplazamiento -= 4) {
    s += kHex[(c >> desplazamiento) & 0xF];
  }
  return s;
}

// The figures' palette, as velindor-render draws them: each overlay's colour
// and dash pattern (in line widths), and each theme's colours for the key.
val Paleta() {
  static constexpr const char* kNombres[] = {"frontera", "neutro", "hill",   "laplace",
                                             "lagrange", "roche",  "orbita", "jacobi"};
  val superposiciones = val::object();
  for (const EstiloSuperposicion& e : PaletaSuperposiciones()) {
    val estilo = val::object();
    estilo.set("color", ColorCss(e.color));
    val guiones = val::array();
    for (std::size_t i = 0; i < e.guiones.size(); ++i) guiones.set(i, e.guiones[i]);
    estilo.set("guiones", guiones);
    superposiciones.set(kNombres[static_cast<int>(e.tipo)], estilo);
  }
  val temas = val::object();
  for (const auto& [nombre, tema] : {std::pair{"oscuro", Tema::Oscuro}, std::pair{"claro", Tema::Claro}}) {
    const ColoresTema& c = ColoresDe(tema);
    val t = val::object();
    t.set("pagina", ColorCss(c.pagina));
    t.set("dominaMayor", ColorCss(c.dominaMayor));
    t.set("dominaMenor", ColorCss(c.dominaMenor));
    t.set("fondoLeyenda", ColorCss(c.fondoLeyenda));
    t.set("textoLeyenda", ColorCss(c.textoLeyenda));
    t.set("bordeLeyenda", ColorCss(c.bordeLeyenda));
    t.set("funda", ColorCss(c.funda));
    temas.set(nombre, t);
  }
  val r = val::object();
  r.set("superposiciones", superposiciones);
  r.set("temas", temas);
  return r;
}

// The key's and labels' texts for two bodies given by their short names
// ("tierra", "luna"; "" or an unknown name for an unnamed body), as
// velindor-render writes them.
val Clave(const std::string& mayor, const std::string& menor) {
  const NombresFigura n = NombresDeLaFigura(CuerpoDeNombre(mayor), CuerpoDeNombre(menor));
  val r = val::object();
  r.set("dominaMayor", TextoDomina(n.mayor));
  r.set("dominaMenor", TextoDomina(n.menor));
  r.set("nombreMayor", n.mayor.nombre);
  r.set("nombreMenor", n.menor.nombre);
  r.set("noAEscalaMayor", TextoNoAEscala(n.mayor));
  r.set("noAEscalaMenor", TextoNoAEscala(n.menor));
  r.set("frontera", std::string(kTextoFrontera));
  r.set("definicionG", TextoDefinicionG(n));
  return r;
}

// The key's Spanish text of each region of a criterion, region 0 first, for
// the bodies of those short names in that scenario (whose masses order the
// Roche bands' bounds): velindor-render's key. An unknown criterion is the
// default one.
val TextosRegionesJs(const val& escenario, const std::string& criterio, const std::string& mayor,
                     const std::string& menor) {
  const NombresFigura n = NombresDeLaFigura(CuerpoDeNombre(mayor), CuerpoDeNombre(menor));
  val lista = val::array();
  int i = 0;
  for (const std::string& t : TextosRegiones(CriterioPedido(criterio), n, LeerEscenario(escenario))) {
    lista.set(i++, t);
  }
  return lista;
}

// The view of a picture ancho × alto on the minor body and its region by
// the criterion ({xCentro, yCentro, metrosPorPixel}), or null.
val EncuadreMenorJs(const val& escenario, const std::string& criterio, int ancho, int alto) {
  const std::optional<Encuadre> e =
      EncuadreMenor(LeerEscenario(escenario), CriterioPedido(criterio), ancho, alto);
  if (!e) return val::null();
  val r = val::object();
  r.set("xCentro", e->xCentro);
  r.set("yCentro", e->yCentro);
  r.set("metrosPorPixel", e->metrosPorPixel);
  return r;
}

// ---- Motion in the turning frame -------------------------------------------------

// A number, or "L1".."L5"; anything else is C(L1).
ConstanteJacobi LeerJacobi(const val& jacobi) {
  if (jacobi.isNumber()) return {0, jacobi.as<double>()};
  if (jacobi.isString()) {
    if (const std::optional<ConstanteJacobi> c = LeerConstanteJacobi(jacobi.as<std::string>())) {
      return *c;
    }
  }
  return {};
}

Criterio CriterioJacobiEn(const val& jacobi) {
  ParametrosCriterio p;
  p.jacobi = LeerJacobi(jacobi);
  return CriterioJacobi().Con(p);
}

val FalloMov(const FalloMovimiento& f) {
  val r = val::object();
  r.set("ok", false);
  r.set("fallo", std::string(f.what()));
  r.set("falloEn", f.Ingles());
  return r;
}

val JacobiLagrange(const val& escenario) {
  try {
    const ProblemaRestringido p(LeerEscenario(escenario));
    val r = val::object();
    r.set("ok", true);
    r.set("mu", p.Mu());
    r.set("periodo", p.Periodo());
    r.set("unidadC", p.UnidadC());
    for (int i = 0; i < 5; ++i) {
      val c = val::object();
      c.set("adimensional", p.Modelo().cLagrange[i]);
      c.set("si", p.Modelo().cLagrange[i] * p.UnidadC());
      r.set("L" + std::to_string(i + 1), c);
    }
    return r;
  } catch (const FalloEjecucion& f) {
    return Fallo(f);
  }
}

// The jacobi criterion's map and readout at the constant `jacobi` (a number
// or "L1".."L5").
val MapaJacobiEn(const val& escenario, const val& jacobi, const val& v, int filaInicio,
                 int filaFin, const val& destino) {
  return MapaEn(escenario, CriterioJacobiEn(jacobi), v, filaInicio, filaFin, destino);
}

val LecturaJacobi(const val& escenario, const val& jacobi, double x, double y) {
  return LecturaEn(escenario, CriterioJacobiEn(jacobi), x, y);
}

val CurvasJacobi(const val& escenario, const val& jacobi) {
  try {
    const DatosCuerpos datos = LeerEscenario(escenario);
    const ProblemaRestringido p(datos);
    val r = val::object();
    r.set("ok", true);
    r.set("c", LeerJacobi(jacobi).En(p.Modelo()));
    r.set("curvas", Curvas(CriterioJacobiEn(jacobi).Preparar(datos)->Frontera()));
    return r;
  } catch (const FalloEjecucion& f) {
    return Fallo(f);
  }
}

// [t, x, y, vx, vy] per point, as one Float64Array.
val Puntos(const std::vector<MuestraPlano>& puntos) {
  std::vector<double> plano;
  plano.reserve(puntos.size() * 5);
  for (const MuestraPlano& m : puntos) {
    plano.insert(plano.end(), {m.t, m.e.x, m.e.y, m.e.vx, m.e.vy});
  }
  val copia = val::global("Float64Array").new_(plano.size());
  copia.call<void>("set", emscripten::typed_memory_view(plano.size(), plano.data()));
  return copia;
}

val TrayectoriaJs(const val& escenario, const val& inicio, const val& duracion,
                  const val& opciones) {
  try {
    const ProblemaRestringido p(LeerEscenario(escenario));
    const EstadoPlano e{inicio["x"].as<double>(), inicio["y"].as<double>(),
                        inicio["vx"].as<double>(), inicio["vy"].as<double>()};
    OpcionesTrayectoria o;
    if (opciones.isUndefined() == false && opciones.isNull() == false) {
      if (opciones["porPaso"].isNumber()) o.porPaso = opciones["porPaso"].as<int>();
      if (opciones["uniformes"].isNumber()) o.uniformes = opciones["uniformes"].as<int>();
    }
    o.porPaso = std::clamp(o.porPaso, 1, 64);
    o.uniformes = std::clamp(o.uniformes, 0, 1 << 20);
    const double segundos =
        duracion.isNumber() ? duracion.as<double>() : p.Periodo();
    const Trayectoria t = IntegrarTrayectoria(p, e, segundos, o);
    val r = val::object();
    r.set("ok", true);
    val c = val::object();
    c.set("adimensional", t.jacobi);
    c.set("si", t.jacobiSi);
    r.set("jacobi", c);
    r.set("derivaJacobi", t.derivaJacobi);
    val fin = val::object();
    fin.set("motivo", std::string(NombreFin(t.fin)));
    fin.set("t", t.tFin);
    r.set("fin", fin);
    r.set("muestras", Puntos(t.muestras));
    r.set("densos", Puntos(t.densos));
    r.set("uniformes", Puntos(t.uniformes));
    return r;
  } catch (const FalloEjecucion& f) {
    return Fallo(f);
  } catch (const FalloMovimiento& f) {
    return FalloMov(f);
  }
}

val InercialJs(const val& escenario, const val& puntos) {
  const std::vector<double> entrada = emscripten::convertJSArrayToNumberVector<double>(puntos);
  std::vector<double> salida(entrada.size() - entrada.size() % 5);
  try {
    const ProblemaRestringido p(LeerEscenario(escenario));
    for (std::size_t i = 0; i + 5 <= entrada.size(); i += 5) {
      const EstadoPlano e =
          p.Inercial(entrada[i], {entrada[i + 1], entrada[i + 2], entrada[i + 3], entrada[i + 4]});
      salida[i] = entrada[i];
      salida[i + 1] = e.x;
      salida[i + 2] = e.y;
      salida[i + 3] = e.vx;
      salida[i + 4] = e.vy;
    }
  } catch (const FalloEjecucion& f) {
    return Fallo(f);
  }
  val copia = val::global("Float64Array").new_(salida.size());
  copia.call<void>("set", emscripten::typed_memory_view(salida.size(), salida.data()));
  return copia;
}

val EjemplosJs(const val& escenario, const std::string& par) {
  try {
    val lista = val::array();
    int i = 0;
    for (const EjemploTrayectoria& e : EjemplosTrayectoria(LeerEscenario(escenario), par)) {
      val o = val::object();
      o.set("nombre", std::string(e.nombre));
      val inicio = val::object();
      inicio.set("x", e.inicio.x);
      inicio.set("y", e.inicio.y);
      inicio.set("vx", e.inicio.vx);
      inicio.set("vy", e.inicio.vy);
      o.set("inicio", inicio);
      o.set("duracion", e.duracion);
      lista.set(i++, o);
    }
    return lista;
  } catch (const FalloEjecucion& f) {
    return Fallo(f);
  }
}

// The region the constant `jacobi` forbids, over the view's rows, to be
// laid over any map while a launch is dragged: {ok, pixeles} with the
// forbidden region's pixels opaque in its colour and every other pixel (an
// allowed realm, a body's inside) transparent | {ok: false, fallo, falloEn}.
val MascaraJacobi(const val& escenario, const val& jacobi, const val& v, int filaInicio,
                  int filaFin) {
  const Criterio criterio = CriterioJacobiEn(jacobi);
  std::vector<std::uint8_t> rgba;
  try {
    rgba = FilasMapa(escenario, criterio, v, filaInicio, filaFin);
  } catch (const FalloEjecucion& f) {
    return Fallo(f);
  }
  std::size_t k = 0;
  while (k + 1 < criterio.regiones.size() && criterio.regiones[k] != "prohibida") ++k;
  const Color color = criterio.colores[k];
  const std::uint8_t rojo = (color >> 16) & 0xFF;
  const std::uint8_t verde = (color >> 8) & 0xFF;
  const std::uint8_t azul = color & 0xFF;
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    if (rgba[i] != rojo || rgba[i + 1] != verde || rgba[i + 2] != azul) std::memset(rgba.data() + i, 0, 4);
  }
  val r = val::object();
  r.set("ok", true);
  r.set("pixeles", CopiaBytes(rgba.data(), rgba.size()));
  return r;
}

bool Diminuto(double radioPx) { return CuerpoDiminuto(radioPx); }
std::string TextoLongitudJs(double metros) { return TextoLongitud(metros); }
std::string TextoNumeroJs(double valor) { return TextoNumero(valor); }

// A figure's Spanish text in English: a decimal point for the comma and the
// units' words in English; the figures and the grouping by spaces stay.
std::string EnIngles(std::string texto) {
  static constexpr std::string_view kMillones = " millones de km";
  if (const std::size_t i = texto.find(kMillones); i != std::string::npos) {
    texto.replace(i, kMillones.size(), " million km");
  }
  std::replace(texto.begin(), texto.end(), ',', '.');
  return texto;
}

std::string TextoLongitudIngles(double metros) { return EnIngles(TextoLongitud(metros)); }
std::string TextoNumeroIngles(double valor) { return EnIngles(TextoNumero(valor)); }

std::string Version() { return VELINDOR_VERSION; }

}  // namespace
}  // namespace velindor

EMSCRIPTEN_BINDINGS(velindor) {
  using namespace velindor;
  emscripten::function("presets", &Presets);
  emscripten::function("atajo", &ValoresAtajo);
  emscripten::function("cuerpos", &CuerposJs);
  emscripten::function("pares", &ParesJs);
  emscripten::function("leerNumero", &LeerNumero);
  emscripten::function("ejecutar", &Ejecutar);
  emscripten::function("ejecutarEn", &EjecutarEn);
  emscripten::function("ejecutarConAvance", &EjecutarConAvance);
  emscripten::function("figuras", &Figuras);
  emscripten::function("mapaVista", &MapaVista);
  emscripten::function("mapaVistaEn", &MapaVistaEn);
  emscripten::function("lectura", &Lectura);
  emscripten::function("textosLectura", &TextosDeLectura);
  emscripten::function("notas", &Notas);
  emscripten::function("textoCifras", &TextoAceleracion);
  emscripten::function("textoKilometros", &TextoKilometros);
  emscripten::function("longitudRedonda", &LongitudRedonda);
  emscripten::function("textoLongitud", &TextoLongitudJs);
  emscripten::function("textoLongitudIngles", &TextoLongitudIngles);
  emscripten::function("textoNumeroIngles", &TextoNumeroIngles);
  emscripten::function("textoNumero", &TextoNumeroJs);
  emscripten::function("longitudRedondaEnSuUnidad", &LongitudRedondaEnSuUnidad);
  emscripten::function("paleta", &Paleta);
  emscripten::function("clave", &Clave);
  emscripten::function("textosRegiones", &TextosRegionesJs);
  emscripten::function("cuerpoDiminuto", &Diminuto);
  emscripten::function("version", &Version);
  emscripten::function("criterios", &ListaCriterios);
  emscripten::function("criterioJacobi", &DescripcionJacobi);
  emscripten::function("mapaCriterioEn", &MapaCriterioEn);
  emscripten::function("lecturaCriterio", &LeerCriterioEn);
  emscripten::function("figurasCriterio", &FigurasCriterio);
  emscripten::function("radiosRoche", &RadiosRoche);
  emscripten::function("encuadreMenor", &EncuadreMenorJs);
  emscripten::function("jacobiLagrange", &JacobiLagrange);
  emscripten::function("mapaJacobiEn", &MapaJacobiEn);
  emscripten::function("lecturaJacobi", &LecturaJacobi);
  emscripten::function("curvasJacobi", &CurvasJacobi);
  emscripten::function("trayectoria", &TrayectoriaJs);
  emscripten::function("inercial", &InercialJs);
  emscripten::function("ejemplosTrayectoria", &EjemplosJs);
  emscripten::function("mascaraJacobi", &MascaraJacobi);
}
