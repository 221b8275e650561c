#include "render/trayectorias.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "analysis/estilo_trayectorias.h"
#include "movimiento/tramo_hermite.h"
#include "render/primitivas.h"
#include "scenario/numero_estricto.h"
#include "scenario/texto_citado.h"

namespace velindor {

namespace {

// A message of the motion unit inside one of ours: its first letter made
// small ("El inicio..." becomes "el inicio...").
std::string EnMinuscula(std::string texto) {
  if (!texto.empty() && texto[0] >= 'A' && texto[0] <= 'Z') texto[0] = static_cast<char>(texto[0] - 'A' + 'a');
  return texto;
}

// A time for the key, in the unit that suits it.
std::string TextoTiempo(double segundos) {
  constexpr double kDia = 86400;
  if (segundos < 120) return TextoNumero(segundos) + " s";
  if (segundos < 7200) return TextoNumero(segundos / 60) + " min";
  if (segundos < 2 * kDia) return TextoNumero(segundos / 3600) + " h";
  if (segundos < 730.5 * kDia) return TextoNumero(segundos / kDia) + " días";
  return TextoNumero(segundos / (365.25 * kDia)) + " años";
}

}  // namespace

EstadoPlano LeerInicioTrayectoria(std::string_view texto) {
  std::array<double, 4> v{};
  std::string_view resto = texto;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const std::size_t coma = resto.find(',');
    const bool ultimo = i + 1 == v.size();
    const std::optional<double> n = LeerNumeroEstricto(resto.substr(0, coma));
    if (!n || (coma == std::string_view::npos) != ultimo) {
      throw ArgumentoNoValido("--trayectoria: " + CitarArgumento(texto) +
                              " no es X,Y,VX,VY: cuatro números finitos separados por comas "
                              "(metros y m/s en el sistema que gira con los dos cuerpos)");
    }
    v[i] = *n;
    if (!ultimo) resto.remove_prefix(coma + 1);
  }
  return {v[0], v[1], v[2], v[3]};
}

void ComprobarTrayectorias(const OpcionesRender& op) {
  if (op.trayectorias.empty()) return;
  if (!PrepararModeloJacobi(op.datos)) {
    throw ArgumentoNoValido(
        "--trayectoria necesita las dos masas positivas y una distancia finita distinta de 0");
  }
  const ProblemaRestringido p(op.datos);
  for (std::size_t i = 0; i < op.trayectorias.size(); ++i) {
    try {
      IntegrarTrayectoria(p, op.trayectorias[i], 0);  // only the start is looked at
    } catch (const FalloMovimiento& f) {
      throw ArgumentoNoValido("--trayectoria " + CitarArgumento(op.textosTrayectorias[i]) + ": " +
                              EnMinuscula(f.what()));
    }
  }
  if (op.duracion && *op.duracion > kPeriodosMaximos * p.Periodo()) {
    throw ArgumentoNoValido("--duracion: " + CitarArgumento(op.textoDuracion) +
                            " son más de " + TextoNumero(kPeriodosMaximos) +
                            " periodos del par (" + TextoNumero(kPeriodosMaximos * p.Periodo()) +
                            " s)");
  }
}

std::vector<Trayectoria> IntegrarTrayectorias(const OpcionesRender& op) {
  std::vector<Trayectoria> r;
  if (op.trayectorias.empty()) return r;
  const ProblemaRestringido p(op.datos);
  const double duracion = op.duracion ? *op.duracion : p.Periodo();
  OpcionesTrayectoria o;
  o.porPaso = 1;  // the drawing goes back to the dense output itself
  for (const EstadoPlano& e : op.trayectorias) r.push_back(IntegrarTrayectoria(p, e, duracion, o));
  return r;
}

ConstanteJacobi JacobiElegida(const OpcionesRender& op, const std::vector<Trayectoria>& t) {
  if (op.jacobiDada || t.empty()) return op.parametros.jacobi;
  return ConstanteJacobi{0, t.front().jacobi};
}

namespace dibujo {

std::vector<EntradaLeyenda> LeyendaTrayectorias(const Lamina& l) {
  std::vector<EntradaLeyenda> r;
  const std::vector<Trayectoria>& ts = l.presentacion.trayectorias;
  for (std::size_t k = 0; k < ts.size(); ++k) {
    const Trayectoria& t = ts[k];
    std::string texto = std::to_string(k + 1) + ": C = " + TextoNumero(t.jacobi) + "; ";
    switch (t.fin) {
      case FinTrayectoria::Duracion:
        texto += TextoTiempo(t.tFin);
        break;
      case FinTrayectoria::ChoqueMayor:
        texto += "choca con " + l.presentacion.nombres.mayor.conArticulo + " tras " + TextoTiempo(t.tFin);
        break;
      case FinTrayectoria::ChoqueMenor:
        texto += "choca con " + l.presentacion.nombres.menor.conArticulo + " tras " + TextoTiempo(t.tFin);
        break;
    }
    EntradaLeyenda e{Muestra::Linea, texto};
    e.trayectoria = static_cast<int>(k);
    r.push_back(e);
  }
  if (!ts.empty()) r.push_back({Muestra::Ninguna, "● inicio, ■ final, × choque"});
  return r;
}

void TrazarTrayectoria(cairo_t* cr, int k, double grosor, Color funda) {
  const EstiloTrayectoria& e = EstiloDeTrayectoria(k);
  TrazarConFunda(cr, e.color, e.guiones, grosor, funda);
}

void DibujarTrayectorias(cairo_t* cr, const Lamina& l) {
  const std::vector<Trayectoria>& ts = l.presentacion.trayectorias;
  if (ts.empty()) return;
  const ProblemaRestringido p(l.datos);
  const MarcoPixeles& m = l.marco;
  const double ppm = std::fabs(m.pixelesPorMetro);
  const double pixelesPorUnidad = std::fabs(p.Modelo().d) * ppm;
  const double segundos = p.Segundos();
  const ColoresTema& tema = ColoresDe(l.presentacion.tema);
  const double grosor = Grosor(l);
  constexpr double kTope = 1e6;
  auto Px = [&](const EstadoPlano& e) -> std::array<double, 2> {
    return {std::clamp(m.X(e.x), -kTope, kTope), std::clamp(m.centroY - e.y * ppm, -kTope, kTope)};
  };
  // Whether a stretch within `radio` pixels of `a` may cross the picture.
  auto Cerca = [&](const std::array<double, 2>& a, double radio) {
    return a[0] >= -radio && a[0] <= l.anchoPx + radio && a[1] >= -radio && a[1] <= l.altoPx + radio;
  };

  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  for (std::size_t k = 0; k < ts.size(); ++k) {
    const std::vector<MuestraPlano>& ms = ts[k].muestras;
    if (ms.size() < 2) continue;
    cairo_new_path(cr);
    std::array<double, 2> a = Px(ms[0].e);
    cairo_move_to(cr, a[0], a[1]);
    EstadoAdim sa = p.AAdim(ms[0].e);
    for (std::size_t i = 1; i < ms.size(); ++i) {
      const EstadoAdim sb = p.AAdim(ms[i].e);
      const std::array<double, 2> b = Px(ms[i].e);
      const double ta = ms[i - 1].t / segundos;
      const double tb = ms[i].t / segundos;
      // The step's length on the picture, from the speeds at its ends; a
      // point every two pixels of the output.
      const double largo = std::max(std::hypot(sa[2], sa[3]), std::hypot(sb[2], sb[3])) * (tb - ta) *
                           pixelesPorUnidad;
      const double largoCuerda = std::hypot(b[0] - a[0], b[1] - a[1]);
      const double alcance = std::max(largo, largoCuerda);
      int partes = 1;
      if (std::isfinite(alcance) && (Cerca(a, alcance + grosor) || Cerca(b, alcance + grosor))) {
        partes = static_cast<int>(std::clamp(std::ceil(alcance / 2), 1.0, 4096.0));
      }
      if (partes > 1 && tb > ta) {
        const TramoHermite tramo(p, ta, sa, tb, sb);
        for (int j = 1; j < partes; ++j) {
          const std::array<double, 2> q = Px(p.APlano(tramo.En(ta + (tb - ta) * j / partes)));
          cairo_line_to(cr, q[0], q[1]);
        }
      }
      cairo_line_to(cr, b[0], b[1]);
      a = b;
      sa = sb;
    }
    TrazarTrayectoria(cr, static_cast<int>(k), grosor, tema.funda);
  }

  // The marks over every line: a disk at the start, a square at the end, a
  // cross at a collision.
  const double u = EscalaTrazos(l);
  PrepararTipo(cr, l.disposicion.textoPx);
  for (std::size_t k = 0; k < ts.size(); ++k) {
    const Trayectoria& t = ts[k];
    const Color color = EstiloDeTrayectoria(static_cast<int>(k)).color;
    const std::array<double, 2> ini = Px(t.muestras.front().e);
    const std::array<double, 2> fin = Px(t.muestras.back().e);
    auto Marcar = [&] {
      FijarColor(cr, tema.funda);
      cairo_set_line_width(cr, 3.5 * u);
      cairo_stroke_preserve(cr);
      FijarColor(cr, color);
      cairo_set_line_width(cr, 1.5 * u);
      cairo_stroke(cr);
    };
    if (t.fin == FinTrayectoria::Duracion) {
      cairo_rectangle(cr, fin[0] - 3.5 * u, fin[1] - 3.5 * u, 7 * u, 7 * u);
      Marcar();
    } else {
      const double brazo = 4.5 * u;
      cairo_move_to(cr, fin[0] - brazo, fin[1] - brazo);
      cairo_line_to(cr, fin[0] + brazo, fin[1] + brazo);
      cairo_move_to(cr, fin[0] - brazo, fin[1] + brazo);
      cairo_line_to(cr, fin[0] + brazo, fin[1] - brazo);
      Marcar();
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, ini[0], ini[1], RadioInicio(l), 0, 2 * kPi);
    FijarColor(cr, tema.funda);
    cairo_set_line_width(cr, 2 * u);
    cairo_stroke_preserve(cr);
    FijarColor(cr, color);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

std::vector<std::array<double, 2>> IniciosTrayectorias(const Lamina& l) {
  const MarcoPixeles& m = l.marco;
  const double ppm = std::fabs(m.pixelesPorMetro);
  constexpr double kTope = 1e6;
  std::vector<std::array<double, 2>> inicios;
  for (const Trayectoria& t : l.presentacion.trayectorias) {
    const EstadoPlano& e = t.muestras.front().e;
    inicios.push_back(
        {std::clamp(m.X(e.x), -kTope, kTope), std::clamp(m.centroY - e.y * ppm, -kTope, kTope)});
  }
  return inicios;
}

double RadioInicio(const Lamina& l) { return 3.5 * EscalaTrazos(l); }

}  // namespace dibujo
}  // namespace velindor
