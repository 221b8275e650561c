#include "movimiento/trayectoria.h"

#include "movimiento/tramo_hermite.h"

#include <boost/numeric/odeint/stepper/bulirsch_stoer.hpp>
#include <boost/numeric/odeint/util/odeint_error.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace velindor {

namespace {

namespace odeint = boost::numeric::odeint;

// The stepper's error bound on each step's increment, relative and
// absolute: C keeps 12 digits over a hundred periods of the pair.
constexpr double kTolerancia = 3e-15;
// Points of each step where the path is checked against both bodies before
// the collision is bracketed and found by bisection.
constexpr int kComprobaciones = 8;
// Accepted steps after which a path that still has not reached its end is
// taken to be falling into a point mass.
constexpr long kPasosMaximos = 2000000;

bool Finito(const EstadoAdim& s) {
  return std::all_of(s.begin(), s.end(), [](double v) { return std::isfinite(v); });
}

// s + e = a + b exactly, s the double nearest a + b (Knuth's two-sum, which
// needs no ordering of |a| and |b|).
void DosSumas(double a, double b, double& s, double& e) {
  s = a + b;
  const double bb = s - a;
  e = (a - (s - bb)) + (b - bb);
}

// A state carried as the double nearest it plus what that rounding left
// out. The stepper integrates only the increment of each step, from 0,
// with the equations at alto + (bajo + increment): its own sums then round
// on the scale of one step's motion, not of the coordinates about the
// barycentre, and the increment is added to the state exactly. Over
// thousands of steps the rounding of the state no longer builds up (a
// hundred periods about both bodies drifted C by 2e-12 when the steps were
// added in plain doubles), and near a body the distance from it keeps its
// digits (ProblemaRestringido::Derivada).
struct EstadoCompensado {
  EstadoAdim alto{};
  EstadoAdim bajo{};
};

class Pasos {
 public:
  explicit Pasos(const ProblemaRestringido& p)
      : p_(p), bs_(kTolerancia, kTolerancia, 1.0, 1.0) {}

  // One step of h from (t, e): on success e and t move on and h becomes the
  // step the stepper suggests next; otherwise e and t stay and h is the
  // shorter step to try.
  bool Intentar(EstadoCompensado& e, double& t, double& h) {
    const EstadoCompensado& base = e;
    auto sistema = [&](const EstadoAdim& inc, EstadoAdim& ds, double) {
      EstadoAdim desvio;
      for (int i = 0; i < 4; ++i) desvio[i] = base.bajo[i] + inc[i];
      p_.Derivada(base.alto, desvio, ds);
    };
    EstadoAdim incremento{0, 0, 0, 0};
    if (bs_.try_step(sistema, incremento, t, h) != odeint::success) return false;
    for (int i = 0; i < 4; ++i) {
      double suma = 0;
      double error = 0;
      DosSumas(e.alto[i], incremento[i], suma, error);
      DosSumas(suma, e.bajo[i] + error, e.alto[i], e.bajo[i]);
    }
    return true;
  }

 private:
  const ProblemaRestringido& p_;
  odeint::bulirsch_stoer<EstadoAdim> bs_;
};

}  // namespace

const char* NombreFin(FinTrayectoria fin) {
  switch (fin) {
    case FinTrayectoria::Duracion:
      return "duracion";
    case FinTrayectoria::ChoqueMayor:
      return "choque-mayor";
    case FinTrayectoria::ChoqueMenor:
      return "choque-menor";
  }
  return "duracion";
}

TrayectoriaAdim IntegrarAdim(const ProblemaRestringido& p, const EstadoAdim& inicio,
                             double duracion, const OpcionesTrayectoria& opciones) {
  if (!Finito(inicio)) {
    throw FalloMovimiento("El inicio de la trayectoria no es un número finito",
                          "The path's start is not a finite number");
  }
  if (!std::isfinite(duracion) || duracion < 0) {
    throw FalloMovimiento(
        "La duración de la trayectoria no es un número finito mayor o igual que 0",
        "The path's duration is not a finite number of at least 0");
  }
  // Inside or on the surface: the collision radius of each body.
  auto Choque = [&](const EstadoAdim& s) -> int {
    if (p.RadioMayor() > 0 && p.R1(s) <= p.RadioMayor()) return 1;
    if (p.RadioMenor() > 0 && p.R2(s) <= p.RadioMenor()) return 2;
    return 0;
  };
  if (Choque(inicio) == 1 || p.R1(inicio) == 0) {
    throw FalloMovimiento("El inicio de la trayectoria está dentro del cuerpo mayor",
                          "The path starts inside the major body");
  }
  if (Choque(inicio) == 2 || p.R2(inicio) == 0) {
    throw FalloMovimiento("El inicio de la trayectoria está dentro del cuerpo menor",
                          "The path starts inside the minor body");
  }

  TrayectoriaAdim r;
  r.jacobi = p.Jacobi(inicio);
  const double escalaC = r.jacobi != 0 ? std::fabs(r.jacobi) : 1;
  auto Anotar = [&](double t, const EstadoAdim& s) {
    r.muestras.push_back({t, s});
    r.derivaJacobi = std::max(r.derivaJacobi, std::fabs(p.Jacobi(s) - r.jacobi) / escalaC);
  };
  Anotar(0, inicio);
  r.densos.push_back({0, inicio});
  const int porPaso = std::max(opciones.porPaso, 1);
  const int uniformes = std::max(opciones.uniformes, 0);
  int siguienteUniforme = 0;
  auto TiempoUniforme = [&](int k) {
    return uniformes < 2 ? 0.0 : k == uniformes - 1 ? duracion : duracion * k / (uniformes - 1);
  };
  if (uniformes > 0) {
    r.uniformes.push_back({0, inicio});
    siguienteUniforme = 1;
  }
  auto Fin = [&](FinTrayectoria fin, double t, const EstadoAdim& s) {
    r.fin = fin;
    r.tFin = t;
    if (t > r.muestras.back().t) Anotar(t, s);
    if (t > r.densos.back().t) r.densos.push_back({t, s});
    if (fin == FinTrayectoria::Duracion) {
      // The times left are the end's.
      while (siguienteUniforme < uniformes) {
        r.uniformes.push_back({TiempoUniforme(siguienteUniforme++), s});
      }
    } else if (uniformes > 0 && t > r.uniformes.back().t) {
      r.uniformes.push_back({t, s});
    }
    return r;
  };
  if (duracion == 0) return Fin(FinTrayectoria::Duracion, 0, inicio);

  Pasos pasos(p);
  // The body nearer a state, for a path that cannot be carried on.
  auto Cercano = [&](const EstadoAdim& s) {
    return p.R2(s) < p.R1(s) ? FinTrayectoria::ChoqueMenor : FinTrayectoria::ChoqueMayor;
  };
  // From (t, s) to exactly `hasta` with the stepper, false if it cannot.
  auto Avanzar = [&](double& t, EstadoCompensado& s, double hasta, double& dt) {
    int fallos = 0;
    while (t < hasta) {
      const bool ultimo = dt >= hasta - t;
      double h = ultimo ? hasta - t : dt;
      double tt = t;
      if (pasos.Intentar(s, tt, h)) {
        t = ultimo ? hasta : tt;
        dt = h;
        fallos = 0;
      } else if (++fallos > 500 || !(h > 0)) {
        return false;
      } else {
        dt = h;
      }
    }
    return true;
  };

  double t = 0;
  EstadoCompensado ec{inicio, {0, 0, 0, 0}};
  const EstadoAdim& s = ec.alto;
  double dt = std::min(duracion, 1e-3);
  for (long aceptados = 0;; ++aceptados) {
    // One accepted step, its end clipped to the duration.
    double t1 = t;
    EstadoCompensado ec1 = ec;
    int fallos = 0;
    for (;;) {
      const bool ultimo = dt >= duracion - t;
      double h = ultimo ? duracion - t : dt;
      double tt = t;
      EstadoCompensado prueba = ec;
      if (pasos.Intentar(prueba, tt, h)) {
        t1 = ultimo ? duracion : tt;
        ec1 = prueba;
        dt = h;
        break;
      }
      dt = h;
      if (++fallos > 500 || !(h > 0)) break;
    }
    const EstadoAdim& s1 = ec1.alto;
    if (!(t1 > t) || !Finito(s1) || aceptados >= kPasosMaximos) return Fin(Cercano(s), t, s);
    const TramoHermite tramo(p, t, s, t1, s1);

    // The first checked point inside a body, and the collision between it
    // and the previous one, by bisection on the dense output.
    double tChoque = -1;
    int cuerpo = 0;
    double antes = t;
    for (int k = 1; k <= kComprobaciones; ++k) {
      const double tk = k == kComprobaciones ? t1 : t + (t1 - t) * k / kComprobaciones;
      cuerpo = Choque(tramo.En(tk));
      if (cuerpo != 0) {
        double fuera = antes;
        double dentro = tk;
        for (int i = 0; i < 200; ++i) {
          const double medio = fuera + (dentro - fuera) / 2;
          if (medio == fuera || medio == dentro) break;
          if (Choque(tramo.En(medio)) != 0) {
            dentro = medio;
          } else {
            fuera = medio;
          }
        }
        tChoque = dentro;
        break;
      }
      antes = tk;
    }
    const double hasta = tChoque >= 0 ? tChoque : t1;
    for (int k = 1; k < porPaso; ++k) {
      const double tk = t + (t1 - t) * k / porPaso;
      if (tk >= hasta) break;
      r.densos.push_back({tk, tramo.En(tk)});
    }
    while (siguienteUniforme < uniformes && TiempoUniforme(siguienteUniforme) < hasta) {
      const double tu = TiempoUniforme(siguienteUniforme++);
      r.uniformes.push_back({tu, tramo.En(tu)});
    }
    if (tChoque >= 0) {
      // The state at the impact by the stepper itself, from the step's
      // start, and the time made exact by Newton's method on the distance
      // to the surface along that state's motion.
      const double centro = cuerpo == 1 ? -p.Mu() : p.Modelo().unoMenosMu;
      const double radio = cuerpo == 1 ? p.RadioMayor() : p.RadioMenor();
      EstadoAdim sc = tramo.En(tChoque);
      for (int i = 0; i < 3; ++i) {
        EstadoCompensado ee = ec;
        double te = t;
        double de = tChoque - t;
        if (!Avanzar(te, ee, tChoque, de)) break;
        const EstadoAdim& e = ee.alto;
        sc = e;
        const double dx = e[0] - centro;
        const double r = std::hypot(dx, e[1]);
        const double radial = (dx * e[2] + e[1] * e[3]) / r;
        const double correccion = (r - radio) / radial;
        if (!(radial < 0) || !std::isfinite(correccion) || std::fabs(correccion) > t1 - t) break;
        const double nuevo = std::clamp(tChoque - correccion, t, t1);
        if (nuevo == tChoque) break;
        tChoque = nuevo;
      }
      return Fin(cuerpo == 1 ? FinTrayectoria::ChoqueMayor : FinTrayectoria::ChoqueMenor,
                 tChoque, sc);
    }
    t = t1;
    ec = ec1;
    if (t >= duracion) return Fin(FinTrayectoria::Duracion, duracion, s);
    Anotar(t, s);
    r.densos.push_back({t, s});
  }
}

Trayectoria IntegrarTrayectoria(const ProblemaRestringido& p, const EstadoPlano& inicio,
                                double duracion, const OpcionesTrayectoria& opciones) {
  if (!std::isfinite(inicio.x) || !std::isfinite(inicio.y) || !std::isfinite(inicio.vx) ||
      !std::isfinite(inicio.vy)) {
    throw FalloMovimiento("El inicio de la trayectoria no es un número finito",
                          "The path's start is not a finite number");
  }
  if (!std::isfinite(duracion) || duracion < 0) {
    throw FalloMovimiento("La duración no es un número finito de segundos mayor o igual que 0",
                          "The duration is not a finite number of seconds of at least 0");
  }
  const double s = p.Segundos();
  const EstadoAdim a = p.AAdim(inicio);
  // A start whose units overflow or vanish: the same messages.
  const TrayectoriaAdim t = IntegrarAdim(p, a, duracion / s, opciones);
  Trayectoria r;
  r.inicio = inicio;
  auto Convertir = [&](const std::vector<MuestraAdim>& de, std::vector<MuestraPlano>& a) {
    a.reserve(de.size());
    for (const MuestraAdim& m : de) a.push_back({m.t * s, p.APlano(m.s)});
  };
  Convertir(t.muestras, r.muestras);
  Convertir(t.densos, r.densos);
  Convertir(t.uniformes, r.uniformes);
  // The ends exactly as given.
  r.muestras.front() = {0, inicio};
  r.densos.front() = {0, inicio};
  if (!r.uniformes.empty() && r.uniformes.front().t == 0) r.uniformes.front() = {0, inicio};
  r.fin = t.fin;
  r.tFin = t.fin == FinTrayectoria::Duracion ? duracion : t.tFin * s;
  r.muestras.back().t = r.tFin;
  r.densos.back().t = r.tFin;
  if (!r.uniformes.empty() && t.fin == FinTrayectoria::Duracion) r.uniformes.back().t = r.tFin;
  r.jacobi = t.jacobi;
  r.jacobiSi = t.jacobi * p.UnidadC();
  r.derivaJacobi = t.derivaJacobi;
  return r;
}

}  // namespace velindor
