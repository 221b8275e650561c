#include "render/colocacion.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "render/leyenda.h"
#include "render/primitivas.h"
#include "render/rotulos_mapa.h"
#include "render/trayectorias.h"

namespace velindor::dibujo {

Ocupacion::Ocupacion(double ancho, double alto, double celda)
    : columnas_(std::max(1, static_cast<int>(std::ceil(ancho / celda)))),
      filas_(std::max(1, static_cast<int>(std::ceil(alto / celda)))),
      celda_(celda),
      celdas_(static_cast<std::size_t>(columnas_) * filas_, 0) {}

void Ocupacion::Punto(double x, double y, double grosor) {
  const double r = grosor / 2;
  if (!(x + r >= 0 && y + r >= 0 && x - r < columnas_ * celda_ && y - r < filas_ * celda_)) return;
  const int c0 = std::max(0, static_cast<int>(std::floor((x - r) / celda_)));
  const int c1 = std::min(columnas_ - 1, static_cast<int>(std::floor((x + r) / celda_)));
  const int f0 = std::max(0, static_cast<int>(std::floor((y - r) / celda_)));
  const int f1 = std::min(filas_ - 1, static_cast<int>(std::floor((y + r) / celda_)));
  for (int f = f0; f <= f1; ++f) {
    for (int c = c0; c <= c1; ++c) celdas_[static_cast<std::size_t>(f) * columnas_ + c] = 1;
  }
  sumas_.clear();
}

void Ocupacion::Segmento(double xa, double ya, double xb, double yb, double grosor) {
  // Only the part over the grid, at half-cell steps.
  const double ancho = columnas_ * celda_, alto = filas_ * celda_;
  double t0 = 0, t1 = 1;
  const double dx = xb - xa, dy = yb - ya;
  for (const auto& [p, q] : {std::pair{-dx, xa + grosor}, std::pair{dx, ancho + grosor - xa},
                             std::pair{-dy, ya + grosor}, std::pair{dy, alto + grosor - ya}}) {
    if (p == 0) {
      if (q < 0) return;
      continue;
    }
    const double t = q / p;
    if (p < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  if (!(t0 <= t1)) return;
  const double largo = std::hypot(dx, dy) * (t1 - t0);
  const int pasos = std::max(1, static_cast<int>(std::ceil(largo / (0.5 * celda_))));
  for (int i = 0; i <= pasos; ++i) {
    const double t = t0 + (t1 - t0) * i / pasos;
    Punto(xa + dx * t, ya + dy * t, grosor);
  }
}

void Ocupacion::Circulo(const CirculoPx& c, double cy, double grosor) {
  // Each row meets the circle at x = crossing +- dy^2 / (r + sqrt(r^2 - dy^2)),
  // precise for any radius; for a circle of moderate size each column too,
  // where it runs along the rows.
  if (!(c.radio >= 0)) return;
  const double paso = 0.5 * celda_;
  for (double y = 0; y <= filas_ * celda_; y += paso) {
    const double dy = y - cy;
    if (std::fabs(dy) > c.radio) continue;
    const double combado = dy * dy / (c.radio + std::sqrt((c.radio - dy) * (c.radio + dy)));
    Punto(c.izquierda + combado, y, grosor);
    Punto(c.derecha - combado, y, grosor);
  }
  if (c.radio > kRadioArco || !std::isfinite(c.cx)) return;
  for (double x = 0; x <= columnas_ * celda_; x += paso) {
    const double dx = x - c.cx;
    if (std::fabs(dx) > c.radio) continue;
    const double h = std::sqrt((c.radio - dx) * (c.radio + dx));
    Punto(x, cy - h, grosor);
    Punto(x, cy + h, grosor);
  }
}

void Ocupacion::Preparar() const {
  sumas_.assign(static_cast<std::size_t>(columnas_ + 1) * (filas_ + 1), 0);
  for (int f = 0; f < filas_; ++f) {
    long fila = 0;
    for (int c = 0; c < columnas_; ++c) {
      fila += celdas_[static_cast<std::size_t>(f) * columnas_ + c];
      sumas_[static_cast<std::size_t>(f + 1) * (columnas_ + 1) + c + 1] =
          sumas_[static_cast<std::size_t>(f) * (columnas_ + 1) + c + 1] + fila;
    }
  }
}

long Ocupacion::Cubre(const Recuadro& r) const {
  if (sumas_.empty()) Preparar();
  auto columna = [&](double x) {
    return std::clamp(static_cast<int>(std::floor(x / celda_)), 0, columnas_);
  };
  auto fila = [&](double y) { return std::clamp(static_cast<int>(std::floor(y / celda_)), 0, filas_); };
  const int c0 = columna(r.x0), c1 = columna(r.x1), f0 = fila(r.y0), f1 = fila(r.y1);
  auto s = [&](int f, int c) { return sumas_[static_cast<std::size_t>(f) * (columnas_ + 1) + c]; };
  return s(f1, c1) - s(f0, c1) - s(f1, c0) + s(f0, c0);
}

namespace {

// The places round a point, nearest first: (dx, dy) of the box's side
// from the point, -1 left or up, 0 centred, 1 right or down.
struct Lado {
  int dx, dy;
};
constexpr Lado kLadosPunto[] = {{1, -1}, {-1, -1}, {1, 1}, {-1, 1}, {1, 0}, {-1, 0}, {0, -1}, {0, 1}};
constexpr Lado kLadosCuerpo[] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}};

Recuadro Junto(const Rotulo& r, Lado lado, double distancia) {
  const double diagonal = lado.dx != 0 && lado.dy != 0 ? std::sqrt(0.5) : 1.0;
  const double s = distancia * diagonal;
  Recuadro c;
  c.x0 = lado.dx == 0 ? r.x - r.ancho / 2 : lado.dx > 0 ? r.x + s : r.x - s - r.ancho;
  c.y0 = lado.dy == 0 ? r.y - r.alto / 2 : lado.dy > 0 ? r.y + s : r.y - s - r.alto;
  c.x1 = c.x0 + r.ancho;
  c.y1 = c.y0 + r.alto;
  return c;
}

// Whether the segment from (xa, ya) to (xb, yb) passes through the box's inside.
bool Atraviesa(double xa, double ya, double xb, double yb, const Recuadro& r) {
  double t0 = 0, t1 = 1;
  const double dx = xb - xa, dy = yb - ya;
  for (const auto& [p, q] : {std::pair{-dx, xa - r.x0}, std::pair{dx, r.x1 - xa},
                             std::pair{-dy, ya - r.y0}, std::pair{dy, r.y1 - ya}}) {
    if (p == 0) {
      if (q <= 0) return false;
      continue;
    }
    const double t = q / p;
    if (p < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  return t0 < t1;
}

// A leader line from a point to its label's box: to the box's nearest point.
struct Segmento {
  double xa, ya, xb, yb;
};
Segmento GuiaHasta(double x, double y, const Recuadro& c) {
  return {x, y, std::clamp(x, c.x0, c.x1), std::clamp(y, c.y0, c.y1)};
}

double Solape(const Recuadro& a, const Recuadro& b) {
  const double w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
  const double h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

std::vector<Colocacion> Colocar(const std::vector<Rotulo>& rotulos, const Recuadro& lienzo,
                                std::vector<Recuadro> obstaculos, const Ocupacion& lineas) {
  // Each labelled point keeps its marker clear of the other labels.
  const std::size_t propios = obstaculos.size();
  for (const Rotulo& r : rotulos) {
    // A body's disk only near its centre: other labels may cover the rest.
    const double a = r.disco > 0 ? std::min(r.apartado, r.alto) : r.apartado;
    obstaculos.push_back({r.x - a, r.y - a, r.x + a, r.y + a});
  }
  std::vector<Colocacion> colocadas;
  std::vector<Segmento> guias;
  for (std::size_t i = 0; i < rotulos.size(); ++i) {
    const Rotulo& r = rotulos[i];
    // What a box covers of the obstacles and the labels placed before, a
    // leader line through any of them or a box across an earlier leader
    // counting as a pixel covered.
    auto estorbo = [&](const Recuadro& c, bool guia) {
      double area = 0;
      const Segmento g = GuiaHasta(r.x, r.y, c);
      for (std::size_t k = 0; k < obstaculos.size(); ++k) {
        if (k == propios + i) continue;
        area += Solape(c, obstaculos[k]);
        if (guia && Atraviesa(g.xa, g.ya, g.xb, g.yb, obstaculos[k])) area += 1;
      }
      for (const Colocacion& p : colocadas) {
        area += Solape(c, p.caja);
        if (guia && Atraviesa(g.xa, g.ya, g.xb, g.yb, p.caja)) area += 1;
      }
      for (const Segmento& s : guias) {
        if (Atraviesa(s.xa, s.ya, s.xb, s.yb, c)) area += 1;
      }
      return area;
    };
    std::vector<Recuadro> candidatos;
    std::vector<double> castigos;
    if (r.disco > 0 && std::hypot(r.ancho, r.alto) / 2 <= 0.9 * r.disco) {
      candidatos.push_back({r.x - r.ancho / 2, r.y - r.alto / 2, r.x + r.ancho / 2, r.y + r.alto / 2});
      castigos.push_back(0);
    }
    // Beside the point, then further out by steps of the label's height
    // with a leader line, each step costing as much as a short stretch of
    // line covered.
    const double pasos[] = {0, 0.75, 1.5, 2.5, 4, 6, 9};
    const auto& lados = r.cuerpo ? kLadosCuerpo : kLadosPunto;
    for (std::size_t p = 0; p < std::size(pasos); ++p) {
      for (std::size_t k = 0; k < std::size(kLadosPunto); ++k) {
        candidatos.push_back(Junto(r, lados[k], r.apartado + pasos[p] * r.alto));
        castigos.push_back((p == 0 ? 0.0 : 12.0 + 4.0 * p) + 0.01 * k);
      }
    }
    Colocacion mejor;
    double costeMejor = std::numeric_limits<double>::infinity();
    double estorboMejor = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < candidatos.size(); ++k) {
      Recuadro c = candidatos[k];
      bool cabe = c.Dentro(lienzo);
      if (!cabe) {
        // Slid inside the picture: still a place of its own where it stays
        // clear of its point (a name above a point near the edge, moved
        // along the edge), otherwise a candidate of the fallback only.
        const double dx = std::clamp(c.x0, lienzo.x0, std::max(lienzo.x0, lienzo.x1 - c.Ancho())) - c.x0;
        const double dy = std::clamp(c.y0, lienzo.y0, std::max(lienzo.y0, lienzo.y1 - c.Alto())) - c.y0;
        c = {c.x0 + dx, c.y0 + dy, c.x1 + dx, c.y1 + dy};
        const Recuadro junto{r.x - r.apartado, r.y - r.apartado, r.x + r.apartado, r.y + r.apartado};
        cabe = c.Dentro(lienzo) && !c.Corta(junto);
      }
      const double area = estorbo(c, castigos[k] >= 12) + (cabe ? 0 : 1e-9);
      const double coste = static_cast<double>(lineas.Cubre(c)) + castigos[k];
      if (area < estorboMejor || (area == estorboMejor && coste < costeMejor)) {
        estorboMejor = area;
        costeMejor = coste;
        mejor.caja = c;
        mejor.guia = castigos[k] >= 12;
        mejor.libre = area == 0;
      }
    }
    colocadas.push_back(mejor);
    if (mejor.guia) guias.push_back(GuiaHasta(r.x, r.y, mejor.caja));
  }
  return colocadas;
}

RotulosFigura ColocarRotulos(cairo_t* cr, const Lamina& l, const Plan& plan) {
  RotulosFigura rf;
  const Disposicion& d = l.disposicion;
  const double u = d.textoPx / 11.0;
  const MarcoPixeles& m = l.marco;
  const double ppm = std::fabs(m.pixelesPorMetro);
  const double cy = m.centroY;

  // What the labels keep clear of: the key over the map, the scale bar and
  // the markers that have no label of their own.
  PrepararTipo(cr, d.textoPx);
  if (!d.leyendaFuera) {
    const MedidasLeyenda ml = MedirLeyenda(cr, plan.leyenda, d.textoPx);
    if (!plan.leyenda.empty()) rf.fijos.push_back({ml.margen, ml.margen, ml.margen + ml.ancho, ml.margen + ml.alto});
  }
  if (const std::optional<Recuadro> barra = CajaBarraEscala(cr, l, 0, l.altoPx)) rf.fijos.push_back(*barra);
  std::vector<Recuadro> obstaculos = rf.fijos;
  const double radioMarcador = 5.5 * EscalaTrazos(l);
  for (const Trazo& t : plan.trazos) {
    if (t.forma == Forma::Marcador) {
      obstaculos.push_back({t.x - radioMarcador, cy - radioMarcador, t.x + radioMarcador, cy + radioMarcador});
    }
  }

  // The lines the labels should not hide, as drawn with their casing.
  const double celda = std::max(1, l.escala);
  Ocupacion lineas(l.anchoPx, l.altoPx, celda);
  const double grosor = 2 * Grosor(l);
  for (const Trazo& t : plan.trazos) {
    switch (t.forma) {
      case Forma::Circulo:
        lineas.Circulo(t.circulo, cy, grosor);
        break;
      case Forma::Vertical:
        lineas.Segmento(t.x, 0, t.x, l.altoPx, grosor);
        break;
      case Forma::Curva:
        for (const auto& curva : t.curvas) {
          for (std::size_t k = 1; k < curva.size(); ++k) {
            lineas.Segmento(curva[k - 1][0], curva[k - 1][1], curva[k][0], curva[k][1], grosor);
          }
        }
        break;
      case Forma::Marcador:
      case Forma::Etiqueta:
        break;
    }
  }

  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  std::vector<Rotulo> rotulos;
  // The bodies' names, in a box.
  struct Cuerpo {
    const NombreCuerpo& nombre;
    double x;
    double radioPx;
  };
  for (const Cuerpo& c :
       {Cuerpo{l.presentacion.nombres.mayor, m.X(0), std::fabs(l.datos.RadioMayor) * ppm},
        Cuerpo{l.presentacion.nombres.menor, m.X(l.datos.DistanciaCuerpos),
               std::fabs(l.datos.RadioMenor) * ppm}}) {
    if (!std::isfinite(c.x) || !std::isfinite(c.radioPx)) continue;
    if (!XEnImagen(c.x, l.anchoPx, 0)) continue;
    // A view may leave the axis, and the body with it, above or below.
    if (!(std::fabs(cy - std::clamp(cy, 0.0, static_cast<double>(l.altoPx))) <= c.radioPx)) continue;
    RotuloFigura rot;
    rot.clase = ClaseRotulo::Cuerpo;
    rot.texto = c.nombre.nombre;
    rot.x = c.x;
    rot.y = cy;
    rot.relleno = 2.5 * u;
    double radio = c.radioPx;
    if (CuerpoDiminuto(c.radioPx)) {
      rot.texto = TextoNoAEscala(c.nombre);
      rot.marcador = true;
      radio = 3.0 * u + 1.25 * u;
      obstaculos.push_back({c.x - radio, cy - radio, c.x + radio, cy + radio});
    }
    rot.apartado = radio + 3.0 * u;
    rotulos.push_back({rot.x, rot.y, rot.apartado, AnchoTexto(cr, rot.texto) + 2 * rot.relleno,
                       fe.ascent + fe.descent + 2 * rot.relleno, true, rot.marcador ? 0 : radio});
    rf.rotulos.push_back(std::move(rot));
  }
  // The points' names, in their colour with a casing round the letters.
  for (const Trazo& t : plan.trazos) {
    if (t.forma != Forma::Etiqueta) continue;
    RotuloFigura rot;
    rot.clase = ClaseRotulo::Lagrange;
    rot.texto = t.texto;
    rot.tipo = t.tipo;
    rot.x = t.x;
    rot.y = t.y;
    rot.apartado = radioMarcador + 1.0 * u;
    rot.relleno = 1.5 * u;
    cairo_text_extents_t te;
    cairo_text_extents(cr, t.texto.c_str(), &te);
    rotulos.push_back({t.x, t.y, rot.apartado, te.width + 2 * rot.relleno, te.height + 2 * rot.relleno,
                       false, 0});
    rf.rotulos.push_back(std::move(rot));
  }
  // The paths' numbers beside their starts, in their colour.
  const std::vector<std::array<double, 2>> inicios = IniciosTrayectorias(l);
  const double radioInicio = RadioInicio(l) + EscalaTrazos(l);  // the disk and its casing
  for (std::size_t k = 0; k < inicios.size(); ++k) {
    const double x = inicios[k][0], y = inicios[k][1];
    if (!(x >= 0 && x <= l.anchoPx && y >= 0 && y <= l.altoPx)) continue;
    RotuloFigura rot;
    rot.clase = ClaseRotulo::Trayectoria;
    rot.texto = std::to_string(k + 1);
    rot.trayectoria = static_cast<int>(k);
    rot.x = x;
    rot.y = y;
    rot.apartado = 1.42 * radioInicio + 1.0 * u;  // clear of its own disk's box too
    rot.relleno = 1.5 * u;
    cairo_text_extents_t te;
    cairo_text_extents(cr, rot.texto.c_str(), &te);
    rotulos.push_back({x, y, rot.apartado, te.width + 2 * rot.relleno, te.height + 2 * rot.relleno,
                       false, 0});
    rf.rotulos.push_back(std::move(rot));
  }
  for (const std::array<double, 2>& p : inicios) {
    obstaculos.push_back({p[0] - radioInicio, p[1] - radioInicio, p[0] + radioInicio, p[1] + radioInicio});
  }
  const std::vector<Colocacion> donde =
      Colocar(rotulos, {0, 0, static_cast<double>(l.anchoPx), static_cast<double>(l.altoPx)},
              obstaculos, lineas);
  for (std::size_t i = 0; i < donde.size(); ++i) rf.rotulos[i].donde = donde[i];
  return rf;
}

}  // namespace velindor::dibujo
