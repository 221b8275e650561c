// The jacobi criterion: C at the Lagrange points, the map against a
// reference worked out pixel by pixel another way, the readout and the
// zero-velocity curves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <vector>

#include "analysis/criterio.h"
#include "analysis/jacobi.h"
#include "analysis/mapa_vista.h"
#include "escenarios.h"

namespace velindor {
namespace {

using Largo = long double;

// A scenario of mass ratio mu = m / (M + m) at a distance of d metres.
DatosCuerpos ConMu(double mu, double d = 1e8) {
  DatosCuerpos datos;
  datos.DistanciaCuerpos = d;
  datos.MasaMayor = (1 - mu) * 1e24;
  datos.MasaMenor = mu * 1e24;
  return datos;
}

// C(L1) .. C(L4), bisection on the force along the axis and 2 Omega at 30
// digits (tests/movimiento/movimiento_referencia.py).
struct ReferenciaC {
  double mu;
  double c[4];
};
constexpr ReferenciaC kReferenciasC[] = {
    {0.0121505856, {3.1883411176604924506, 3.1721604608925678484, 3.01214715067088599, 2.9879970511304229274}},
    {0.000953875, {3.0387608274207165309, 3.0374887408730127565, 3.0009538558718259529, 2.999047034877515625}},
    {3.0404e-6, {3.0008979369021539194, 3.0008938829941511116, 3.0000030403998074104, 2.9999969596092440322}},
    {0.3, {3.9201495841257794781, 3.5564130017625056559, 3.2913502188848303045, 2.79}},
    {0.5, {4.0, 3.456796224086152944, 3.456796224086152944, 2.75}},
};

TEST(CriterioJacobi, ConstanteEnLosPuntosDeLagrange) {
  for (const ReferenciaC& r : kReferenciasC) {
    const std::optional<ModeloJacobi> m = PrepararModeloJacobi(ConMu(r.mu));
    ASSERT_TRUE(m);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(m->cLagrange[i], r.c[i], 4e-15 * r.c[i]) << "mu " << r.mu << " L" << i + 1;
    }
    EXPECT_EQ(m->cLagrange[4], m->cLagrange[3]);
  }
  // Mirrored (a negative distance) or with the minor body the heavier, the
  // same constants, L2 and L3 trading places.
  const ModeloJacobi a = *PrepararModeloJacobi(ConMu(0.3));
  EXPECT_EQ(PrepararModeloJacobi(ConMu(0.3, -1e8))->cLagrange, a.cLagrange);
  const ModeloJacobi b = *PrepararModeloJacobi(ConMu(0.7));
  EXPECT_NEAR(b.cLagrange[0], a.cLagrange[0], 1e-14);
  EXPECT_NEAR(b.cLagrange[1], a.cLagrange[2], 1e-14);
  EXPECT_NEAR(b.cLagrange[2], a.cLagrange[1], 1e-14);
  EXPECT_FALSE(PrepararModeloJacobi(ConMu(0.3, 0)));
  EXPECT_FALSE(PrepararModeloJacobi(ConMu(0.3, INFINITY)));
}

TEST(CriterioJacobi, LeerConstante) {
  for (int i = 1; i <= 5; ++i) {
    const std::string texto = "L" + std::to_string(i);
    ASSERT_TRUE(LeerConstanteJacobi(texto)) << texto;
    EXPECT_EQ(LeerConstanteJacobi(texto)->lagrange, i);
  }
  const auto numero = LeerConstanteJacobi("3.17");
  ASSERT_TRUE(numero);
  EXPECT_EQ(numero->lagrange, 0);
  EXPECT_EQ(numero->valor, 3.17);
  for (const char* malo : {"", "L0", "L6", "l1", "L1 ", "L12", "3,1", "inf", "nan", "C"}) {
    EXPECT_FALSE(LeerConstanteJacobi(malo)) << malo;
  }
}

// The realms at C between C(L2) and C(L1) against the connected pieces of
// the allowed region found by flooding a grid of pixels: the piece that
// holds both bodies is theirs, split by the plane across the axis at L1,
// and every other allowed pixel is exterior. 2 Omega itself comes from the
// formula in extended precision.
TEST(CriterioJacobi, RegionesContraInundacion) {
  for (const double mu : {0.0121505856, 0.000953875, 0.3}) {
    const double d = 3.844e8;
    const DatosCuerpos datos = ConMu(mu, d);
    const ModeloJacobi m = *PrepararModeloJacobi(datos);
    const double c = (m.cLagrange[0] + m.cLagrange[1]) / 2;
    const auto regla = CriterioJacobi().Con({{0, c}}).Preparar(datos);

    const int ancho = 601, alto = 481;
    const double paso = 3.2 / ancho;
    auto X = [&](int i) { return -1.6 + (i + 0.37) * paso; };  // from the major body, units of d
    auto Y = [&](int j) { return -1.25 + (j + 0.41) * paso; };
    std::vector<std::uint8_t> regla_(static_cast<std::size_t>(ancho) * alto);
    std::vector<double> xs(ancho), dxs(ancho);
    for (int i = 0; i < ancho; ++i) {
      xs[i] = X(i) * d;
      dxs[i] = d - xs[i];
    }
    for (int j = 0; j < alto; ++j) {
      regla->Tramo(xs.data(), dxs.data(), ancho, Y(j) * d, regla_.data() + static_cast<std::size_t>(j) * ancho);
    }
    std::vector<int> permitido(regla_.size());
    for (int j = 0; j < alto; ++j) {
      for (int i = 0; i < ancho; ++i) {
        const Largo x = X(i), y = Y(j), u = mu;
        const Largo r1 = std::sqrt(x * x + y * y);
        const Largo r2 = std::sqrt((x - 1) * (x - 1) + y * y);
        const Largo dosOmega = (x - u) * (x - u) + y * y + 2 * (1 - u) / r1 + 2 * u / r2;
        permitido[static_cast<std::size_t>(j) * ancho + i] = dosOmega >= c;
      }
    }
    // Flood from the pixel nearest the minor body.
    std::vector<bool> interior(regla_.size(), false);
    std::deque<int> cola{static_cast<int>(std::lround((1.6 + 1) / paso)) +
                         ancho * static_cast<int>(std::lround(1.25 / paso))};
    interior[cola.front()] = true;
    while (!cola.empty()) {
      const int k = cola.front();
      cola.pop_front();
      const int i = k % ancho, j = k / ancho;
      for (const auto& [di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int ni = i + di, nj = j + dj;
        if (ni < 0 || nj < 0 || ni >= ancho || nj >= alto) continue;
        const int n = nj * ancho + ni;
        if (!interior[n] && permitido[n]) {
          interior[n] = true;
          cola.push_back(n);
        }
      }
    }
    const double xL1 = 1 + m.xiL1;
    const double xL2 = 1 + m.xiL2;
    int distintos = 0;
    int menores = 0;
    for (int j = 0; j < alto; ++j) {
      for (int i = 0; i < ancho; ++i) {
        const std::size_t k = static_cast<std::size_t>(j) * ancho + i;
        const std::uint8_t esperada = !permitido[k]  ? 3
                                      : !interior[k] ? 2
                                      : X(i) < xL1   ? kRegionMayor
                                                     : kRegionMenor;
        distintos += regla_[k] != esperada;
        if (regla_[k] == kRegionMenor) {
          ++menores;
          EXPECT_LT(X(i), xL2) << "mu " << mu;
          EXPECT_GE(X(i), xL1) << "mu " << mu;
        }
      }
    }
    EXPECT_EQ(distintos, 0) << "mu " << mu;
    // The minor body's realm reaches the neck: the pixels just past L1's
    // plane on the axis are its own.
    EXPECT_EQ(regla->Punto((xL1 + 1e-3) * d, (1 - xL1 - 1e-3) * d, 0), kRegionMenor);
    EXPECT_EQ(regla->Punto((xL1 - 1e-3) * d, (1 - xL1 + 1e-3) * d, 0), kRegionMayor);
    EXPECT_GT(menores, 100);
  }
}

// Lower and higher: every allowed pixel of the map at C below C(L3) is
// reached from the bodies, and at a C far above C(L1) the realms are the
// ovals about each body and the exterior; points read 2 Omega.
TEST(CriterioJacobi, LecturaYOtrasConstantes) {
  const DatosCuerpos datos = prueba::TierraLuna();
  const ModeloJacobi m = *PrepararModeloJacobi(datos);
  const double d = datos.DistanciaCuerpos;
  // At the L1 point, a particle at rest has C(L1).
  const double xL1 = (1 + m.xiL1) * d;
  const LecturaCriterio l = CriterioJacobi().Preparar(datos)->Leer(xL1, d - xL1, 0);
  ASSERT_EQ(l.cantidades.size(), 2u);
  EXPECT_EQ(l.cantidades[0].clave, "jacobi");
  EXPECT_NEAR(l.cantidades[0].valor, m.cLagrange[0], 1e-14);
  EXPECT_EQ(l.cantidades[1].clave, "jacobiSi");
  EXPECT_DOUBLE_EQ(l.cantidades[1].valor, l.cantidades[0].valor * m.unidadC);
  // C given as L1 or as its number is the same rule.
  const auto porNumero = CriterioJacobi().Con({{0, m.cLagrange[0]}}).Preparar(datos);
  const auto porPunto = CriterioJacobi().Con({{1, 0}}).Preparar(datos);
  for (double x : {-1.2, -0.3, 0.5, 0.83, 0.95, 1.1, 1.3}) {
    for (double y : {0.0, 0.05, 0.4, 0.87}) {
      EXPECT_EQ(porNumero->Punto(x * d, (1 - x) * d, y * d), porPunto->Punto(x * d, (1 - x) * d, y * d));
    }
  }
  // Far above: around the Moon only its oval is allowed, the exterior far out.
  const auto alto = CriterioJacobi().Con({{0, 40}}).Preparar(datos);
  EXPECT_EQ(alto->Punto(d * 1.0003, -0.0003 * d, 0), kRegionMenor);
  EXPECT_EQ(alto->Punto(d * 0.5, 0.5 * d, 0), 3);
  EXPECT_EQ(alto->Punto(d * 0.01, 0.99 * d, 0), kRegionMayor);
  EXPECT_EQ(alto->Punto(d * 10, -9 * d, 0), 2);
  // Below C(L4) nothing is forbidden.
  const auto bajo = CriterioJacobi().Con({{0, 2.9}}).Preparar(datos);
  for (double x : {-1.2, -0.3, 0.5, 0.83, 0.95, 1.1, 1.3}) {
    for (double y : {0.0, 0.05, 0.4, 0.87}) EXPECT_NE(bajo->Punto(x * d, (1 - x) * d, y * d), 3);
  }
}

// The zero-velocity curves lie on 2 Omega = C, and their number follows the
// topology: the inner curve and the outer one between C(L2) and C(L1), two
// ovals and the outer one above C(L1), two tadpoles below C(L3), none below
// C(L4); small ovals far above are traced too.
TEST(CriterioJacobi, CurvasDeVelocidadNula) {
  const DatosCuerpos datos = prueba::TierraLuna();
  const ModeloJacobi m = *PrepararModeloJacobi(datos);
  const double d = datos.DistanciaCuerpos;
  const auto& c = m.cLagrange;
  struct Caso {
    double c;
    std::size_t curvas;
  };
  for (const Caso caso : {Caso{(c[0] + c[1]) / 2, 2}, Caso{c[0] + 0.05, 3}, Caso{(c[2] + c[3]) / 2, 2},
                          Caso{2.5, 0}, Caso{5000, 3}}) {
    const std::vector<Curva> curvas = CriterioJacobi().Con({{0, caso.c}}).Preparar(datos)->Frontera();
    EXPECT_EQ(curvas.size(), caso.curvas) << "C " << caso.c;
    for (const Curva& curva : curvas) {
      EXPECT_GT(curva.size(), 8u);
      EXPECT_NEAR(curva.front().x, curva.back().x, 1e-9 * d) << "cerrada";
      EXPECT_NEAR(curva.front().y, curva.back().y, 1e-9 * d) << "cerrada";
      for (const PuntoPlano& p : curva) {
        const double xi1 = p.x / d;
        EXPECT_NEAR(m.DosOmega(xi1, xi1 - 1, p.y / d), caso.c, 1e-9 * caso.c);
      }
    }
  }
}

// Asked again, for the same pair and C or after another, the curves are
// those of that pair and C.
TEST(CriterioJacobi, CurvasPedidasOtraVez) {
  const DatosCuerpos tierraLuna = prueba::TierraLuna();
  const DatosCuerpos solJupiter = prueba::SolJupiter();
  auto Curvas = [](const DatosCuerpos& datos, double c) {
    return CriterioJacobi().Con({{0, c}}).Preparar(datos)->Frontera();
  };
  auto Iguales = [](const std::vector<Curva>& a, const std::vector<Curva>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
      if (a[k].size() != b[k].size()) return false;
      for (std::size_t i = 0; i < a[k].size(); ++i) {
        if (a[k][i].x != b[k][i].x || a[k][i].y != b[k][i].y) return false;
      }
    }
    return true;
  };
  const std::vector<Curva> a = Curvas(tierraLuna, 3.1);
  const std::vector<Curva> b = Curvas(tierraLuna, 3.2);
  const std::vector<Curva> j = Curvas(solJupiter, 3.1);
  EXPECT_FALSE(Iguales(a, b));
  EXPECT_FALSE(Iguales(a, j));
  EXPECT_TRUE(Iguales(Curvas(tierraLuna, 3.1), a));
  EXPECT_TRUE(Iguales(Curvas(tierraLuna, 3.1), a));
  EXPECT_TRUE(Iguales(Curvas(solJupiter, 3.1), j));
  EXPECT_TRUE(Iguales(Curvas(tierraLuna, 3.2), b));
  // The curves of one pair in metres of another distance: scaled.
  DatosCuerpos lejos = tierraLuna;
  lejos.DistanciaCuerpos *= 2;
  const std::vector<Curva> l = Curvas(lejos, 3.1);
  ASSERT_EQ(l.size(), a.size());
  EXPECT_EQ(l[0][0].x, 2 * a[0][0].x);
}

}  // namespace
}  // namespace velindor
