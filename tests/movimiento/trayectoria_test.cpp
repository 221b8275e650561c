// Paths in the turning frame: C kept, end states against a reference worked
// out in high precision, time reversal, collisions, Routh's criterion in
// motion, and the requests refused.
#include "movimiento/trayectoria.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scenario/fallo.h"

namespace velindor {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The impact time of the path of Trayectoria.Choque, by the reference
// (movimiento_referencia.py choque).
constexpr double kTiempoChoque = 0.10887719551608502913;

// A scenario of mass ratio mu = m / (M + m), the bodies' radii in units of
// the distance.
DatosCuerpos ConMu(double mu, double radioMayor = 0, double radioMenor = 0) {
  DatosCuerpos datos;
  datos.DistanciaCuerpos = 1e8;
  datos.MasaMayor = (1 - mu) * 1e24;
  datos.MasaMenor = mu * 1e24;
  datos.RadioMayor = radioMayor * 1e8;
  datos.RadioMenor = radioMenor * 1e8;
  return datos;
}

EstadoAdim Espejo(const EstadoAdim& s) { return {s[0], -s[1], -s[2], s[3]}; }

double Distancia(const EstadoAdim& a, const EstadoAdim& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1]);
}

// The closest approach to either body over the dense output.
double Acercamiento(const ProblemaRestringido& p, const TrayectoriaAdim& t) {
  double r = INFINITY;
  for (const MuestraAdim& m : t.densos) r = std::min({r, p.R1(m.s), p.R2(m.s)});
  return r;
}

// mpmath's Taylor-series solver at 30 digits (movimiento_referencia.py).
struct Orbita {
  double mu;
  EstadoAdim inicio;
  double duracion;
  EstadoAdim fin;
};
constexpr Orbita kOrbitas[] = {
    {0.0121505856, {0.4264, 0.9324, 0, 0}, 6.283185307179586,
     {1.1985726456053335082, -0.37106079103835527915, 0.0076467888191586677406, -0.44766872908020154736}},
    {0.0121505856, {1.0678494144, 0, 0, -0.4931}, 6.283185307179586,
     {1.0412180623964085139, -0.065643246055477780464, -0.33273527672380056356, -0.3266136727601203959}},
    {0.000953875, {-0.3, 0.85, 0.1, 0.2}, 3.141592653589793,
     {0.41412857762495832372, -0.8188865156177066371, -0.14573131458583622415, -0.13389192044241991003}},
    {0.3, {-0.2, 0.9, 0.4, -0.1}, 6.283185307179586,
     {-0.25573601112869108712, 0.63064822037637062062, -0.065022741641678189454, -0.70705524310671491144}},
};

TEST(Trayectoria, FinContraReferencia) {
  for (const Orbita& o : kOrbitas) {
    const ProblemaRestringido p(ConMu(o.mu));
    const TrayectoriaAdim t = IntegrarAdim(p, o.inicio, o.duracion);
    ASSERT_EQ(t.fin, FinTrayectoria::Duracion);
    ASSERT_GT(Acercamiento(p, t), 0.01) << "mu " << o.mu;
    const MuestraAdim& f = t.muestras.back();
    EXPECT_EQ(f.t, o.duracion);
    EXPECT_LT(Distancia(f.s, o.fin), 1e-8) << "mu " << o.mu;
    EXPECT_LT(std::hypot(f.s[2] - o.fin[2], f.s[3] - o.fin[3]), 1e-8) << "mu " << o.mu;
  }
}

// Regular orbits keep C to 1e-12 over a hundred periods: a tadpole about
// L4, a retrograde orbit about the minor body (some 270 turns, 3300 steps)
// and an orbit about both.
TEST(Trayectoria, JacobiCienPeriodos) {
  struct Caso {
    double mu;
    EstadoAdim inicio;
  };
  const double mu = 0.0121505856;
  const double radio = std::sqrt((0.5 - mu) * (0.5 - mu) + 0.75);
  const double angulo = std::atan2(std::sqrt(0.75), 0.5 - mu) + 0.2;
  for (const Caso& c : {Caso{mu, {radio * std::cos(angulo), radio * std::sin(angulo), 0, 0}},
                        Caso{mu, {1 - mu + 0.15, 0, 0, -std::sqrt(mu / 0.15) - 0.15}},
                        Caso{0.001, {-1.8, 0, 0, 1.8 - 1 / std::sqrt(1.8)}}}) {
    const ProblemaRestringido p(ConMu(c.mu));
    const TrayectoriaAdim t = IntegrarAdim(p, c.inicio, 200 * kPi);
    EXPECT_EQ(t.fin, FinTrayectoria::Duracion);
    EXPECT_GT(Acercamiento(p, t), 0.01);
    EXPECT_LT(t.derivaJacobi, 1e-12) << c.inicio[0];
    // The recorded drift is the largest over the samples.
    double mayor = 0;
    for (const MuestraAdim& m : t.muestras) {
      mayor = std::max(mayor, std::fabs(p.Jacobi(m.s) - t.jacobi) / std::fabs(t.jacobi));
    }
    EXPECT_EQ(t.derivaJacobi, mayor);
  }
}

// Run back from its mirrored end, a path returns to its mirrored start.
TEST(Trayectoria, Reversible) {
  for (const Orbita& o : kOrbitas) {
    const ProblemaRestringido p(ConMu(o.mu));
    const TrayectoriaAdim ida = IntegrarAdim(p, o.inicio, 10 * 2 * kPi);
    if (ida.fin != FinTrayectoria::Duracion || Acercamiento(p, ida) < 0.01) continue;
    const TrayectoriaAdim vuelta = IntegrarAdim(p, Espejo(ida.muestras.back().s), 10 * 2 * kPi);
    EXPECT_LT(Distancia(Espejo(vuelta.muestras.back().s), o.inicio), 1e-9) << "mu " << o.mu;
  }
}

// A pass within 1e-4 d of either body keeps C to 1e-10: the step control
// shortens the steps, and the distance from the body keeps its digits
// (about the barycentre, the last bit of a coordinate near the minor body
// is 1e-12 of that distance, and C drifted by 3e-10).
TEST(Trayectoria, PasoRasante) {
  for (const double mu : {0.0121505856, 0.000953875, 0.3}) {
    const ProblemaRestringido p(ConMu(mu));
    for (const bool menor : {true, false}) {
      // At the closest point, moving across the axis at 1.2 times the local
      // escape speed; the path starts a tenth of a period before it.
      const double r = 1e-4;
      const double centro = menor ? 1 - mu : -mu;
      const double masa = menor ? mu : 1 - mu;
      const EstadoAdim cerca{centro + r, 0, 0, 1.2 * std::sqrt(2 * masa / r)};
      const TrayectoriaAdim atras = IntegrarAdim(p, Espejo(cerca), 0.2 * kPi);
      const TrayectoriaAdim t = IntegrarAdim(p, Espejo(atras.muestras.back().s), 0.4 * kPi);
      ASSERT_EQ(t.fin, FinTrayectoria::Duracion);
      double acercamiento = INFINITY;
      for (const MuestraAdim& m : t.densos) {
        acercamiento = std::min(acercamiento, menor ? p.R2(m.s) : p.R1(m.s));
      }
      EXPECT_LT(acercamiento, 1.01e-4) << "mu " << mu << (menor ? " menor" : " mayor");
      EXPECT_LT(t.derivaJacobi, 1e-10) << "mu " << mu << (menor ? " menor" : " mayor");
    }
  }
}

// A particle dropped from rest falls into the major body: the impact time
// against the reference, the end on the surface.
TEST(Trayectoria, Choque) {
  const double mu = 0.0121505856;
  const double radio = 0.0165918834;
  const ProblemaRestringido p(ConMu(mu, radio, 0.0045));
  const TrayectoriaAdim t = IntegrarAdim(p, {0.2, 0, 0, 0}, 2 * kPi);
  EXPECT_EQ(t.fin, FinTrayectoria::ChoqueMayor);
  EXPECT_NEAR(t.tFin, kTiempoChoque, 1e-10);
  EXPECT_EQ(t.muestras.back().t, t.tFin);
  EXPECT_NEAR(p.R1(t.muestras.back().s), radio, 1e-12);
  EXPECT_EQ(t.densos.back().t, t.tFin);
  // Towards the minor body: the other end.
  const TrayectoriaAdim menor = IntegrarAdim(p, {1 - mu + 0.05, 0, 0, 0}, 2 * kPi);
  EXPECT_EQ(menor.fin, FinTrayectoria::ChoqueMenor);
  EXPECT_NEAR(p.R2(menor.muestras.back().s), 0.0045, 1e-12);
}

// Routh's criterion in motion: displaced 0.005 d from L4, a particle stays
// within 0.1 d of it for a hundred periods below mu = 0.0385 and leaves
// above.
TEST(Trayectoria, CriterioDeRouth) {
  for (const auto& [mu, estable] : {std::pair{0.01, true}, std::pair{0.05, false}}) {
    const ProblemaRestringido p(ConMu(mu));
    const EstadoAdim l4{0.5 - mu, std::sqrt(3.0) / 2, 0, 0};
    const TrayectoriaAdim t = IntegrarAdim(p, {l4[0] + 0.005, l4[1], 0, 0}, 200 * kPi);
    double lejos = 0;
    for (const MuestraAdim& m : t.densos) lejos = std::max(lejos, Distancia(m.s, l4));
    EXPECT_EQ(lejos < 0.1, estable) << "mu " << mu << ": " << lejos;
  }
}

// The dense output passes through the samples, and the points evenly in
// time do not depend on how many are asked for: a path played at any speed
// is the same path.
TEST(Trayectoria, SalidaDensa) {
  const ProblemaRestringido p(ConMu(0.0121505856));
  const EstadoAdim inicio = kOrbitas[1].inicio;
  const TrayectoriaAdim a = IntegrarAdim(p, inicio, 2 * kPi, {8, 101});
  const TrayectoriaAdim b = IntegrarAdim(p, inicio, 2 * kPi, {3, 201});
  ASSERT_EQ(a.muestras.size(), b.muestras.size());
  ASSERT_EQ(a.uniformes.size(), 101u);
  ASSERT_EQ(b.uniformes.size(), 201u);
  for (std::size_t i = 0; i < a.uniformes.size(); ++i) {
    EXPECT_EQ(a.uniformes[i].t, b.uniformes[2 * i].t);
    EXPECT_EQ(a.uniformes[i].s, b.uniformes[2 * i].s) << i;
  }
  EXPECT_EQ(a.uniformes.back().s, a.muestras.back().s);
  EXPECT_EQ(a.densos.size(), 8 * (a.muestras.size() - 1) + 1);
  for (std::size_t i = 0; i < a.muestras.size(); ++i) EXPECT_EQ(a.densos[8 * i].s, a.muestras[i].s);
  // Between samples it follows the stepper closely enough to draw: the
  // state at a dense point reached by the stepper itself.
  const MuestraAdim& medio = a.densos[8 * 10 + 4];
  const TrayectoriaAdim directo = IntegrarAdim(p, inicio, medio.t);
  EXPECT_LT(Distancia(directo.muestras.back().s, medio.s), 1e-5);
  // A duration of 0: the start alone.
  const TrayectoriaAdim cero = IntegrarAdim(p, inicio, 0, {8, 5});
  EXPECT_EQ(cero.muestras.size(), 1u);
  EXPECT_EQ(cero.uniformes.size(), 5u);
}

// In the run's frame: metres, m/s and seconds, one period by default
// turned into dimensionless units and back.
TEST(Trayectoria, UnidadesDelSistema) {
  DatosCuerpos datos = ConMu(0.0121505856, 0.0166, 0.0045);
  datos.DistanciaCuerpos = -3.844e8;  // mirrored: the same motion turned half a turn
  const ProblemaRestringido p(datos);
  const double d = datos.DistanciaCuerpos;
  const EstadoAdim a = kOrbitas[1].inicio;
  const EstadoPlano e = p.APlano(a);
  EXPECT_NEAR(e.x, (a[0] + p.Mu()) * d, 1e-6);
  const Trayectoria t = IntegrarTrayectoria(p, e, p.Periodo());
  EXPECT_EQ(t.tFin, p.Periodo());
  EXPECT_EQ(t.muestras.front().e.x, e.x);
  const EstadoAdim fin = p.AAdim(t.muestras.back().e);
  EXPECT_LT(Distancia(fin, kOrbitas[1].fin), 1e-8);
  EXPECT_NEAR(t.jacobiSi, t.jacobi * p.UnidadC(), 1e-12 * std::fabs(t.jacobiSi));
  EXPECT_NEAR(p.Periodo(), 2 * kPi * std::sqrt(std::pow(3.844e8, 3) / (6.67e-11 * 1e24)), 1e-6);
}

// Seen from the barycentre without turning, a particle at rest on the minor
// body's place goes round with it: a quarter turn in a quarter period.
TEST(Trayectoria, MarcoInercial) {
  const double mu = 0.0121505856;
  const ProblemaRestringido p(ConMu(mu));
  const double d = 1e8;
  const double v = 2 * kPi / p.Periodo() * (1 - mu) * d;
  const EstadoPlano a = p.Inercial(0, {d, 0, 0, 0});
  EXPECT_NEAR(a.x, (1 - mu) * d, 1e-6);
  EXPECT_NEAR(a.vy, v, 1e-9 * v);
  const EstadoPlano b = p.Inercial(p.Periodo() / 4, {d, 0, 0, 0});
  EXPECT_NEAR(b.x, 0, 1e-6);
  EXPECT_NEAR(b.y, (1 - mu) * d, 1e-6);
  EXPECT_NEAR(b.vx, -v, 1e-9 * v);
  EXPECT_NEAR(b.vy, 0, 1e-9 * v);
}

TEST(Trayectoria, PeticionesRechazadas) {
  const ProblemaRestringido p(ConMu(0.0121505856, 0.0166, 0.0045));
  const double mu = p.Mu();
  struct Caso {
    EstadoAdim inicio;
    double duracion;
    const char* mensaje;
  };
  for (const Caso& c : {Caso{{-mu + 0.01, 0, 0, 0}, 1, "dentro del cuerpo mayor"},
                        Caso{{1 - mu, 0.0045, 0, 0}, 1, "dentro del cuerpo menor"},
                        Caso{{0.5, 0, 0, 0}, -1, "duración"},
                        Caso{{0.5, 0, 0, 0}, NAN, "duración"},
                        Caso{{0.5, 0, 0, 0}, INFINITY, "duración"},
                        Caso{{0.5, NAN, 0, 0}, 1, "no es un número finito"}}) {
    try {
      IntegrarAdim(p, c.inicio, c.duracion);
      ADD_FAILURE() << c.mensaje;
    } catch (const FalloMovimiento& f) {
      EXPECT_NE(std::string(f.what()).find(c.mensaje), std::string::npos) << f.what();
    }
  }
  // A centre, bodies of radius 0.
  EXPECT_THROW(IntegrarAdim(ProblemaRestringido(ConMu(0.1)), {-0.1, 0, 0, 0}, 1), FalloMovimiento);
  // The scenario: both masses positive, a finite distance other than 0.
  for (DatosCuerpos d : {ConMu(0), ConMu(1)}) EXPECT_THROW(ProblemaRestringido{d}, FalloEjecucion);
  DatosCuerpos cero = ConMu(0.1);
  cero.DistanciaCuerpos = 0;
  EXPECT_THROW(ProblemaRestringido{cero}, FalloEjecucion);
}

}  // namespace
}  // namespace velindor
