#include "render/disposicion.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "render/ejes.h"
#include "render/leyenda.h"
#include "render/plan_figura.h"
#include "render/primitivas.h"

namespace velindor::dibujo {

namespace {

// The type's size in pixels when the picture prints at 96 dpi per escala.
constexpr double kPuntosPorPulgadaPapel = 72.0;

}  // namespace

double TopeTexto(const Lamina& l) { return l.anchoPx / 24.0; }

double AnchoLeyendaFuera(const Lamina&, const Disposicion& d) {
  return d.anchoPagina - 2 * (6.0 * d.textoPx / 11.0);
}

// Lays the page out: the type's size for the printed width, the margins the
// axes, title and legend need.
void Disponer(Lamina& l) {
  const Presentacion& p = l.presentacion;
  Disposicion& d = l.disposicion;
  const double pixelesPorPulgada = static_cast<double>(kPuntosPorPulgada) * l.escala;
  d.textoPx = std::min(p.puntosTexto * pixelesPorPulgada / kPuntosPorPulgadaPapel, TopeTexto(l));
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
    d.mapaX = std::ceil(izquierda);
    d.mapaY = std::ceil(arriba);
    d.anchoPagina = static_cast<int>(d.mapaX + l.anchoPx + std::ceil(derecha));
    if (p.Texto()) {
      const std::vector<EntradaLeyenda> entradas = Planear(l).leyenda;
      const MedidasLeyenda m = MedirLeyenda(cr, entradas, d.textoPx);
      d.leyendaFuera = m.alto > 0.45 * l.altoPx || m.ancho > 0.6 * l.anchoPx;
      if (d.leyendaFuera) {
        // Below the map, from the page's left edge, fitted into the page's
        // width and at most half the map's height: the page's size never
        // follows from the key.
        // Half the rest of the page: a third of the whole.
        d.altoLeyendaMax =
            0.5 * (d.mapaY + l.altoPx + std::ceil(abajo) + (p.Margenes() ? 0 : m.margen));
        const LeyendaDispuesta ld =
            AjustarLeyenda(cr, entradas, d.textoPx, AnchoLeyendaFuera(l, d), d.altoLeyendaMax);
        abajo += ld.medidas.alto + m.margen;
        if (!p.Margenes()) abajo += m.margen;
        PrepararTipo(cr, d.textoPx);
      }
    }
    d.altoPagina = static_cast<int>(d.mapaY + l.altoPx + std::ceil(abajo));
    if (!p.anchoCm) break;
    d.puntosPorPixel = anchoPuntos / d.anchoPagina;
    const double textoPx = std::min(p.puntosTexto / d.puntosPorPixel, TopeTexto(l));
    if (std::fabs(textoPx - d.textoPx) < 1e-3 * d.textoPx) break;
    d.textoPx = textoPx;
  }
  cairo_destroy(cr);
  cairo_surface_destroy(borrador);
}

}  // namespace velindor::dibujo
