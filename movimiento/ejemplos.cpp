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

// vx where the path from (x0, 0, 0, vy) next crosses the axis, after half
// of `medioPeriodo` at least, by the dense output at fine even times.
double VxAlCruzar(const ProblemaRestringido& p, double x0, double vy, double medioPeriodo) {
  OpcionesTrayectoria o;
  o.porPaso = 1;
  o.uniformes = 4001;
  const TrayectoriaAdim t = IntegrarAdim(p, {x0, 0, 0, vy}, 1.5 * medioPeriodo, o);
  for (std::size_t i = 1; i < t.uniformes.size(); ++i) {
    const MuestraAdim& a = t.uniformes[i - 1];
    const MuestraAdim& b = t.uniformes[i];
    if (a.t < medioPeriodo / 2) continue;
    if ((a.s[1] < 0) != (b.s[1] < 0)) {
      const double f = a.s[1] / (a.s[1] - b.s[1]);
      return a.s[2] + (b.s[2] - a.s[2]) * f;
    }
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
  std::vector<EjemploTrayectoria> lista;
  // An example whose start lies inside or on a body (a body that fills its
  // L1 neck or reaches L4) is left out.
  auto Poner = [&](std::string_view nombre, const EstadoAdim& e, double duracion) {
    const bool dentro = (p.RadioMayor() > 0 && !(p.R1(e) > p.RadioMayor())) ||
                        (p.RadioMenor() > 0 && !(p.R2(e) > p.RadioMenor()));
    if (dentro || !std::isfinite(e[0]) || !std::isfinite(e[1])) return;
    lista.push_back({nombre, p.APlano(e), duracion * s});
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
  Poner("renacuajo", CercaDeL4(p, 0.25), 1.5 * libracion);
  {
    // 0.35 rad ahead of the minor body on the circle through it.
    const double radio = m.unoMenosMu;
    Poner("herradura", {radio * std::cos(0.35), radio * std::sin(0.35), 0, 0},
          std::min(3 * libracion, 300 * periodo));
  }

  // The linear Lyapunov orbit about L1: x = -A cos(l t), y = k A sin(l t).
  Intentar([&] {
    const double xi2 = m.xiL1;
    const double xi1 = 1 + xi2;
    const double c2 = mu / std::fabs(xi2 * xi2 * xi2) + m.unoMenosMu / std::fabs(xi1 * xi1 * xi1);
    const double l = std::sqrt((2 - c2 + std::sqrt(9 * c2 * c2 - 8 * c2)) / 2);
    const double k = (l * l + 1 + 2 * c2) / (2 * l);
    const double amplitud = 0.1 * std::min(std::fabs(xi2), std::fabs(xi1));
    const double x0 = 1 - mu + xi2 - amplitud;
    const double medio = kPi / l;
    // The secant on vy until the orbit crosses the axis at right angles.
    double va = k * amplitud * l;
    double vb = va * 1.001;
    double fa = VxAlCruzar(p, x0, va, medio);
    for (int i = 0; i < 12 && std::isfinite(fa); ++i) {
      const double fb = VxAlCruzar(p, x0, vb, medio);
      if (!std::isfinite(fb) || fb == fa) break;
      const double vc = vb - fb * (vb - va) / (fb - fa);
      va = vb;
      fa = fb;
      vb = vc;
      if (std::fabs(fb) < 1e-12) break;
    }
    Poner("lyapunov-l1", {x0, 0, 0, va}, 4 * medio);
  });

  // Retrograde about the minor body, clockwise at half the Hill radius
  // (three times the body's radius if that is larger).
  {
    const double hill = std::cbrt(mu / 3);
    const double r = std::max(hill / 2, 3 * p.RadioMenor());
    Poner("retrograda", {1 - mu + r, 0, 0, -std::sqrt(mu / r) - r}, periodo);
  }

  // Through the L1 neck at C halfway between C(L1) and C(L2): along the
  // axis at L1 towards the minor body (the capture) or away from it (the
  // escape), started a quarter period earlier.
  {
    const double c1 = m.cLagrange[0];
    const double c2 = m.cLagrange[1];
    const double v = std::sqrt(std::max((c1 - c2) / 2, 0.0));
    const double xL1 = 1 - mu + m.xiL1;
    const double cuarto = periodo / 4;
    Intentar([&] { Poner("captura-l1", Antes(p, {xL1, 0, v, 0}, cuarto), cuarto + periodo); });
    Intentar([&] { Poner("escape-l1", Antes(p, {xL1, 0, -v, 0}, cuarto), cuarto + periodo); });
  }

  if (par == "sol-jupiter") Poner("troyano", CercaDeL4(p, 0.1), 2 * libracion);
  return lista;
}

}  // namespace velindor
