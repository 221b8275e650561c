#include "render/superposicion.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <new>
#include <string>

#include "render/colocacion.h"
#include "render/disposicion.h"
#include "render/ejes.h"
#include "render/escritura_archivo.h"
#include "render/leyenda.h"
#include "render/plan_figura.h"
#include "render/primitivas.h"
#include "render/rotulos_mapa.h"
#include "render/trayectorias.h"
#include "scenario/fallo.h"

namespace velindor {

using namespace dibujo;

Lamina LaminaDeLaFigura(const Figura& figura, const Presentacion& presentacion) {
  Lamina l;
  l.anchoPx = figura.superficie.AnchoPx();
  l.altoPx = figura.superficie.AltoPx();
  l.escala = std::max(1, presentacion.escala);
  l.marco = MarcoDeLaFigura(figura, l.escala);
  l.datos = figura.datos;
  l.figuras = figura.figuras;
  l.cuales = presentacion.cuales;
  l.criterio = figura.criterio;
  l.porRegion = figura.recuento.porRegion;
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
  if (l.cuales.jacobi) {
    // Both masses are positive, or the jacobi criterion's run or the
    // options' checks would have stopped.
    if (const std::optional<ModeloJacobi> m = PrepararModeloJacobi(figura.datos)) {
      ParametrosCriterio parametros;
      parametros.jacobi = presentacion.jacobi;
      l.cJacobi = presentacion.jacobi.En(*m);
      l.curvasJacobi = CriterioJacobi().Con(parametros).Preparar(figura.datos)->Frontera();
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
        TrazarConEstilo(cr, tr.tipo, Grosor(l), t.funda);
        break;
      case Forma::Vertical:
        cairo_move_to(cr, tr.x, 0);
        cairo_line_to(cr, tr.x, l.altoPx);
        TrazarConEstilo(cr, tr.tipo, Grosor(l), t.funda);
        break;
      case Forma::Marcador:
        DibujarMarcador(cr, tr.x, cy, EscalaTrazos(l), t.funda);
        break;
      case Forma::Curva:
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        for (const auto& curva : tr.curvas) {
          cairo_new_sub_path(cr);
          for (const auto& p : curva) cairo_line_to(cr, p[0], p[1]);
        }
        TrazarConEstilo(cr, tr.tipo, Grosor(l), t.funda);
        break;
      case Forma::Etiqueta:
        break;  // over everything else, below
    }
  }
  for (const Trazo& tr : plan.trazos) {
    if (tr.forma != Forma::Etiqueta) continue;
    DibujarMarcador(cr, tr.x, tr.y, EscalaTrazos(l), t.funda, EstiloDe(tr.tipo).color);
  }
  DibujarTrayectorias(cr, l);
  const RotulosFigura rotulos = ColocarRotulos(cr, l, plan);
  DibujarRotulos(cr, l, rotulos);
  PrepararTipo(cr, d.textoPx);
  DibujarBarraEscala(cr, l, 0, l.altoPx);
  cairo_restore(cr);
  cairo_restore(cr);

  PrepararTipo(cr, d.textoPx);
  const MedidasLeyenda m = MedirLeyenda(cr, plan.leyenda, d.textoPx);
  if (!d.leyendaFuera) {
    DibujarLeyenda(cr, plan.leyenda, d.mapaX + m.margen, d.mapaY + m.margen, m, l);
    return;
  }
  const LeyendaDispuesta ld =
      AjustarLeyenda(cr, plan.leyenda, d.textoPx, AnchoLeyendaFuera(l, d), d.altoLeyendaMax);
  DibujarLeyenda(cr, ld.entradas, m.margen, d.altoPagina - m.margen - ld.medidas.alto, ld.medidas,
                 l);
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

std::vector<std::uint32_t> MapaEnElTema(const Figura& figura, Tema tema) {
  const SuperficieRaster& s = figura.superficie;
  std::vector<std::uint32_t> pixeles(s.Pixeles(),
                                     s.Pixeles() + static_cast<std::size_t>(s.AnchoPx()) * s.AltoPx());
  RecolorearTema(pixeles.data(), pixeles.size(), tema);
  if (tema == Tema::Claro && figura.recuento.anillos) {
    std::vector<Color> regiones(figura.criterio->colores.begin(), figura.criterio->colores.end());
    RecolorearTema(regiones.data(), regiones.size(), tema);
    EngrosarPuntos(pixeles.data(), s.AnchoPx(), s.AltoPx(), s.LadoPunto(), regiones,
                   ColoresDe(tema).pagina);
  }
  return pixeles;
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
  std::vector<std::uint32_t> mapaPixeles = MapaEnElTema(figura, l.presentacion.tema);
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
