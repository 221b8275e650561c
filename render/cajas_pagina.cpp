/*
 * Computes the page-pixel boxes that the labels, the scale bar and the key occupy on a figure's
 * page, and serialises them as one JSON line. CajasDeLaPagina always fills in the page size and
 * the map rectangle. When the presentation shows text, it also sets up a throwaway surface of the
 * output format, so the type metrics match that format. It then places the labels with Planear and
 * ColocarRotulos and shifts every map-relative box to page coordinates. CajasEnJson writes the
 * result.
 */
#include "render/cajas_pagina.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "render/disposicion.h"
#include "render/leyenda.h"
#include "render/plan_figura.h"
#include "render/primitivas.h"
#include "render/rotulos_mapa.h"

namespace velindor {

using namespace dibujo;

namespace {

// A write callback that drops every byte, so the PDF and SVG surfaces output nothing; it returns
// success so cairo records no stream error.
cairo_status_t Descartar(void*, const unsigned char*, unsigned int) { return CAIRO_STATUS_SUCCESS; }

Recuadro Mover(const Recuadro& r, double dx, double dy) {
  return {r.x0 + dx, r.y0 + dy, r.x1 + dx, r.y1 + dy};
}

}  // namespace

CajasPagina CajasDeLaPagina(const Lamina& l, FormatoSalida formato) {
  const Disposicion& d = l.disposicion;
  CajasPagina c;
  c.ancho = d.anchoPagina;
  c.alto = d.altoPagina;
  c.mapa = {d.mapaX, d.mapaY, d.mapaX + l.anchoPx, d.mapaY + l.altoPx};
  // Without text there are no labels, key or bar, so only the page and map are reported.
  if (!l.presentacion.Texto()) return c;
  // A surface of the format, scaled as the page is drawn on it, for its
  // type's metrics.
  cairo_surface_t* s = nullptr;
  switch (formato) {
    case FormatoSalida::Png:
      s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
      break;
    case FormatoSalida::Pdf:
      s = cairo_pdf_surface_create_for_stream(Descartar, nullptr, 100, 100);
      break;
    case FormatoSalida::Svg:
      s = cairo_svg_surface_create_for_stream(Descartar, nullptr, 100, 100);
      break;
  }
  cairo_t* cr = cairo_create(s);
  // Vector surfaces measure in points, so they are scaled to be drawn in page pixels like the PNG.
  if (formato != FormatoSalida::Png) cairo_scale(cr, d.puntosPorPixel, d.puntosPorPixel);

  const Plan plan = Planear(l);
  const RotulosFigura rf = ColocarRotulos(cr, l, plan);
  for (const RotuloFigura& r : rf.rotulos) {
    c.cajas.push_back({"rotulo", r.texto, Mover(r.donde.caja, d.mapaX, d.mapaY), r.donde.libre});
  }
  PrepararTipo(cr, d.textoPx);
  // The bar is measured in map coordinates (origin 0, height altoPx) and then moved by the map's
  // offset.
  if (const std::optional<Recuadro> barra = CajaBarraEscala(cr, l, 0, l.altoPx)) {
    c.cajas.push_back({"barra", "", Mover(*barra, d.mapaX, d.mapaY)});
  }
  const MedidasLeyenda m = MedirLeyenda(cr, plan.leyenda, d.textoPx);
  if (!plan.leyenda.empty()) {
    if (!d.leyendaFuera) {
      const double x0 = d.mapaX + m.margen, y0 = d.mapaY + m.margen;
      c.cajas.push_back({"leyenda", "", {x0, y0, x0 + m.ancho, y0 + m.alto}});
    } else {
      const LeyendaDispuesta ld =
          AjustarLeyenda(cr, plan.leyenda, d.textoPx, AnchoLeyendaFuera(l, d), d.altoLeyendaMax);
      // The outside key sits at the page's bottom-left: for example, with altoPagina 800, margen
      // 10 and alto 60, y0 is 730.
      const double y0 = d.altoPagina - m.margen - ld.medidas.alto;
      c.cajas.push_back(
          {"leyenda", "", {m.margen, y0, m.margen + ld.medidas.ancho, y0 + ld.medidas.alto}});
    }
  }
  // The context goes before the surface it draws on.
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return c;
}

std::string CajasEnJson(const CajasPagina& c, std::string_view salida) {
  auto Caja = [](const Recuadro& r) { return nlohmann::json::array({r.x0, r.y0, r.x1, r.y1}); };
  nlohmann::json cajas = nlohmann::json::array();
  for (const CajaPagina& k : c.cajas) {
    cajas.push_back({{"que", k.que}, {"texto", k.texto}, {"caja", Caja(k.caja)}, {"libre", k.libre}});
  }
  const nlohmann::json j = {{"salida", std::string(salida)},
                            {"pagina", {c.ancho, c.alto}},
                            {"mapa", Caja(c.mapa)},
                            {"cajas", cajas}};
  // The trailing newline keeps one figure per line when several are appended to a file.
  return j.dump() + "\n";
}

}  // namespace velindor
