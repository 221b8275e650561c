#include "analysis/cortes_eje.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "scenario/fallo.h"

namespace velindor {

namespace {

// Narrows [a, b], whose ends lie in different regions, to two neighbouring
// doubles; gives the right-hand one.
double Biseccion(const ReglaCriterio& regla, double d, double a, double b) {
  const std::uint8_t ra = regla.Punto(a, d - a, 0);
  // Halving the span reaches neighbouring doubles in a few dozen steps when
  // both ends share a sign, in about a thousand when the span holds 0.
  for (int paso = 0; paso < 4000; ++paso) {
    const double m = a + (b - a) / 2;
    if (!(m > a) || !(m < b)) break;
    if (regla.Punto(m, d - m, 0) == ra) {
      a = m;
    } else {
      b = m;
    }
  }
  return b;
}

}  // namespace

std::vector<double> CortesEje(const DatosCuerpos& datos, const Criterio& criterio,
                              const FigurasAnaliticas& figuras, const FigurasRoche& roche) {
  std::vector<double> cortes;
  if (&criterio == &CriterioAceleracion()) {
    const Frontera& f = figuras.frontera;
    if (f.tipo == Frontera::Tipo::Recta && f.recta) cortes.push_back(*f.recta);
    if (f.tipo == Frontera::Tipo::Circulo) {
      if (f.cruceInterior) cortes.push_back(*f.cruceInterior);
      if (f.cruceExterior) cortes.push_back(*f.cruceExterior);
    }
    std::sort(cortes.begin(), cortes.end());
    return cortes;
  }
  const double d = datos.DistanciaCuerpos;
  const double escala = std::fabs(d);
  if (!std::isfinite(escala) || !(escala > 0)) return cortes;
  std::unique_ptr<ReglaCriterio> regla;
  try {
    regla = criterio.Preparar(datos);
  } catch (const FalloEjecucion&) {
    return cortes;
  }

  std::vector<double> anclas{0.0, d};
  if (roche.lagrange) {
    for (std::size_t i = 0; i < 3; ++i) {
      if ((*roche.lagrange)[i]) anclas.push_back((*roche.lagrange)[i]->x);
    }
  }
  std::vector<double> xs;
  constexpr int kPorOctava = 8;
  for (const double ancla : anclas) {
    if (!std::isfinite(ancla)) continue;
    xs.push_back(ancla);
    for (int k = -60 * kPorOctava; k <= 20 * kPorOctava; ++k) {
      const double desvio = escala * std::exp2(static_cast<double>(k) / kPorOctava);
      xs.push_back(ancla - desvio);
      xs.push_back(ancla + desvio);
    }
  }
  constexpr int kPasos = 4096;
  for (int i = -kPasos; i <= kPasos; ++i) xs.push_back(escala * 4 * i / kPasos);
  xs.erase(std::remove_if(xs.begin(), xs.end(), [](double x) { return !std::isfinite(x); }),
           xs.end());
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

  struct Cambio {
    double x;
    std::uint8_t antes, despues;
  };
  std::vector<Cambio> cambios;
  std::uint8_t anterior = regla->Punto(xs[0], d - xs[0], 0);
  for (std::size_t i = 1; i < xs.size(); ++i) {
    const std::uint8_t region = regla->Punto(xs[i], d - xs[i], 0);
    if (region != anterior) {
      cambios.push_back({Biseccion(*regla, d, xs[i - 1], xs[i]), anterior, region});
    }
    anterior = region;
  }
  // Where the boundary touches the axis at a saddle of the rule's quantity
  // (Roche's Lagrange points), the rounding of values level with the
  // saddle's makes the region flicker over a few metres: such a cluster is
  // one crossing, at the Lagrange point when it holds one, or none when the
  // regions on both sides are the same.
  const double junto = 1e-8 * escala;
  for (std::size_t i = 0; i < cambios.size();) {
    std::size_t j = i;
    while (j + 1 < cambios.size() && cambios[j + 1].x - cambios[j].x <= junto) ++j;
    if (cambios[i].antes != cambios[j].despues) {
      double x = cambios[i + (j - i) / 2].x;
      for (const double ancla : anclas) {
        if (ancla >= cambios[i].x - junto && ancla <= cambios[j].x + junto) x = ancla;
      }
      cortes.push_back(x);
    }
    i = j + 1;
  }
  return cortes;
}

}  // namespace velindor
