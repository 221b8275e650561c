#include "render/rotulos_mapa.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "render/ejes.h"
#include "render/plan_figura.h"
#include "render/primitivas.h"
#include "render/trayectorias.h"

namespace velindor::dibujo {

namespace {

// A thin line from the edge of the point's marker to the nearest point of
// its label's box, in the casing's colour under the label's.
void Guia(cairo_t* cr, const RotuloFigura& r, Color color, double u, Color funda) {
  const Recuadro& c = r.donde.caja;
  const double bx = std::clamp(r.x, c.x0, c.x1);
  const double by = std::clamp(r.y, c.y0, c.y1);
  const double largo = std::hypot(bx - r.x, by - r.y);
  const double desde = r.apartado - 2.0 * u;
  if (!(largo > desde)) return;
  const double ax = r.x + (bx - r.x) * desde / largo;
  const double ay = r.y + (by - r.y) * desde / largo;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int capa = 0; capa < 2; ++capa) {
    cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, bx, by);
    FijarColor(cr, capa == 0 ? funda : color);
    cairo_set_line_width(cr, capa == 0 ? 2.5 * u : 1.0 * u);
    cairo_stroke(cr);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

}  // namespace

std::optional<Recuadro> CajaBarraEscala(cairo_t* cr, const Lamina& l, double x0, double yInferior) {
  const double ppm = std::fabs(l.marco.pixelesPorMetro);
  if (!(ppm > 0) || !std::isfinite(ppm)) return std::nullopt;
  const UnidadEje unidad = UnidadDeLaFigura(l);
  const double metros = LongitudRedondaEnUnidad(0.22 * l.anchoPx / ppm, unidad);
  if (!(metros > 0)) return std::nullopt;
  const double largo = metros * ppm;
  if (!std::isfinite(largo)) return std::nullopt;
  const double u = l.disposicion.textoPx / 11.0;
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  const double margen = 6.0 * u;
  const double relleno = 5.0 * u;
  const double marcas = 6.0 * u;
  const double ancho = relleno + std::max(largo, AnchoTexto(cr, TextoEnUnidad(metros, unidad))) + relleno;
  const double alto = relleno + fe.ascent + fe.descent + 2.0 * u + marcas + relleno;
  const double xc = x0 + margen;
  const double yc = yInferior - margen - alto;
  return Recuadro{xc, yc, xc + ancho, yc + alto};
}

void DibujarBarraEscala(cairo_t* cr, const Lamina& l, double x0, double yInferior) {
  const std::optional<Recuadro> caja = CajaBarraEscala(cr, l, x0, yInferior);
  if (!caja) return;
  const double ppm = std::fabs(l.marco.pixelesPorMetro);
  const UnidadEje unidad = UnidadDeLaFigura(l);
  const double metros = LongitudRedondaEnUnidad(0.22 * l.anchoPx / ppm, unidad);
  const double largo = metros * ppm;
  const std::string texto = TextoEnUnidad(metros, unidad);
  const ColoresTema& t = ColoresDe(l.presentacion.tema);
  const double u = l.disposicion.textoPx / 11.0;
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  const double relleno = 5.0 * u;
  const double marcas = 6.0 * u;
  const double xc = caja->x0;
  const double yc = caja->y0;
  Caja(cr, xc, yc, caja->Ancho(), caja->Alto(), u, false, t);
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

// The labels where the placement put them: a body's name in a box (a body
// too small to see as a ring), a point's name in its colour with a casing
// round the letters, and a leader line to a label set apart.
void DibujarRotulos(cairo_t* cr, const Lamina& l, const RotulosFigura& rf) {
  const double u = l.disposicion.textoPx / 11.0;
  const ColoresTema& t = ColoresDe(l.presentacion.tema);
  PrepararTipo(cr, l.disposicion.textoPx);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  for (const RotuloFigura& r : rf.rotulos) {
    const Recuadro& c = r.donde.caja;
    if (r.clase == ClaseRotulo::Cuerpo) {
      const Color trazo = t.textoLeyenda == t.fondoLeyenda ? t.texto : t.textoLeyenda;
      if (r.marcador) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, r.x, r.y, 3.0 * u, 0, 2 * kPi);
        FijarColor(cr, t.funda);
        cairo_set_line_width(cr, 2.5 * u);
        cairo_stroke_preserve(cr);
        FijarColor(cr, trazo);
        cairo_set_line_width(cr, 1.0 * u);
        cairo_stroke(cr);
      }
      if (r.donde.guia) Guia(cr, r, trazo, u, t.funda);
      Caja(cr, c.x0, c.y0, c.Ancho(), c.Alto(), u, false, t);
      FijarColor(cr, t.textoLeyenda);
      cairo_move_to(cr, c.x0 + r.relleno, c.y0 + r.relleno + fe.ascent);
      cairo_show_text(cr, r.texto.c_str());
      continue;
    }
    const Color color =
        r.clase == ClaseRotulo::Trayectoria ? EstiloDeTrayectoria(r.trayectoria).color : EstiloDe(r.tipo).color;
    if (r.donde.guia) Guia(cr, r, color, u, t.funda);
    cairo_text_extents_t te;
    cairo_text_extents(cr, r.texto.c_str(), &te);
    const double x = c.x0 + r.relleno - te.x_bearing;
    const double y = c.y0 + r.relleno - te.y_bearing;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, r.texto.c_str());
    FijarColor(cr, t.funda);
    cairo_set_line_width(cr, 2.0 * u);
    cairo_stroke(cr);
    FijarColor(cr, color);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, r.texto.c_str());
  }
}

}  // namespace velindor::dibujo
