#include "render/plan_figura.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "render/ejes.h"
#include "render/trayectorias.h"

namespace velindor::dibujo {

namespace {

// The part of the segment a-b inside the box [x0, x1] x [y0, y1], if any
// (Liang and Barsky's clipping): the line keeps its direction however far
// outside its ends lie.
bool RecortarSegmento(std::array<double, 2>& a, std::array<double, 2>& b, double x0, double x1,
                      double y0, double y1) {
  const double dx = b[0] - a[0];
  const double dy = b[1] - a[1];
  double t0 = 0;
  double t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a[0] - x0, x1 - a[0], a[1] - y0, y1 - a[1]};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  const std::array<double, 2> inicio{a[0] + t0 * dx, a[1] + t0 * dy};
  const std::array<double, 2> fin{a[0] + t1 * dx, a[1] + t1 * dy};
  a = inicio;
  b = fin;
  return true;
}

// Curves in metres as polylines in pixels, clipped to the picture and a
// margin round it so that every coordinate stays within the range the
// drawing library can take; none when no point of them comes near the
// picture. Each point is placed relative to the view's centre, so that a
// deep view keeps its precision.
std::optional<Trazo> TrazoCurvas(const Lamina& l, const std::vector<Curva>& curvas,
                                 TipoSuperposicion tipo, double margen) {
  const MarcoPixeles& m = l.marco;
  const double ppm = std::fabs(m.pixelesPorMetro);
  const double borde = margen + 2;
  const double x0 = -borde;
  const double x1 = l.anchoPx + borde;
  const double y0 = -borde;
  const double y1 = l.altoPx + borde;
  Trazo t{Forma::Curva, tipo, {}};
  for (const Curva& c : curvas) {
    std::vector<std::array<double, 2>> px;
    bool hayAnterior = false;
    std::array<double, 2> anterior{};
    for (const PuntoPlano& p : c) {
      const std::array<double, 2> actual{m.X(p.x), m.centroY - p.y * ppm};
      if (!std::isfinite(actual[0]) || !std::isfinite(actual[1])) {
        hayAnterior = false;
        continue;
      }
      if (hayAnterior) {
        std::array<double, 2> a = anterior;
        std::array<double, 2> b = actual;
        if (RecortarSegmento(a, b, x0, x1, y0, y1)) {
          if (!px.empty() && (px.back()[0] != a[0] || px.back()[1] != a[1])) {
            if (px.size() > 1) t.curvas.push_back(std::move(px));
            px.clear();
          }
          if (px.empty()) px.push_back(a);
          px.push_back(b);
        }
      }
      anterior = actual;
      hayAnterior = true;
    }
    if (px.size() > 1) t.curvas.push_back(std::move(px));
  }
  if (t.curvas.empty()) return std::nullopt;
  return t;
}

}  // namespace

double EscalaTrazos(const Lamina& l) {
  const Presentacion& p = l.presentacion;
  // The type's pixels against those of its size in points at 96 dpi.
  const double tipo = p.puntosTexto * kPuntosPorPulgada / 72.0;
  const double f = l.disposicion.textoPx / tipo;
  if (!(std::isfinite(f) && f > 0)) return l.escala;
  // Without a printed width the type is at escala's size unless held down.
  if (!p.anchoCm && f >= l.escala * (1 - 1e-9)) return l.escala;
  return f;
}

double Grosor(const Lamina& l) { return 1.5 * EscalaTrazos(l); }

bool ArcoEnImagen(double cruce, double hacia, double radio, double cy, double ancho, double alto,
                  double margen) {
  if (!std::isfinite(cruce) || !std::isfinite(cy) || !(radio > 0)) return false;
  // The picture's rows, as heights above or below the axis.
  const double desde = -cy - margen;
  const double hasta = alto - cy + margen;
  const double dyMin = desde <= 0 && hasta >= 0 ? 0 : std::min(std::fabs(desde), std::fabs(hasta));
  if (!(dyMin <= radio)) return false;
  const double dyMax = std::min(std::max(std::fabs(desde), std::fabs(hasta)), radio);
  // The arc moves from the crossing towards the centre by
  // dy^2 / (r + sqrt(r^2 - dy^2)), growing with |dy|.
  auto combado = [&](double dy) {
    return dy * dy / (radio + std::sqrt((radio - dy) * (radio + dy)));
  };
  const double a = cruce + hacia * combado(dyMin);
  const double b = cruce + hacia * combado(dyMax);
  return std::max(a, b) >= -margen && std::min(a, b) <= ancho + margen;
}

// Whether some of a circle's outline, `margen` wide on each side, falls on
// the picture, wherever its centre is.
bool CirculoEnImagen(const CirculoPx& c, double ancho, double alto, double margen) {
  if (!(c.radio >= 0)) return false;
  if (c.radio <= kRadioArco) {
    if (!std::isfinite(c.cx) || !std::isfinite(c.cy)) return false;
    const double cerca =
        std::hypot(c.cx - std::clamp(c.cx, 0.0, ancho), c.cy - std::clamp(c.cy, 0.0, alto));
    const double lejos = std::hypot(std::max(std::fabs(c.cx), std::fabs(c.cx - ancho)),
                                    std::max(std::fabs(c.cy), std::fabs(c.cy - alto)));
    return cerca <= c.radio + margen && lejos >= c.radio - margen;
  }
  return ArcoEnImagen(c.izquierda, 1, c.radio, c.cy, ancho, alto, margen) ||
         ArcoEnImagen(c.derecha, -1, c.radio, c.cy, ancho, alto, margen);
}

bool XEnImagen(double x, double ancho, double margen) {
  return x >= -margen && x <= ancho + margen;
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
  const double margen = Grosor(l);
  const double margenMarcador = 6.0 * EscalaTrazos(l);
  const DatosCuerpos& d = l.datos;
  const std::string fuera(SufijoVisibilidad(Visibilidad::FueraDeLaImagen));
  const UnidadEje unidad = UnidadDeLaFigura(l);

  // The key: what each region's colour means, in the colour the map paints
  // it (the theme's for the two bodies' regions, the criterion's own for
  // the others).
  const std::vector<std::string> regiones =
      TextosRegiones(*l.criterio, l.presentacion.nombres, l.datos);
  // A region with no sample or pixel in the picture has no line: one line
  // says how many are left out.
  int sinPixeles = 0;
  for (std::size_t k = 0; k < regiones.size() && k < l.criterio->colores.size(); ++k) {
    if (k < l.porRegion.size() && l.porRegion[k] == 0) {
      ++sinPixeles;
      continue;
    }
    Color color = l.criterio->colores[k];
    RecolorearTema(&color, 1, l.presentacion.tema);
    plan.leyenda.push_back({Muestra::Region, regiones[k], TipoSuperposicion::Frontera, color});
  }
  if (sinPixeles > 0) {
    plan.leyenda.push_back({Muestra::Ninguna, "Sin píxeles en la imagen: " + std::to_string(sinPixeles) +
                                                  (sinPixeles == 1 ? " región" : " regiones")});
  }
  std::vector<EntradaLeyenda> figuras;

  auto esfera = [&](const char* nombre, const std::optional<double>& radio,
                    TipoSuperposicion tipo, bool sinValidez) {
    std::string texto = std::string(nombre) + ": ";
    if (sinValidez) {
      figuras.push_back({Muestra::Ninguna, texto + "no se dibuja, " + std::string(kNotaEsferas), tipo});
      return;
    }
    if (!radio) {
      figuras.push_back({Muestra::Ninguna, texto + "no definida", tipo});
      return;
    }
    texto += "r = " + TextoEnUnidad(std::fabs(*radio), unidad);
    const Visibilidad v = VisibilidadEsfera(*radio, d.RadioMenor, ppm);
    if (v != Visibilidad::Dibujada) {
      figuras.push_back({Muestra::Ninguna, texto + std::string(SufijoVisibilidad(v)), tipo});
      return;
    }
    CirculoPx c;
    c.cy = m.centroY;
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
      c.cy = m.centroY;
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
  const bool sinValidez = l.figuras.esferasSinValidez;
  if (l.cuales.orbita) esfera("Órbita", l.cuales.orbita, TipoSuperposicion::Orbita, false);
  if (l.cuales.laplace) {
    esfera("Esfera de Laplace", l.figuras.radioLaplace, TipoSuperposicion::Laplace, sinValidez);
  }
  if (l.cuales.hill) esfera("Esfera de Hill", l.figuras.radioHill, TipoSuperposicion::Hill, sinValidez);

  if (l.cuales.neutro) {
    std::string texto = "Punto neutro: ";
    const std::optional<double>& pn = l.figuras.puntoNeutro;
    if (!pn) {
      figuras.push_back({Muestra::Ninguna, texto + "no hay", TipoSuperposicion::Neutro});
    } else {
      texto += "x = " + TextoEnUnidad(*pn, unidad);
      const double x = m.X(*pn);
      if (PuntoDentroDeUnCuerpo(*pn, d.DistanciaCuerpos, d.RadioMayor, d.RadioMenor)) {
        figuras.push_back({Muestra::Ninguna,
                           texto + std::string(SufijoVisibilidad(Visibilidad::DentroDelCuerpo)),
                           TipoSuperposicion::Neutro});
      } else if (XEnImagen(x, ancho, margenMarcador) && XEnImagen(m.centroY, alto, margenMarcador)) {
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

  if (l.cuales.jacobi) {
    const std::string texto = "Velocidad nula (C = " + TextoNumero(l.cJacobi) + ")";
    if (l.curvasJacobi.empty()) {
      figuras.push_back({Muestra::Ninguna, texto + ": no hay", TipoSuperposicion::Jacobi});
    } else if (std::optional<Trazo> t =
                   TrazoCurvas(l, l.curvasJacobi, TipoSuperposicion::Jacobi, margen)) {
      plan.trazos.push_back(std::move(*t));
      figuras.push_back({Muestra::Linea, texto, TipoSuperposicion::Jacobi});
    } else {
      figuras.push_back({Muestra::Ninguna, texto + fuera, TipoSuperposicion::Jacobi});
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
        const double y = m.centroY - p->y * ppm;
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
  const std::vector<EntradaLeyenda> trayectorias = LeyendaTrayectorias(l);
  plan.leyenda.insert(plan.leyenda.end(), trayectorias.begin(), trayectorias.end());
  if (l.cuales.frontera && l.criterio == &CriterioAceleracion()) {
    plan.leyenda.push_back({Muestra::Ninguna, TextoDefinicionG(l.presentacion.nombres)});
  }
  return plan;
}

}  // namespace velindor::dibujo
