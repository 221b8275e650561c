#include "render/leyenda.h"

#include <cairo.h>

#include <algorithm>
#include <string>
#include <vector>

#include "render/primitivas.h"
#include "render/trayectorias.h"

namespace velindor::dibujo {

namespace {

// The key's type may shrink to 7/8 of the rest's: 7 pt on a page set in 8.
constexpr double kMenorLeyenda = 0.875;

}  // namespace

MedidasLeyenda MedirLeyenda(cairo_t* cr, const std::vector<EntradaLeyenda>& entradas,
                            double textoPx, int columnas) {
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
  m.columnas = std::max(1, columnas);
  m.filas = static_cast<int>((entradas.size() + m.columnas - 1) / m.columnas);
  m.anchoColumna = m.muestra + m.hueco + anchoTexto;
  m.ancho = m.columnas == 1
                ? m.relleno + m.muestra + m.hueco + anchoTexto + m.relleno
                : m.relleno + m.columnas * m.anchoColumna + (m.columnas - 1) * 2 * m.hueco + m.relleno;
  m.alto = 2 * m.relleno + (m.filas - 1) * m.linea + fe.ascent + fe.descent;
  return m;
}

LeyendaDispuesta AjustarLeyenda(cairo_t* cr, std::vector<EntradaLeyenda> entradas,
                                double textoPx, double anchoMax, double altoMax) {
  LeyendaDispuesta r;
  r.entradas = std::move(entradas);
  auto medir = [&](double tamano, int columnas) {
    PrepararTipo(cr, tamano);
    return MedirLeyenda(cr, r.entradas, tamano, columnas);
  };
  for (const double s : {1.0, kMenorLeyenda}) {
    for (int columnas = 1; columnas <= 4; ++columnas) {
      const MedidasLeyenda m = medir(textoPx * s, columnas);
      if (m.ancho > anchoMax) break;
      if (m.alto <= altoMax) {
        r.textoPx = textoPx * s;
        r.medidas = m;
        return r;
      }
    }
  }
  // Too many lines: at the smallest type, as many columns as the width
  // takes, and the lines that fit, the last one saying how many are left.
  double tamano = textoPx * kMenorLeyenda;
  int columnas = 4;
  MedidasLeyenda m = medir(tamano, columnas);
  while (columnas > 1 && m.ancho > anchoMax) m = medir(tamano, --columnas);
  const int filas = std::max(1, static_cast<int>((altoMax - m.alto) / m.linea) + m.filas);
  const std::size_t caben = static_cast<std::size_t>(filas) * columnas;
  if (caben < r.entradas.size()) {
    const std::size_t quedan = r.entradas.size() - (caben - 1);
    r.entradas.resize(caben - 1);
    r.entradas.push_back({Muestra::Ninguna,
                          "… y " + std::to_string(quedan) + " líneas más (--resumen)"});
    m = medir(tamano, columnas);
  }
  if (m.ancho > anchoMax) {  // even one column is too wide: smaller type
    tamano *= anchoMax / m.ancho;
    m = medir(tamano, columnas);
  }
  r.textoPx = tamano;
  r.medidas = m;
  return r;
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

  double base = 0;
  for (std::size_t i = 0; i < entradas.size(); ++i) {
    const EntradaLeyenda& e = entradas[i];
    const int fila = m.filas > 0 ? static_cast<int>(i) % m.filas : static_cast<int>(i);
    const int columna = m.filas > 0 ? static_cast<int>(i) / m.filas : 0;
    base = fila == 0 ? y0 + m.relleno + fe.ascent : base + m.linea;
    const double medio = base + x.y_bearing / 2;  // the middle of the small letters
    const double xm = x0 + m.relleno + columna * (m.anchoColumna + 2 * m.hueco);
    switch (e.muestra) {
      case Muestra::Marcador:
        DibujarMarcador(cr, xm + m.muestra / 2, medio, m.u, t.funda, EstiloDe(e.tipo).color);
        break;
      case Muestra::Linea:
        cairo_move_to(cr, xm, medio);
        cairo_line_to(cr, xm + m.muestra, medio);
        if (e.trayectoria >= 0) {
          TrazarTrayectoria(cr, e.trayectoria, 1.5 * m.u, t.funda);
        } else {
          TrazarConEstilo(cr, e.tipo, 1.5 * m.u, t.funda);
        }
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
  }
}

}  // namespace velindor::dibujo
