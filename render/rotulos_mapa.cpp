#include "render/rotulos_mapa.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "render/plan_figura.h"
#include "render/primitivas.h"

namespace velindor::dibujo {

namespace {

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

}  // namespace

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

}  // namespace velindor::dibujo
