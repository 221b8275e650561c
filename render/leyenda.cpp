#include "render/leyenda.h"

#include <cairo.h>

#include <algorithm>
#include <string>
#include <vector>

#include "render/primitivas.h"

namespace velindor::dibujo {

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

}  // namespace velindor::dibujo
