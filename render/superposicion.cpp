#include "render/superposicion.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <optional>
#include <string>

#include "render/escritura_archivo.h"
#include "scenario/fallo.h"

namespace velindor {

namespace {

constexpr const char* kFamilia = "DejaVu Sans";
constexpr double kPi = 3.14159265358979323846;
// The type's size in pixels when the picture prints at 96 dpi per escala.
constexpr double kPuntosPorPulgadaPapel = 72.0;

// Past this radius in pixels a circle is drawn as the arcs near its two
// crossings with the axis: the arc of a whole circle would leave the range
// of the drawing library's fixed-point coordinates.
constexpr double kRadioArco = 1e5;

// A circle about a point of the axis, in pixels. The crossings with the
// axis are kept apart from the centre: for a circle far larger than the
// picture they are known far more precisely than centre minus radius.
struct CirculoPx {
  double cx = 0;
  double radio = 0;
  double izquierda = 0;  // the crossing on the left, cx - radio
  double derecha = 0;    // the crossing on the right, cx + radio
};

enum class Forma { Circulo, Vertical, Marcador, Curva, Etiqueta };

struct Trazo {
  Forma forma;
  TipoSuperposicion tipo;
  CirculoPx circulo;  // Circulo
  double x = 0;       // Vertical, Marcador, Etiqueta
  double y = 0;       // Etiqueta
  std::vector<std::vector<std::array<double, 2>>> curvas = {};  // Curva, in pixels
  std::string texto = {};  // Etiqueta
};

enum class Muestra { Ninguna, Linea, Marcador, Region };

struct EntradaLeyenda {
  Muestra muestra;
  std::string texto;
  TipoSuperposicion tipo = TipoSuperposicion::Frontera;  // Linea, Marcador
  Color region = 0;                                      // Region
};

struct Plan {
  std::vector<Trazo> trazos;  // in drawing order
  std::vector<EntradaLeyenda> leyenda;
};

double Grosor(int escala) { return 1.5 * escala; }

// Whether some of a circle's outline, `margen` wide on each side, falls on
// the picture. The centre is on the axis, inside the picture's height.
bool CirculoEnImagen(const CirculoPx& c, double ancho, double alto, double margen) {
  if (!(c.radio >= 0)) return false;
  if (c.radio <= kRadioArco) {
    if (!std::isfinite(c.cx)) return false;
    const double cerca = std::fabs(c.cx - std::clamp(c.cx, 0.0, ancho));
    const double lejos = std::hypot(std::max(std::fabs(c.cx), std::fabs(c.cx - ancho)), alto / 2);
    return cerca <= c.radio + margen && lejos >= c.radio - margen;
  }
  // Over the picture's height a circle this large bends away from its
  // crossing by at most (alto/2)^2 / radio pixels.
  const double combado = (alto / 2 + margen) * (alto / 2 + margen) / c.radio;
  auto cerca = [&](double x) { return x >= -margen - combado && x <= ancho + margen + combado; };
  return cerca(c.izquierda) || cerca(c.derecha);
}

bool XEnImagen(double x, double ancho, double margen) {
  return x >= -margen && x <= ancho + margen;
}

// Curves in metres as polylines in pixels, each coordinate held within
// the range the drawing library can take; none when no point of them comes
// near the picture.
std::optional<Trazo> TrazoCurvas(const Lamina& l, const std::vector<Curva>& curvas,
                                 TipoSuperposicion tipo, double margen) {
  constexpr double kTope = 1e6;
  const MarcoPixeles& m = l.marco;
  const double ppm = std::fabs(m.pixelesPorMetro);
  Trazo t{Forma::Curva, tipo, {}};
  bool visible = false;
  for (const Curva& c : curvas) {
    std::vector<std::array<double, 2>> px;
    for (const PuntoPlano& p : c) {
      const double x = m.X(p.x);
      const double y = m.centroY + p.y * ppm;
      if (!std::isfinite(x) || !std::isfinite(y)) continue;
      visible |= x >= -margen && x <= l.anchoPx + margen && y >= -margen && y <= l.altoPx + margen;
      px.push_back({std::clamp(x, -kTope, kTope), std::clamp(y, -kTope, kTope)});
    }
    if (px.size() > 1) t.curvas.push_back(std::move(px));
  }
  if (!visible) return std::nullopt;
  return t;
}

// A sphere about the minor body's centre, a boundary circle or a point
// smaller than a pixel, inside a body, or off the picture is not drawn.
Plan Planear(const Lamina& l) {
  Plan plan;
  const MarcoPixeles& m = l.marco;
  const double ancho = l.anchoPx;
  const double alto = l.altoPx;
  // A mirrored frame (a negative distance) has pixels per metre below 0:
  // positions go through the frame as they are, lengths by their size.
  const double ppm = std::fabs(m.pixelesPorMetro);
  const double margen = Grosor(l.escala);
  const double margenMarcador = 6.0 * l.escala;
  const DatosCuerpos& d = l.datos;
  const std::string fuera(SufijoVisibilidad(Visibilidad::FueraDeLaImagen));

  // The key: what each region's colour means, in the colour the map paints
  // it (the theme's for the two bodies' regions, the criterion's own for
  // the others).
  const std::vector<std::string> regiones =
      TextosRegiones(*l.criterio, l.presentacion.nombres, l.datos);
  for (std::size_t k = 0; k < regiones.size() && k < l.criterio->colores.size(); ++k) {
    Color color = l.criterio->colores[k];
    RecolorearTema(&color, 1, l.presentacion.tema);
    plan.leyenda.push_back({Muestra::Region, regiones[k], TipoSuperposicion::Frontera, color});
  }
  std::vector<EntradaLeyenda> figuras;

  auto esfera = [&](const char* nombre, const std::optional<double>& radio,
                    TipoSuperposicion tipo) {
    std::string texto = std::string(nombre) + ": ";
    if (!radio) {
      figuras.push_back({Muestra::Ninguna, texto + "no definida", tipo});
      return;
    }
    texto += "r = " + TextoLongitud(std::fabs(*radio));
    const Visibilidad v = VisibilidadEsfera(*radio, d.RadioMenor, ppm);
    if (v != Visibilidad::Dibujada) {
      figuras.push_back({Muestra::Ninguna, texto + std::string(SufijoVisibilidad(v)), tipo});
      return;
    }
    CirculoPx c;
    c.cx = m.X(d.DistanciaCuerpos);
    c.radio = std::fabs(*radio) * ppm;
    c.izquierda = c.cx - c.radio;
    c.derecha = c.cx + c.radio;
    if (CirculoEnImagen(c, ancho, alto, margen)) {
      plan.trazos.push_back({Forma::Circulo, tipo, c});
      figuras.push_back({Muestra::Linea, texto, tipo});
    } else {
      figuras.push_back({Muestra::Ninguna, texto + fuera, tipo});
    }
  };

  // The boundary of a criterion other than the acceleration's: its exact
  // curve, named after it.
  if (l.cuales.frontera && l.criterio != &CriterioAceleracion()) {
    const std::string texto = "Frontera: " + std::string(l.criterio->frontera);
    EntradaLeyenda entrada{Muestra::Ninguna, texto, TipoSuperposicion::Frontera};
    if (l.fronteraCriterio.empty()) {
      entrada.texto += ": no hay";
    } else if (std::optional<Trazo> t =
                   TrazoCurvas(l, l.fronteraCriterio, TipoSuperposicion::Frontera, margen)) {
      plan.trazos.push_back(std::move(*t));
      entrada.muestra = Muestra::Linea;
    } else {
      entrada.texto += fuera;
    }
    figuras.push_back(entrada);
  }

  if (l.cuales.frontera && l.criterio == &CriterioAceleracion()) {
    const Frontera& f = l.figuras.frontera;
    std::string texto(kTextoFrontera);
    std::optional<Trazo> trazo;
    Visibilidad v = Visibilidad::NoExiste;
    if (f.tipo == Frontera::Tipo::Circulo && f.cruceInterior) {
      v = Visibilidad::FueraDeLaImagen;
      // The crossings are the most precise part of the circle. A radius
      // that overflows in pixels makes the arcs straight lines.
      CirculoPx c;
      c.radio = f.radio ? *f.radio * ppm : HUGE_VAL;
      if (!std::isfinite(c.radio)) c.radio = HUGE_VAL;
      const double a = m.X(*f.cruceInterior);
      c.cx = f.centro ? m.X(*f.centro) : a;
      if (f.cruceExterior) {
        const double b = m.X(*f.cruceExterior);
        c.izquierda = std::min(a, b);
        c.derecha = std::max(a, b);
      } else if (c.cx < a) {  // the other crossing is beyond any picture
        c.izquierda = -HUGE_VAL;
        c.derecha = a;
      } else {
        c.izquierda = a;
        c.derecha = HUGE_VAL;
      }
      // Wholly inside either body: the circle about the weaker body lies
      // round it, and for a minor body the heavier it is about the major one.
      const bool dentro =
          f.centro && f.radio &&
          (std::fabs(*f.centro - d.DistanciaCuerpos) + *f.radio <= std::fabs(d.RadioMenor) ||
           std::fabs(*f.centro) + *f.radio <= std::fabs(d.RadioMayor));
      if (dentro) {
        v = Visibilidad::DentroDelCuerpo;
      } else if (!(2 * c.radio >= 1)) {
        v = Visibilidad::MenorQueUnPixel;
      } else if (CirculoEnImagen(c, ancho, alto, margen)) {
        trazo = Trazo{Forma::Circulo, TipoSuperposicion::Frontera, c};
      }
    } else if (f.tipo == Frontera::Tipo::Recta && f.recta) {
      v = Visibilidad::FueraDeLaImagen;
      texto += " (recta)";
      const double x = m.X(*f.recta);
      if (XEnImagen(x, ancho, margen)) trazo = Trazo{Forma::Vertical, TipoSuperposicion::Frontera, {}, x};
    }
    EntradaLeyenda entrada{Muestra::Ninguna, texto, TipoSuperposicion::Frontera};
    if (trazo) {
      plan.trazos.push_back(*trazo);
      entrada.muestra = Muestra::Linea;
    } else {
      entrada.texto += SufijoVisibilidad(v);
    }
    figuras.push_back(entrada);
  }
  if (l.cuales.orbita) esfera("Órbita", l.cuales.orbita, TipoSuperposicion::Orbita);
  if (l.cuales.laplace) esfera("Esfera de Laplace", l.figuras.radioLaplace, TipoSuperposicion::Laplace);
  if (l.cuales.hill) esfera("Esfera de Hill", l.figuras.radioHill, TipoSuperposicion::Hill);

  if (l.cuales.neutro) {
    std::string texto = "Punto neutro: ";
    const std::optional<double>& pn = l.figuras.puntoNeutro;
    if (!pn) {
      figuras.push_back({Muestra::Ninguna, texto + "no hay", TipoSuperposicion::Neutro});
    } else {
      texto += "x = " + TextoLongitud(*pn);
      const double x = m.X(*pn);
      if (PuntoDentroDeUnCuerpo(*pn, d.DistanciaCuerpos, d.RadioMayor, d.RadioMenor)) {
        figuras.push_back({Muestra::Ninguna,
                           texto + std::string(SufijoVisibilidad(Visibilidad::DentroDelCuerpo)),
                           TipoSuperposicion::Neutro});
      } else if (XEnImagen(x, ancho, margenMarcador)) {
        plan.trazos.push_back({Forma::Marcador, TipoSuperposicion::Neutro, {}, x});
        figuras.push_back({Muestra::Marcador, texto, TipoSuperposicion::Neutro});
      } else {
        figuras.push_back({Muestra::Ninguna, texto + fuera, TipoSuperposicion::Neutro});
      }
    }
  }
  if (l.cuales.roche) {
    const std::string texto = "Lóbulos de Roche (Φ = Φ(L1))";
    if (l.lobulos.empty()) {
      figuras.push_back({Muestra::Ninguna, texto + ": no definidos", TipoSuperposicion::Roche});
    } else if (std::optional<Trazo> t =
                   TrazoCurvas(l, l.lobulos, TipoSuperposicion::Roche, margen)) {
      plan.trazos.push_back(std::move(*t));
      figuras.push_back({Muestra::Linea, texto, TipoSuperposicion::Roche});
    } else {
      figuras.push_back({Muestra::Ninguna, texto + fuera, TipoSuperposicion::Roche});
    }
  }

  if (l.cuales.lagrange) {
    const std::string texto = "Puntos de Lagrange";
    if (!l.roche.lagrange) {
      figuras.push_back({Muestra::Ninguna, texto + ": no definidos", TipoSuperposicion::Lagrange});
    } else {
      bool alguno = false;
      for (std::size_t i = 0; i < l.roche.lagrange->size(); ++i) {
        const std::optional<PuntoPlano>& p = (*l.roche.lagrange)[i];
        if (!p) continue;
        const double x = m.X(p->x);
        const double y = m.centroY + p->y * ppm;
        if (!XEnImagen(x, ancho, margenMarcador) || !(y >= -margenMarcador) ||
            !(y <= alto + margenMarcador)) {
          continue;
        }
        alguno = true;
        plan.trazos.push_back({Forma::Etiqueta, TipoSuperposicion::Lagrange, {}, x, y, {},
                               "L" + std::to_string(i + 1)});
      }
      figuras.push_back({alguno ? Muestra::Marcador : Muestra::Ninguna,
                         alguno ? texto : texto + fuera, TipoSuperposicion::Lagrange});
    }
  }

  // The boundary goes on top, so that it shows through the neutral point's
  // marker where it crosses the axis.
  std::stable_partition(plan.trazos.begin(), plan.trazos.end(),
                        [](const Trazo& t) { return t.tipo != TipoSuperposicion::Frontera; });
  plan.leyenda.insert(plan.leyenda.end(), figuras.begin(), figuras.end());
  if (l.cuales.frontera && l.criterio == &CriterioAceleracion()) {
    plan.leyenda.push_back({Muestra::Ninguna, TextoDefinicionG(l.presentacion.nombres)});
  }
  return plan;
}

// ---- Drawing -----------------------------------------------------------------

void FijarColor(cairo_t* cr, Color c, double alfa = 1) {
  cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                        (c & 0xFF) / 255.0, alfa);
}

// The arc of a very large circle near one crossing, as a polyline over the
// picture's height: x moves from the crossing towards the centre by
// dy^2 / (r + sqrt(r^2 - dy^2)), which keeps its precision for any radius.
void ArcoCercaDelCruce(cairo_t* cr, double cruce, double hacia, double radio, double cy,
                       double alto, double margen) {
  constexpr int kTramos = 64;
  const double desde = -cy - margen;
  const double hasta = alto - cy + margen;
  cairo_new_sub_path(cr);
  for (int i = 0; i <= kTramos; ++i) {
    const double dy = desde + (hasta - desde) * i / kTramos;
    const double combado = dy * dy / (radio + std::sqrt((radio - dy) * (radio + dy)));
    cairo_line_to(cr, cruce + hacia * combado, cy + dy);
  }
}

// The path of a circle, not stroked.
void TrazarCirculo(cairo_t* cr, const CirculoPx& c, double cy, const Lamina& l) {
  const double margen = Grosor(l.escala);
  if (c.radio <= kRadioArco) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.cx, cy, std::max(c.radio, 0.5), 0, 2 * kPi);
    return;
  }
  for (const double cruce : {c.izquierda, c.derecha}) {
    if (!XEnImagen(cruce, l.anchoPx, margen + l.altoPx)) continue;
    const double hacia = cruce == c.izquierda ? 1 : -1;  // towards the centre
    ArcoCercaDelCruce(cr, cruce, hacia, c.radio, cy, l.altoPx, margen);
  }
}

// Strokes the current path in the overlay's style: first a dark casing a
// little wider, so that the line reads on light regions, then the line in
// its colour and dash pattern, its gaps showing the casing.
void TrazarConEstilo(cairo_t* cr, TipoSuperposicion tipo, double grosor, Color funda) {
  const EstiloSuperposicion& e = EstiloDe(tipo);
  cairo_set_dash(cr, nullptr, 0, 0);
  FijarColor(cr, funda);
  cairo_set_line_width(cr, grosor * 2);
  cairo_stroke_preserve(cr);
  std::vector<double> guiones;
  for (double g : e.guiones) guiones.push_back(g * grosor);
  cairo_set_dash(cr, guiones.data(), static_cast<int>(guiones.size()), 0);
  FijarColor(cr, e.color);
  cairo_set_line_width(cr, grosor);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

void DibujarMarcador(cairo_t* cr, double x, double y, double u, Color funda,
                     Color color = EstiloDe(TipoSuperposicion::Neutro).color) {
  cairo_set_line_width(cr, 1.5 * u);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, 4.0 * u, 0, 2 * kPi);
  FijarColor(cr, funda);
  cairo_set_line_width(cr, 3 * u);
  cairo_stroke_preserve(cr);
  FijarColor(cr, color);
  cairo_set_line_width(cr, 1.5 * u);
  cairo_stroke(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, 1.5 * u, 0, 2 * kPi);
  cairo_fill(cr);
}

// The same type on every surface: no hinting, so that a PDF, an SVG and a
// PNG place every glyph alike.
void PrepararTipo(cairo_t* cr, double tamano) {
  cairo_select_font_face(cr, kFamilia, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, tamano);
  cairo_font_options_t* opciones = cairo_font_options_create();
  cairo_font_options_set_hint_style(opciones, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(opciones, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(opciones, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, opciones);
  cairo_font_options_destroy(opciones);
}

double AnchoTexto(cairo_t* cr, const std::string& texto) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, texto.c_str(), &e);
  return e.x_advance;
}

// An opaque box in the legend's colours.
void Caja(cairo_t* cr, double x, double y, double ancho, double alto, double u, bool borde,
          const ColoresTema& t) {
  FijarColor(cr, t.fondoLeyenda);
  cairo_rectangle(cr, x, y, ancho, alto);
  cairo_fill(cr);
  if (!borde) return;
  const double grosor = std::max(1.0, 0.5 * u);
  FijarColor(cr, t.bordeLeyenda);
  cairo_set_line_width(cr, grosor);
  cairo_rectangle(cr, x + grosor / 2, y + grosor / 2, ancho - grosor, alto - grosor);
  cairo_stroke(cr);
}

// The legend's size and metrics, for a type of `textoPx` pixels.
struct MedidasLeyenda {
  double u;  // the legend's unit: a pixel at 11-pixel type
  double relleno, muestra, hueco, linea, margen;
  double ancho = 0, alto = 0;
};

MedidasLeyenda MedirLeyenda(cairo_t* cr, const std::vector<EntradaLeyenda>& entradas,
                            double textoPx) {
  MedidasLeyenda m;
  m.u = textoPx / 11.0;
  m.margen = 6.0 * m.u;
  m.relleno = 5.0 * m.u;
  m.muestra = 14.0 * m.u;
  m.hueco = 5.0 * m.u;
  m.linea = 14.0 * m.u;
  if (entradas.empty()) return m;
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  double anchoTexto = 0;
  for (const EntradaLeyenda& e : entradas) anchoTexto = std::max(anchoTexto, AnchoTexto(cr, e.texto));
  m.ancho = m.relleno + m.muestra + m.hueco + anchoTexto + m.relleno;
  m.alto = 2 * m.relleno + (entradas.size() - 1) * m.linea + fe.ascent + fe.descent;
  return m;
}

void DibujarLeyenda(cairo_t* cr, const std::vector<EntradaLeyenda>& entradas, double x0,
                    double y0, const MedidasLeyenda& m, const Lamina& l) {
  if (entradas.empty()) return;
  const ColoresTema& t = ColoresDe(l.presentacion.tema);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  cairo_text_extents_t x;
  cairo_text_extents(cr, "x", &x);
  Caja(cr, x0, y0, m.ancho, m.alto, m.u, true, t);

  double base = y0 + m.relleno + fe.ascent;
  for (const EntradaLeyenda& e : entradas) {
    const double medio = base + x.y_bearing / 2;  // the middle of the small letters
    const double xm = x0 + m.relleno;
    switch (e.muestra) {
      case Muestra::Marcador:
        DibujarMarcador(cr, xm + m.muestra / 2, medio, m.u, t.funda, EstiloDe(e.tipo).color);
        break;
      case Muestra::Linea:
        cairo_move_to(cr, xm, medio);
        cairo_line_to(cr, xm + m.muestra, medio);
        TrazarConEstilo(cr, e.tipo, 1.5 * m.u, t.funda);
        break;
      case Muestra::Region: {
        const double lado = 0.7 * m.muestra;
        cairo_rectangle(cr, xm + (m.muestra - lado) / 2, medio - lado / 2, lado, lado);
        FijarColor(cr, e.region);
        cairo_fill_preserve(cr);
        FijarColor(cr, t.bordeLeyenda);
        cairo_set_line_width(cr, std::max(0.5, 0.5 * m.u));
        cairo_stroke(cr);
        break;
      }
      case Muestra::Ninguna:
        break;
    }
    FijarColor(cr, t.textoLeyenda);
    cairo_move_to(cr, xm + m.muestra + m.hueco, base);
    cairo_show_text(cr, e.texto.c_str());
    base += m.linea;
  }
}

void DibujarBarraEscala(cairo_t* cr, const Lamina& l, double x0, double yInferior) {
  const double ppm = std::fabs(l.marco.pixelesPorMetro);
  if (!(ppm > 0) || !std::isfinite(ppm)) return;
  const double metros = LongitudRedondaEnSuUnidad(0.22 * l.anchoPx / ppm);
  if (!(metros > 0)) return;
  const double largo = metros * ppm;
  if (!std::isfinite(largo)) return;
  const std::string texto = TextoLongitud(metros);
  const ColoresTema& t = ColoresDe(l.presentacion.tema);
  const double u = l.disposicion.textoPx / 11.0;

  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  const double margen = 6.0 * u;
  const double relleno = 5.0 * u;
  const double marcas = 6.0 * u;
  const double ancho = relleno + std::max(largo, AnchoTexto(cr, texto)) + relleno;
  const double alto = relleno + fe.ascent + fe.descent + 2.0 * u + marcas + relleno;
  const double xc = x0 + margen;
  const double yc = yInferior - margen - alto;
  Caja(cr, xc, yc, ancho, alto, u, false, t);
  FijarColor(cr, t.textoLeyenda);
  cairo_move_to(cr, xc + relleno, yc + relleno + fe.ascent);
  cairo_show_text(cr, texto.c_str());

  const double xb = xc + relleno;
  const double yb = yc + relleno + fe.ascent + fe.descent + 2.0 * u;  // top of the ticks
  const double grosor = 1.5 * u;
  cairo_rectangle(cr, xb, yb + marcas / 2 - grosor / 2, largo, grosor);
  cairo_rectangle(cr, xb, yb, grosor, marcas);
  cairo_rectangle(cr, xb + largo - grosor, yb, grosor, marcas);
  cairo_fill(cr);
}

// A label in a small opaque box, centred on x, its box's bottom at `abajo`.
void Etiqueta(cairo_t* cr, const std::string& texto, double x, double abajo, const Lamina& l) {
  const ColoresTema& t = ColoresDe(l.presentacion.tema);
  const double u = l.disposicion.textoPx / 11.0;
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  const double relleno = 2.5 * u;
  const double ancho = AnchoTexto(cr, texto) + 2 * relleno;
  const double alto = fe.ascent + fe.descent + 2 * relleno;
  double x0 = std::clamp(x - ancho / 2, 0.0, std::max(0.0, l.anchoPx - ancho));
  double y0 = std::clamp(abajo - alto, 0.0, std::max(0.0, l.altoPx - alto));
  Caja(cr, x0, y0, ancho, alto, u, false, t);
  FijarColor(cr, t.textoLeyenda);
  cairo_move_to(cr, x0 + relleno, y0 + relleno + fe.ascent);
  cairo_show_text(cr, texto.c_str());
}

// Each body's name above it; a body too small to see gets a marker and says
// it is not to scale.
void DibujarCuerpos(cairo_t* cr, const Lamina& l) {
  const MarcoPixeles& m = l.marco;
  const double ppm = std::fabs(m.pixelesPorMetro);
  const double u = l.disposicion.textoPx / 11.0;
  const ColoresTema& t = ColoresDe(l.presentacion.tema);
  struct Cuerpo {
    const NombreCuerpo& nombre;
    double x;
    double radioPx;
  };
  for (const Cuerpo& c : {Cuerpo{l.presentacion.nombres.mayor, m.X(0), std::fabs(l.datos.RadioMayor) * ppm},
                          Cuerpo{l.presentacion.nombres.menor, m.X(l.datos.DistanciaCuerpos),
                                 std::fabs(l.datos.RadioMenor) * ppm}}) {
    if (!std::isfinite(c.x) || !std::isfinite(c.radioPx)) continue;
    if (!XEnImagen(c.x, l.anchoPx, 0)) continue;
    const double cy = m.centroY;
    std::string texto = c.nombre.nombre;
    double arriba = cy - std::min(c.radioPx, cy);
    if (CuerpoDiminuto(c.radioPx)) {
      texto = TextoNoAEscala(c.nombre);
      const double r = 3.0 * u;
      cairo_new_sub_path(cr);
      cairo_arc(cr, c.x, cy, r, 0, 2 * kPi);
      FijarColor(cr, t.funda);
      cairo_set_line_width(cr, 2.5 * u);
      cairo_stroke_preserve(cr);
      FijarColor(cr, t.textoLeyenda == t.fondoLeyenda ? t.texto : t.textoLeyenda);
      cairo_set_line_width(cr, 1.0 * u);
      cairo_stroke(cr);
      arriba = cy - r;
    }
    Etiqueta(cr, texto, c.x, arriba - 3.0 * u, l);
  }
}

// ---- Axes --------------------------------------------------------------------

struct Eje {
  UnidadEje unidad;
  std::vector<double> marcas;  // in units
  double paso = 0;
  std::vector<std::string> textos;
};

// Round ticks for the span [desde, hasta] metres, as many as fit in
// `largoPx` pixels with labels `separacion` apart besides their own size.
Eje ElegirMarcas(cairo_t* cr, double desde, double hasta, double largoPx, bool horizontal,
                 double textoPx) {
  Eje e{UnidadParaEje(hasta - desde), {}, 0, {}};
  for (int maximo = 10; maximo >= 2; --maximo) {
    e.marcas = MarcasRedondas(desde / e.unidad.metros, hasta / e.unidad.metros, maximo);
    e.paso = e.marcas.size() >= 2 ? e.marcas[1] - e.marcas[0] : 1;
    e.textos.clear();
    double mayor = 0;
    for (double v : e.marcas) {
      e.textos.push_back(TextoMarca(v, e.paso));
      mayor = std::max(mayor, horizontal ? AnchoTexto(cr, e.textos.back()) : textoPx);
    }
    if (e.marcas.size() * (mayor + 1.5 * textoPx) <= largoPx) break;
  }
  return e;
}

struct Ejes {
  Eje x;
  Eje y;
};

Ejes CalcularEjes(cairo_t* cr, const Lamina& l, double textoPx) {
  const MarcoPixeles& m = l.marco;
  const double ppm = m.pixelesPorMetro;
  const double xa = (0 - m.centroX) / ppm;
  const double xb = (l.anchoPx - m.centroX) / ppm;
  const double ya = (m.centroY - l.altoPx) / std::fabs(ppm);
  const double yb = m.centroY / std::fabs(ppm);
  return {ElegirMarcas(cr, std::min(xa, xb), std::max(xa, xb), l.anchoPx, true, textoPx),
          ElegirMarcas(cr, ya, yb, l.altoPx, false, textoPx)};
}

void DibujarEjes(cairo_t* cr, const Lamina& l, const Ejes& ejes) {
  const Disposicion& d = l.disposicion;
  const ColoresTema& t = ColoresDe(l.presentacion.tema);
  const MarcoPixeles& m = l.marco;
  const double u = d.textoPx / 11.0;
  const double marca = 4.0 * u;
  const double hueco = 3.0 * u;
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  FijarColor(cr, t.texto);
  cairo_set_line_width(cr, std::max(1.0, 0.8 * u));
  const double abajo = d.mapaY + l.altoPx;
  for (std::size_t i = 0; i < ejes.x.marcas.size(); ++i) {
    const double px = d.mapaX + m.X(ejes.x.marcas[i] * ejes.x.unidad.metros);
    cairo_move_to(cr, px, abajo);
    cairo_line_to(cr, px, abajo + marca);
    cairo_stroke(cr);
    const std::string& s = ejes.x.textos[i];
    cairo_move_to(cr, px - AnchoTexto(cr, s) / 2, abajo + marca + hueco + fe.ascent);
    cairo_show_text(cr, s.c_str());
  }
  const std::string tituloX = "x (" + ejes.x.unidad.nombre + ")";
  cairo_move_to(cr, d.mapaX + l.anchoPx / 2.0 - AnchoTexto(cr, tituloX) / 2,
                abajo + marca + hueco + fe.height + hueco + fe.ascent);
  cairo_show_text(cr, tituloX.c_str());

  double anchoY = 0;
  for (const std::string& s : ejes.y.textos) anchoY = std::max(anchoY, AnchoTexto(cr, s));
  const double izquierda = d.mapaX;
  const double ppm = std::fabs(m.pixelesPorMetro);
  for (std::size_t i = 0; i < ejes.y.marcas.size(); ++i) {
    const double py = d.mapaY + m.centroY - ejes.y.marcas[i] * ejes.y.unidad.metros * ppm;
    cairo_move_to(cr, izquierda, py);
    cairo_line_to(cr, izquierda - marca, py);
    cairo_stroke(cr);
    const std::string& s = ejes.y.textos[i];
    cairo_move_to(cr, izquierda - marca - hueco - AnchoTexto(cr, s),
                  py + (fe.ascent - fe.descent) / 2);
    cairo_show_text(cr, s.c_str());
  }
  const std::string tituloY = "y (" + ejes.y.unidad.nombre + ")";
  cairo_save(cr);
  cairo_move_to(cr, izquierda - marca - hueco - anchoY - hueco - fe.descent,
                d.mapaY + l.altoPx / 2.0 + AnchoTexto(cr, tituloY) / 2);
  cairo_rotate(cr, -kPi / 2);
  cairo_show_text(cr, tituloY.c_str());
  cairo_restore(cr);
}

// ---- Layout ------------------------------------------------------------------

// Lays the page out: the type's size for the printed width, the margins the
// axes, title and legend need.
void Disponer(Lamina& l) {
  const Presentacion& p = l.presentacion;
  Disposicion& d = l.disposicion;
  const double pixelesPorPulgada = static_cast<double>(kPuntosPorPulgada) * l.escala;
  d.textoPx = p.puntosTexto * pixelesPorPulgada / kPuntosPorPulgadaPapel;
  d.anchoPagina = l.anchoPx;
  d.altoPagina = l.altoPx;
  d.mapaX = 0;
  d.mapaY = 0;
  d.leyendaFuera = false;
  d.puntosPorPixel = kPuntosPorPulgadaPapel / pixelesPorPulgada;
  if (!p.Algo()) return;

  cairo_surface_t* borrador = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(borrador);
  const double anchoPuntos = p.anchoCm ? *p.anchoCm / 2.54 * kPuntosPorPulgadaPapel : 0;
  // With a printed width the type's size in pixels depends on the page's,
  // which depends on the type's: a few rounds settle both.
  for (int vuelta = 0; vuelta < 8; ++vuelta) {
    PrepararTipo(cr, d.textoPx);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    const double u = d.textoPx / 11.0;
    double izquierda = 0, derecha = 0, arriba = 0, abajo = 0;
    if (p.Margenes()) {
      const double relleno = 0.75 * d.textoPx;
      izquierda = derecha = arriba = abajo = relleno;
      if (!p.titulo.empty()) arriba += 1.25 * fe.height + relleno / 2;
      if (p.ejes) {
        const Ejes ejes = CalcularEjes(cr, l, d.textoPx);
        double anchoY = 0;
        for (const std::string& s : ejes.y.textos) anchoY = std::max(anchoY, AnchoTexto(cr, s));
        double mitadX = 0;
        if (!ejes.x.textos.empty()) mitadX = AnchoTexto(cr, ejes.x.textos.back()) / 2;
        izquierda += 4.0 * u + 3.0 * u + anchoY + 3.0 * u + fe.height;
        abajo += 4.0 * u + 3.0 * u + 2 * fe.height + 3.0 * u;
        derecha = std::max(derecha, mitadX + 2.0 * u);
      }
    }
    if (p.Texto()) {
      const MedidasLeyenda m = MedirLeyenda(cr, Planear(l).leyenda, d.textoPx);
      d.leyendaFuera = m.alto > 0.45 * l.altoPx || m.ancho > 0.6 * l.anchoPx;
      if (d.leyendaFuera) {
        // Below the map, from the page's left edge, widening the page if
        // it must.
        abajo += m.alto + m.margen;
        if (!p.Margenes()) abajo += m.margen;
        derecha = std::max(derecha, 2 * m.margen + m.ancho - std::ceil(izquierda) - l.anchoPx);
      }
    }
    d.mapaX = std::ceil(izquierda);
    d.mapaY = std::ceil(arriba);
    d.anchoPagina = static_cast<int>(d.mapaX + l.anchoPx + std::ceil(derecha));
    d.altoPagina = static_cast<int>(d.mapaY + l.altoPx + std::ceil(abajo));
    if (!p.anchoCm) break;
    d.puntosPorPixel = anchoPuntos / d.anchoPagina;
    const double textoPx = p.puntosTexto / d.puntosPorPixel;
    if (std::fabs(textoPx - d.textoPx) < 1e-3 * d.textoPx) break;
    d.textoPx = textoPx;
  }
  cairo_destroy(cr);
  cairo_surface_destroy(borrador);
}

}  // namespace

Lamina LaminaDeLaFigura(const Figura& figura, const Presentacion& presentacion) {
  Lamina l;
  l.anchoPx = figura.superficie.AnchoPx();
  l.altoPx = figura.superficie.AltoPx();
  l.escala = std::max(1, presentacion.escala);
  // The run has succeeded, so its scale factor is a finite quotient.
  const double k =
      static_cast<double>(figura.superficie.AnchoInterior()) / figura.datos.AnchoTotal;
  l.marco = MarcoDeLaEjecucion(figura.superficie, figura.datos, k);
  l.datos = figura.datos;
  l.figuras = figura.figuras;
  l.cuales = presentacion.cuales;
  l.criterio = figura.criterio;
  l.roche = figura.roche;
  // The run succeeded, so the criterion's rule could be prepared; the
  // lobes need both masses positive.
  if (l.cuales.frontera && l.criterio != &CriterioAceleracion()) {
    l.fronteraCriterio = l.criterio->Preparar(figura.datos)->Frontera();
  }
  if (l.cuales.roche) {
    try {
      l.lobulos = CriterioRoche().Preparar(figura.datos)->Frontera();
    } catch (const FalloEjecucion&) {
    }
  }
  l.presentacion = presentacion;
  l.presentacion.escala = l.escala;
  Disponer(l);
  return l;
}

Lamina LaminaDeLaFigura(const Figura& figura, const Superposiciones& cuales, int escala) {
  Presentacion p;
  p.cuales = cuales;
  p.escala = escala;
  return LaminaDeLaFigura(figura, p);
}

std::vector<LineaLeyenda> Leyenda(const Lamina& lamina) {
  std::vector<LineaLeyenda> lineas;
  for (const EntradaLeyenda& e : Planear(lamina).leyenda) {
    lineas.push_back({e.texto, e.muestra != Muestra::Ninguna});
  }
  return lineas;
}

void DibujarSuperposiciones(cairo_t* cr, const Lamina& l) {
  if (!l.presentacion.Texto()) return;
  const Plan plan = Planear(l);
  const Disposicion& d = l.disposicion;
  const ColoresTema& t = ColoresDe(l.presentacion.tema);
  const double cy = l.marco.centroY;
  cairo_save(cr);
  cairo_translate(cr, d.mapaX, d.mapaY);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, l.anchoPx, l.altoPx);
  cairo_clip(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  for (const Trazo& tr : plan.trazos) {
    switch (tr.forma) {
      case Forma::Circulo:
        TrazarCirculo(cr, tr.circulo, cy, l);
        TrazarConEstilo(cr, tr.tipo, Grosor(l.escala), t.funda);
        break;
      case Forma::Vertical:
        cairo_move_to(cr, tr.x, 0);
        cairo_line_to(cr, tr.x, l.altoPx);
        TrazarConEstilo(cr, tr.tipo, Grosor(l.escala), t.funda);
        break;
      case Forma::Marcador:
        DibujarMarcador(cr, tr.x, cy, l.escala, t.funda);
        break;
      case Forma::Curva:
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        for (const auto& curva : tr.curvas) {
          cairo_new_sub_path(cr);
          for (const auto& p : curva) cairo_line_to(cr, p[0], p[1]);
        }
        TrazarConEstilo(cr, tr.tipo, Grosor(l.escala), t.funda);
        break;
      case Forma::Etiqueta:
        break;  // over everything else, below
    }
  }
  PrepararTipo(cr, d.textoPx);
  for (const Trazo& tr : plan.trazos) {
    if (tr.forma != Forma::Etiqueta) continue;
    const double u = d.textoPx / 11.0;
    const Color color = EstiloDe(tr.tipo).color;
    DibujarMarcador(cr, tr.x, tr.y, l.escala, t.funda, color);
    cairo_move_to(cr, tr.x + 5.0 * u, tr.y - 5.0 * u);
    cairo_text_path(cr, tr.texto.c_str());
    FijarColor(cr, t.funda);
    cairo_set_line_width(cr, 2.0 * u);
    cairo_stroke(cr);
    FijarColor(cr, color);
    cairo_move_to(cr, tr.x + 5.0 * u, tr.y - 5.0 * u);
    cairo_show_text(cr, tr.texto.c_str());
  }
  DibujarCuerpos(cr, l);
  DibujarBarraEscala(cr, l, 0, l.altoPx);
  cairo_restore(cr);
  cairo_restore(cr);

  PrepararTipo(cr, d.textoPx);
  const MedidasLeyenda m = MedirLeyenda(cr, plan.leyenda, d.textoPx);
  const double x0 = d.leyendaFuera ? m.margen : d.mapaX + m.margen;
  const double y0 = d.leyendaFuera ? d.altoPagina - m.margen - m.alto : d.mapaY + m.margen;
  DibujarLeyenda(cr, plan.leyenda, x0, y0, m, l);
}

void DibujarPagina(cairo_t* cr, cairo_surface_t* mapa, const Lamina& l) {
  const Disposicion& d = l.disposicion;
  const Presentacion& p = l.presentacion;
  const ColoresTema& t = ColoresDe(p.tema);

  if (p.Margenes()) {
    FijarColor(cr, t.pagina);
    cairo_paint(cr);
  }
  cairo_set_source_surface(cr, mapa, d.mapaX, d.mapaY);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, d.mapaX, d.mapaY, l.anchoPx, l.altoPx);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);

  DibujarSuperposiciones(cr, l);

  if (p.Margenes()) {
    // The thin frame round the map, just outside it.
    const double grosor = std::max(1.0, 0.08 * d.textoPx);
    FijarColor(cr, t.marco);
    cairo_set_line_width(cr, grosor);
    cairo_rectangle(cr, d.mapaX - grosor / 2, d.mapaY - grosor / 2, l.anchoPx + grosor,
                    l.altoPx + grosor);
    cairo_stroke(cr);
  }
  if (p.ejes || !p.titulo.empty()) {
    PrepararTipo(cr, d.textoPx);
    if (p.ejes) DibujarEjes(cr, l, CalcularEjes(cr, l, d.textoPx));
    if (!p.titulo.empty()) {
      PrepararTipo(cr, 1.2 * d.textoPx);
      cairo_font_extents_t fe;
      cairo_font_extents(cr, &fe);
      FijarColor(cr, t.texto);
      const double ancho = AnchoTexto(cr, p.titulo);
      cairo_move_to(cr, d.mapaX + (l.anchoPx - ancho) / 2, d.mapaY - 0.75 * d.textoPx / 2 - fe.descent);
      cairo_show_text(cr, p.titulo.c_str());
    }
  }
}

void SoltarTipos() {
  cairo_debug_reset_static_data();
  FcFini();
}

std::vector<std::uint32_t> PixelesDeLaPagina(const Figura& figura, const Lamina& l) {
  const SuperficieRaster& s = figura.superficie;
  if (!l.presentacion.Algo()) {
    return std::vector<std::uint32_t>(s.Pixeles(),
                                      s.Pixeles() + static_cast<std::size_t>(s.AnchoPx()) * s.AltoPx());
  }
  const int ancho = l.disposicion.anchoPagina;
  const int alto = l.disposicion.altoPagina;
  std::vector<std::uint32_t> pixeles(static_cast<std::size_t>(ancho) * alto, 0xFF000000u);
  // Opaque 0xFFRRGGBB words are what the library calls ARGB32, rows without
  // padding; drawing over an opaque image leaves it opaque.
  // The image is drawn on directly, never painted from, so the library
  // takes no snapshot of it. A surface or context the library could not
  // make is one in error, on which drawing does nothing: its status is the
  // failure.
  cairo_surface_t* superficie = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(pixeles.data()), CAIRO_FORMAT_ARGB32, ancho, alto,
      ancho * 4);
  // The map in the theme's colours, for the page to paint from.
  std::vector<std::uint32_t> mapaPixeles(s.Pixeles(), s.Pixeles() +
                                                          static_cast<std::size_t>(s.AnchoPx()) * s.AltoPx());
  RecolorearTema(mapaPixeles.data(), mapaPixeles.size(), l.presentacion.tema);
  cairo_surface_t* mapa = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(mapaPixeles.data()), CAIRO_FORMAT_RGB24, s.AnchoPx(),
      s.AltoPx(), s.AnchoPx() * 4);
  cairo_t* cr = cairo_create(superficie);
  DibujarPagina(cr, mapa, l);
  cairo_status_t estado = cairo_surface_status(superficie);
  if (estado == CAIRO_STATUS_SUCCESS) estado = cairo_status(cr);
  if (estado == CAIRO_STATUS_SUCCESS) estado = cairo_surface_status(mapa);
  cairo_destroy(cr);
  cairo_surface_flush(superficie);
  if (estado == CAIRO_STATUS_SUCCESS) estado = cairo_surface_status(superficie);
  cairo_surface_destroy(superficie);
  cairo_surface_destroy(mapa);
  SoltarTipos();
  if (estado == CAIRO_STATUS_NO_MEMORY) throw std::bad_alloc();
  if (estado != CAIRO_STATUS_SUCCESS) {
    throw ErrorEscritura(std::string("no se pudieron dibujar las superposiciones (") +
                         cairo_status_to_string(estado) + ")");
  }
  return pixeles;
}

std::vector<std::uint32_t> PixelesConSuperposiciones(const Figura& figura,
                                                     const Superposiciones& cuales, int escala) {
  return PixelesDeLaPagina(figura, LaminaDeLaFigura(figura, cuales, escala));
}

}  // namespace velindor
