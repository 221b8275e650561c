#include "movimiento/ejemplos.h"

#include <algorithm>
#include <cmath>

#include "movimiento/trayectoria.h"

namespace velindor {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The state mirrored across the axis with its velocity reversed: the same
// path run backwards in time.
EstadoAdim Espejo(const EstadoAdim& s) { return {s[0], -s[1], -s[2], s[3]}; }

// At rest at `angulo` radians from L4 along the circle about the barycentre
// through it.
EstadoAdim CercaDeL4(const ProblemaRestringido& p, double angulo) {
  const double x = 0.5 - p.Mu();
  const double y = std::sqrt(3.0) / 2;
  const double radio = std::sqrt(x * x + y * y);
  const double a = std::atan2(y, x) + angulo;
  return {radio * std::cos(a), radio * std::sin(a), 0, 0};
}

// Where the path from `s` starts, if it reaches `s` after `tiempo` units.
EstadoAdim Antes(const ProblemaRestringido& p, const EstadoAdim& s, double tiempo) {
  const TrayectoriaAdim t = IntegrarAdim(p, Espejo(s), tiempo, {1, 0});
  return Espejo(t.muestras.back().s);
}

// Which way the path from (x0, 0, 0, vy) first strays farther than `radio`
// along X from L1 within `horizonte`: -1 towards the major body, 1 towards
// the minor one, 0 if it does not (or ends on a body first).
int LadoDeSalida(const ProblemaRestringido& p, double x0, double vy, double xL1, double radio,
                 double horizonte) {
  // A stretch at a time, so that a path that has strayed is not followed on.
  EstadoAdim s{x0, 0, 0, vy};
  const int tramos = 20;
  for (int i = 0; i < tramos; ++i) {
    const TrayectoriaAdim t = IntegrarAdim(p, s, horizonte / tramos, {4, 0});
    for (const MuestraAdim& m : t.densos) {
      if (m.s[0] < xL1 - radio) return -1;
      if (m.s[0] > xL1 + radio) return 1;
    }
    if (t.fin != FinTrayectoria::Duracion) return 0;
    s = t.muestras.back().s;
  }
  return 0;
}

// What a path does, from its dense output, for telling whether an example
// does what its name says.
struct Recorrido {
  bool llega = false;  // it reaches its duration: no collision
  // The angle about the barycentre from the minor body's direction,
  // followed continuously from the start's, taken in [0, 2 pi): its least
  // and greatest.
  double anguloMin = INFINITY;
  double anguloMax = -INFINITY;
  double r2Min = INFINITY;  // the least and greatest distance from the minor body
  double r2Max = 0;
  double xMin = INFINITY;  // the least and greatest X
  double xMax = -INFINITY;
  double lejosDeL1 = 0;  // the greatest distance from L1
  bool retrogrado = true;  // turning clockwise about the minor body throughout
};

Recorrido Recorrer(const ProblemaRestringido& p, const TrayectoriaAdim& t) {
  Recorrido r;
  r.llega = t.fin == FinTrayectoria::Duracion;
  const double xMenor = p.Modelo().unoMenosMu;
  const double xL1 = xMenor + p.Modelo().xiL1;
  double anterior = NAN;
  double angulo = 0;
  for (const MuestraAdim& m : t.densos) {
    const EstadoAdim& s = m.s;
    double a = std::atan2(s[1], s[0]);
    if (std::isnan(anterior)) {
      angulo = a < 0 ? a + 2 * kPi : a;
    } else {
      double salto = a - anterior;
      if (salto > kPi) salto -= 2 * kPi;
      if (salto < -kPi) salto += 2 * kPi;
      angulo += salto;
    }
    anterior = a;
    r.anguloMin = std::min(r.anguloMin, angulo);
    r.anguloMax = std::max(r.anguloMax, angulo);
    r.r2Min = std::min(r.r2Min, p.R2(s));
    r.r2Max = std::max(r.r2Max, p.R2(s));
    r.xMin = std::min(r.xMin, s[0]);
    r.xMax = std::max(r.xMax, s[0]);
    r.lejosDeL1 = std::max(r.lejosDeL1, std::hypot(s[0] - xL1, s[1]));
    if ((s[0] - xMenor) * s[3] - s[1] * s[2] >= 0) r.retrogrado = false;
  }
  return r;
}

// The minor body's Hill radius in units of d.
double RadioHill(const ProblemaRestringido& p) { return std::cbrt(p.Mu() / (3 * p.Modelo().unoMenosMu)); }

// A tadpole about L4: it never reaches the axis (it passes neither the
// minor body nor L3) and stays out of the minor body's Hill sphere.
bool EsRenacuajo(const ProblemaRestringido& p, const Recorrido& r) {
  return r.llega && r.anguloMin > 0 && r.anguloMax < kPi && r.r2Min > RadioHill(p);
}

// A horseshoe: from ahead of the minor body round L4, L3 and L5 to behind
// it, never passing it and staying out of its Hill sphere.
bool EsHerradura(const ProblemaRestringido& p, const Recorrido& r) {
  return r.llega && r.anguloMin > 0 && r.anguloMin < kPi / 3 && r.anguloMax < 2 * kPi &&
         r.anguloMax > 5 * kPi / 3 && r.r2Min > RadioHill(p);
}

// The time the path from `s` takes to cross the axis on L3's side (X < 0,
// Y turning negative), followed a stretch at a time up to `hasta`; NaN if
// it does not by then or ends on a body first.
double TiempoHastaL3(const ProblemaRestringido& p, EstadoAdim s, double hasta) {
  const double tramo = 20 * 2 * kPi;
  for (double t0 = 0; t0 < hasta; t0 += tramo) {
    const TrayectoriaAdim t = IntegrarAdim(p, s, std::min(tramo, hasta - t0), {1, 0});
    for (std::size_t i = 1; i < t.muestras.size(); ++i) {
      const EstadoAdim& a = t.muestras[i - 1].s;
      const EstadoAdim& b = t.muestras[i].s;
      if (a[0] < 0 && b[0] < 0 && a[1] >= 0 && b[1] < 0) {
        const double f = a[1] / (a[1] - b[1]);
        return t0 + t.muestras[i - 1].t + (t.muestras[i].t - t.muestras[i - 1].t) * f;
      }
    }
    if (t.fin != FinTrayectoria::Duracion) return NAN;
    s = t.muestras.back().s;
  }
  return NAN;
}

}  // namespace

std::vector<EjemploTrayectoria> EjemplosTrayectoria(const DatosCuerpos& datos,
                                                    std::string_view par) {
  const ProblemaRestringido p(datos);
  const ModeloJacobi& m = p.Modelo();
  const double mu = p.Mu();
  const double periodo = 2 * kPi;
  const double s = p.Segundos();
  const double hill = RadioHill(p);
  std::vector<EjemploTrayectoria> lista;
  // An example is offered only when its path, over the duration shown,
  // does what its name says; one whose start lies inside or on a body (a
  // body that fills its L1 neck or reaches L4) is left out too.
  auto Poner = [&](std::string_view nombre, const EstadoAdim& e, double duracion, auto&& cumple) {
    if (!std::isfinite(e[0]) || !std::isfinite(e[1]) || !std::isfinite(duracion)) return false;
    try {
      const TrayectoriaAdim t = IntegrarAdim(p, e, duracion, {4, 0});
      if (!cumple(Recorrer(p, t))) return false;
    } catch (const FalloMovimiento&) {
      return false;
    }
    lista.push_back({nombre, p.APlano(e), duracion * s});
    return true;
  };
  // The examples found by integrating from a point near a body: left out
  // when that point lies inside it.
  auto Intentar = [&](auto&& calcular) {
    try {
      calcular();
    } catch (const FalloMovimiento&) {
    }
  };

  // About L4 a particle librates with a period near 2 pi / sqrt(27 mu / 4)
  // (the smaller of the two periods of the linearised motion's slower
  // one); one and a half of them, within 2 to 200 periods of the pair.
  const double ligera = std::min(mu, m.unoMenosMu);
  const double libracion =
      std::clamp(2 * kPi / std::sqrt(27 * ligera / 4), 2 * periodo, 200 * periodo);
  const auto renacuajo = [&](const Recorrido& r) { return EsRenacuajo(p, r); };
  Poner("renacuajo", CercaDeL4(p, 0.25), 1.5 * libracion, renacuajo);

  // A horseshoe: at rest ahead of the minor body on the circle through it,
  // inside the angle (some 24 degrees for a small mass ratio) below which
  // the path turns back before reaching it, and shown to the far end: twice
  // the time it takes to reach L3's side of the axis, at most a thousand
  // periods. Where the mass ratio is too large (Earth and Moon) the path
  // enters the minor body's Hill sphere or passes it, and where it is so
  // small that the far end lies beyond a thousand periods, none is offered.
  for (const double angulo : {0.35, 0.25, 0.15}) {
    const double radio = m.unoMenosMu;
    const EstadoAdim e{radio * std::cos(angulo), radio * std::sin(angulo), 0, 0};
    if (std::hypot(e[0] - m.unoMenosMu, e[1]) < 2 * hill) break;
    const double tL3 = TiempoHastaL3(p, e, 500 * periodo);
    if (std::isfinite(tL3) &&
        Poner("herradura", e, 2 * tL3, [&](const Recorrido& r) { return EsHerradura(p, r); })) {
      break;
    }
  }

  // The planar Lyapunov orbit about L1 of the linear one's amplitude,
  // x = -A cos(l t), y = k A sin(l t): over two of its turns it stays
  // nearer L1 than half L1's distance from the minor body.
  Intentar([&] {
    const double xi2 = m.xiL1;
    const double xi1 = 1 + xi2;
    const double c2 = mu / std::fabs(xi2 * xi2 * xi2) + m.unoMenosMu / std::fabs(xi1 * xi1 * xi1);
    const double l = std::sqrt((2 - c2 + std::sqrt(9 * c2 * c2 - 8 * c2)) / 2);
    const double k = (l * l + 1 + 2 * c2) / (2 * l);
    const double amplitud = 0.1 * std::min(std::fabs(xi2), std::fabs(xi1));
    const double xL1 = 1 - mu + xi2;
    const double x0 = xL1 - amplitud;
    const double medio = kPi / l;
    // L1 is unstable: of the starting speeds about the linear orbit's, the
    // smaller ones send the path away from L1 on one side and the larger on
    // the other. Bisection between them down to the last bit leaves the one
    // that stays, the orbit itself, for some five of its turns.
    const double radio = std::fabs(xi2) / 2;
    const double horizonte = 10 * medio;
    double va = 0.5 * k * amplitud * l;
    double vb = 1.5 * k * amplitud * l;
    const int ladoA = LadoDeSalida(p, x0, va, xL1, radio, horizonte);
    const int ladoB = LadoDeSalida(p, x0, vb, xL1, radio, horizonte);
    if (ladoA == 0 || ladoB == 0 || ladoA == ladoB) return;
    for (int i = 0; i < 80; ++i) {
      const double vc = va + (vb - va) / 2;
      if (vc == va || vc == vb) break;
      const int lado = LadoDeSalida(p, x0, vc, xL1, radio, horizonte);
      if (lado == 0) {
        va = vc;
        break;
      }
      (lado == ladoA ? va : vb) = vc;
    }
    Poner("lyapunov-l1", {x0, 0, 0, va}, 4 * medio, [&](const Recorrido& r) {
      return r.llega && r.lejosDeL1 < std::fabs(xi2) / 2;
    });
  });

  // Retrograde about the minor body, clockwise at half the Hill radius
  // (three times the body's radius if that is larger): it keeps turning
  // clockwise inside the Hill sphere for a period.
  {
    const double r = std::max(hill / 2, 3 * p.RadioMenor());
    Poner("retrograda", {1 - mu + r, 0, 0, -std::sqrt(mu / r) - r}, periodo,
          [&](const Recorrido& c) { return c.llega && c.r2Max < hill && c.retrogrado; });
  }

  // Through the L1 neck at C halfway between C(L1) and C(L2): along the
  // axis at L1 towards the minor body (the capture) or away from it (the
  // escape), started a quarter period earlier. The capture starts in the
  // major body's realm and enters the minor body's; the escape starts in
  // the minor body's and leaves it; neither ends on a body.
  {
    const double c1 = m.cLagrange[0];
    const double c2 = m.cLagrange[1];
    const double v = std::sqrt(std::max((c1 - c2) / 2, 0.0));
    const double xL1 = 1 - mu + m.xiL1;
    const double xL2 = 1 - mu + m.xiL2;
    const double cuarto = periodo / 4;
    Intentar([&] {
      const EstadoAdim e = Antes(p, {xL1, 0, v, 0}, cuarto);
      Poner("captura-l1", e, cuarto + periodo, [&](const Recorrido& r) {
        return r.llega && e[0] < xL1 && r.xMax > xL1 && r.xMax < xL2;
      });
    });
    Intentar([&] {
      const EstadoAdim e = Antes(p, {xL1, 0, -v, 0}, cuarto);
      Poner("escape-l1", e, cuarto + periodo, [&](const Recorrido& r) {
        return r.llega && e[0] > xL1 && e[0] < xL2 && r.xMin < xL1;
      });
    });
  }

  if (par == "sol-jupiter") Poner("troyano", CercaDeL4(p, 0.1), 2 * libracion, renacuajo);
  return lista;
}

}  // namespace velindor
