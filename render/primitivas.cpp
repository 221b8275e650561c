#include "render/primitivas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace velindor::dibujo {

namespace {

constexpr const char* kFamilia = "DejaVu Sans";

// The arc of a very large circle near one crossing, as a polyline over the
// picture's height: x moves from the crossing towards the centre by
// dy^2 / (r + sqrt(r^2 - dy^2)), which keeps its precision for any radius.
void ArcoCercaDelCruce(cairo_t* cr, double cruce, double hacia, double radio, double cy,
                       double alto, double margen) {
  constexpr int kTramos = 64;
  // Coordinates the drawing library's fixed point still holds.
  constexpr double kTope = 1e6;
  // The rows of the picture the circle reaches, as heights from the axis.
  const double desde = std::max(-cy - margen, -radio);
  const double hasta = std::min(alto - cy + margen, radio);
  if (!(desde <= hasta)) return;
  cairo_new_sub_path(cr);
  for (int i = 0; i <= kTramos; ++i) {
    const double dy = desde + (hasta - desde) * i / kTramos;
    const double combado = dy * dy / (radio + std::sqrt((radio - dy) * (radio + dy)));
    cairo_line_to(cr, std::clamp(cruce + hacia * combado, -kTope, kTope), cy + dy);
  }
}

}  // namespace

void FijarColor(cairo_t* cr, Color c, double alfa) {
  cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                        (c & 0xFF) / 255.0, alfa);
}

// The path of a circle, not stroked.
void TrazarCirculo(cairo_t* cr, const CirculoPx& c, double cy, const Lamina& l) {
  const double margen = Grosor(l);
  if (c.radio <= kRadioArco) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.cx, cy, std::max(c.radio, 0.5), 0, 2 * kPi);
    return;
  }
  for (const double cruce : {c.izquierda, c.derecha}) {
    const double hacia = cruce == c.izquierda ? 1 : -1;  // towards the centre
    if (!ArcoEnImagen(cruce, hacia, c.radio, cy, l.anchoPx, l.altoPx, margen)) continue;
    ArcoCercaDelCruce(cr, cruce, hacia, c.radio, cy, l.altoPx, margen);
  }
}

void TrazarConFunda(cairo_t* cr, Color color, const std::vector<double>& guiones, double grosor,
                    Color funda) {
  cairo_set_dash(cr, nullptr, 0, 0);
  FijarColor(cr, funda);
  cairo_set_line_width(cr, grosor * 2);
  cairo_stroke_preserve(cr);
  std::vector<double> enPixeles;
  for (double g : guiones) enPixeles.push_back(g * grosor);
  cairo_set_dash(cr, enPixeles.data(), static_cast<int>(enPixeles.size()), 0);
  FijarColor(cr, color);
  cairo_set_line_width(cr, grosor);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

void TrazarConEstilo(cairo_t* cr, TipoSuperposicion tipo, double grosor, Color funda) {
  const EstiloSuperposicion& e = EstiloDe(tipo);
  TrazarConFunda(cr, e.color, e.guiones, grosor, funda);
}

void DibujarMarcador(cairo_t* cr, double x, double y, double u, Color funda,
                     Color color) {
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

}  // namespace velindor::dibujo
