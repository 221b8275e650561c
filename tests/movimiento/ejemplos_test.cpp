// The named examples: each one a pair offers does what its name says over
// the duration it is shown for, the ones that would not are left out, and
// bodies so large that some cannot start.
#include "movimiento/ejemplos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "movimiento/trayectoria.h"
#include "scenario/cuerpos.h"
#include "scenario/presets.h"

namespace velindor {
namespace {

std::vector<std::string> Nombres(const std::vector<EjemploTrayectoria>& lista) {
  std::vector<std::string> r;
  for (const EjemploTrayectoria& e : lista) r.emplace_back(e.nombre);
  return r;
}

DatosCuerpos DelPar(const char* nombre) {
  DatosCuerpos d;
  AplicarPar(d, *BuscarPar(nombre));
  return d;
}

// Whether the path of an example, followed over its dense output, does what
// its name says; an empty string when it does, otherwise what it does not.
std::string Incumple(const ProblemaRestringido& p, const EjemploTrayectoria& e) {
  const TrayectoriaAdim t = IntegrarAdim(p, p.AAdim(e.inicio), e.duracion / p.Segundos());
  if (t.fin != FinTrayectoria::Duracion) return "acaba en un cuerpo";
  const std::string nombre(e.nombre);
  const double mu = p.Mu();
  const double xMenor = 1 - mu;
  const double hill = std::cbrt(mu / (3 * (1 - mu)));
  const double xL1 = xMenor + p.Modelo().xiL1;
  const double xL2 = xMenor + p.Modelo().xiL2;
  const EstadoAdim& inicio = t.densos.front().s;
  // Where it crosses the axis, and its reach from the minor body and L1.
  std::vector<double> cruces;
  double r2Min = INFINITY;
  double r2Max = 0;
  double xMin = INFINITY;
  double xMax = -INFINITY;
  double lejosDeL1 = 0;
  bool horario = true;
  for (std::size_t i = 0; i < t.densos.size(); ++i) {
    const EstadoAdim& s = t.densos[i].s;
    if (i > 0 && (t.densos[i - 1].s[1] > 0) != (s[1] > 0)) cruces.push_back(s[0]);
    r2Min = std::min(r2Min, p.R2(s));
    r2Max = std::max(r2Max, p.R2(s));
    xMin = std::min(xMin, s[0]);
    xMax = std::max(xMax, s[0]);
    lejosDeL1 = std::max(lejosDeL1, std::hypot(s[0] - xL1, s[1]));
    horario = horario && (s[0] - xMenor) * s[3] - s[1] * s[2] < 0;
  }
  if (nombre == "renacuajo" || nombre == "troyano") {
    // About L4: never on the axis, out of the minor body's Hill sphere.
    if (!cruces.empty() || inicio[1] <= 0) return "cruza el eje";
    if (r2Min < hill) return "entra en la esfera de Hill";
  } else if (nombre == "herradura") {
    // From ahead of the minor body round L4, L3 and L5 to behind it: it
    // crosses the axis beyond the major body only, and out of the minor
    // body's Hill sphere.
    if (cruces.empty()) return "no llega a L3";
    if (inicio[1] <= 0 || t.densos.back().s[1] >= 0) return "no va de delante a detrás del menor";
    for (const double x : cruces) {
      if (x > -mu) return "pasa junto al menor";
    }
    if (r2Min < hill) return "entra en la esfera de Hill";
  } else if (nombre == "lyapunov-l1") {
    if (lejosDeL1 > std::fabs(p.Modelo().xiL1) / 2) return "se aleja de L1";
  } else if (nombre == "retrograda") {
    if (r2Max > hill) return "sale de la esfera de Hill";
    if (!horario) return "no gira en sentido horario";
  } else if (nombre == "captura-l1") {
    if (!(inicio[0] < xL1 && xMax > xL1 && xMax < xL2)) return "no entra en el reino del menor";
  } else if (nombre == "escape-l1") {
    if (!(inicio[0] > xL1 && inicio[0] < xL2 && xMin < xL1)) return "no sale del reino del menor";
  } else {
    return "nombre desconocido";
  }
  return "";
}

// Over every pair of the Solar System: each example offered does what its
// name says; where the core finds none that would, it is not offered.
TEST(Ejemplos, CadaUnoHaceLoQueDiceSuNombre) {
  for (const ParCuerpos& par : Pares()) {
    const DatosCuerpos d = DelPar(par.nombre.c_str());
    const ProblemaRestringido p(d);
    for (const EjemploTrayectoria& e : EjemplosTrayectoria(d, par.nombre)) {
      EXPECT_EQ(Incumple(p, e), "") << par.nombre << " " << e.nombre;
    }
  }
}

TEST(Ejemplos, LosDeCadaPar) {
  struct Caso {
    const char* par;
    std::vector<std::string> nombres;
  };
  const std::vector<Caso> casos = {
      // Too heavy a Moon for a horseshoe: the path from ahead of it enters
      // its Hill sphere.
      {"tierra-luna", {"renacuajo", "lyapunov-l1", "retrograda", "captura-l1", "escape-l1"}},
      {"sol-jupiter",
       {"renacuajo", "herradura", "lyapunov-l1", "retrograda", "captura-l1", "escape-l1",
        "troyano"}},
      // Above Routh's mass ratio, 0.0385: no tadpole, no horseshoe.
      {"pluton-caronte", {"lyapunov-l1", "retrograda", "captura-l1", "escape-l1"}},
      // So light that a horseshoe would take beyond a thousand periods.
      {"sol-ceres", {"renacuajo", "lyapunov-l1", "retrograda", "captura-l1", "escape-l1"}},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(Nombres(EjemplosTrayectoria(DelPar(c.par), c.par)), c.nombres) << c.par;
  }
}

// A minor body that fills its L1 neck: the examples found by integrating
// from a point inside it are left out, not thrown, and every start given
// lies outside both bodies.
TEST(Ejemplos, UnCuerpoQueLlenaElCuelloDeL1) {
  DatosCuerpos d;
  AplicarAtajo(d);
  d.RadioMenor = 0.2 * d.DistanciaCuerpos;
  const std::vector<EjemploTrayectoria> lista = EjemplosTrayectoria(d);
  EXPECT_EQ(Nombres(lista), (std::vector<std::string>{"renacuajo"}));
  const ProblemaRestringido p(d);
  for (const EjemploTrayectoria& e : lista) {
    EXPECT_NO_THROW(IntegrarTrayectoria(p, e.inicio, 0)) << e.nombre;
  }
  // A major body that reaches L4 too.
  d.RadioMayor = 0.9 * d.DistanciaCuerpos;
  d.RadioMenor = 0.05 * d.DistanciaCuerpos;
  for (const EjemploTrayectoria& e : EjemplosTrayectoria(d)) {
    EXPECT_NO_THROW(IntegrarTrayectoria(ProblemaRestringido(d), e.inicio, 0)) << e.nombre;
  }
}

}  // namespace
}  // namespace velindor
