#include "render/ejes.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "render/primitivas.h"

namespace velindor::dibujo {

namespace {

// Round ticks for the span [desde, hasta] metres, as many as fit in
// `largoPx` pixels with labels `separacion` apart besides their own size.
Eje ElegirMarcas(cairo_t* cr, const UnidadEje& unidad, double desde, double hasta,
                 double largoPx, bool horizontal, double textoPx) {
  Eje e{unidad, {}, 0, {}};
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

}  // namespace

UnidadEje UnidadDeLaFigura(const Lamina& l) {
  const double ppm = std::fabs(l.marco.pixelesPorMetro);
  return UnidadParaEje(std::max(l.anchoPx, l.altoPx) / ppm);
}

Ejes CalcularEjes(cairo_t* cr, const Lamina& l, double textoPx) {
  const UnidadEje unidad = UnidadDeLaFigura(l);
  const MarcoPixeles& m = l.marco;
  const double ppm = m.pixelesPorMetro;
  const double xa = (0 - m.centroX) / ppm;
  const double xb = (l.anchoPx - m.centroX) / ppm;
  const double ya = (m.centroY - l.altoPx) / std::fabs(ppm);
  const double yb = m.centroY / std::fabs(ppm);
  return {ElegirMarcas(cr, unidad, std::min(xa, xb), std::max(xa, xb), l.anchoPx, true, textoPx),
          ElegirMarcas(cr, unidad, ya, yb, l.altoPx, false, textoPx)};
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

}  // namespace velindor::dibujo
