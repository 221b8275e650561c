// Who pulls harder: the major body where g1 >= g2, the run's own rule.
#include <array>
#include <cmath>

#include "analysis/cota.h"
#include "analysis/criterio.h"
#include "analysis/tramo_denso.h"
#include "plot/ejecucion.h"

namespace velindor {

namespace {

constexpr std::array<std::string_view, 2> kRegiones{"mayor", "menor"};
constexpr std::array<Color, 2> kColores{colores::kDominaMayor, colores::kDominaMenor};

class ReglaAceleracion final : public ReglaCriterio {
 public:
  // Only the masses are kept, because the distance reaches Tramo already split into x and dx.
  explicit ReglaAceleracion(const DatosCuerpos& d) : M_(d.MasaMayor), m_(d.MasaMenor) {}

  void Tramo(const double* xs, const double* dxs, int n, double y,
             std::uint8_t* regiones) const override {
    double rs[kTramoDenso];
    double ds[kTramoDenso];
    double g1s[kTramoDenso];
    double g2s[kTramoDenso];
    double controles[kTramoDenso];
    const double y2 = y * y;
    for (int desde = 0; desde < n; desde += kTramoDenso) {
      // The row is worked in chunks of at most kTramoDenso points so that it fits the stack
      // buffers, and the last chunk takes whatever remains.
      const int k = n - desde < kTramoDenso ? n - desde : kTramoDenso;
      TramoDenso(xs + desde, dxs + desde, k, y2, M_, m_, rs, ds, g1s, g2s, controles);
      for (int i = 0; i < k; ++i) {
        // When TramoDenso flags a point or y2 is infinite, the pulls are not compared; the point
        // falls back to comparing ds with rs, and a NaN there gives the major body.
        const bool valido = controles[i] == 0 && std::isfinite(y2);
        // A tie g1 == g2 goes to the major body.
        const bool mayor = valido ? g1s[i] >= g2s[i] : !(ds[i] < rs[i]);
        regiones[desde + i] = mayor ? kRegionMayor : kRegionMenor;
      }
    }
  }

  // TramoDenso's steps on bounds (see cota.h). Valid bounds keep every step
  // finite, so the pixels take the comparison of the pulls, not their
  // fallback.
  std::optional<std::uint8_t> Bloque(double x0, double x1, double dx0, double dx1, double y0,
                                     double y1) const override {
    using namespace cota;
    const Cota y2 = Cuadrado(Exacta(y0, y1));
    const Cota r = Raiz(Cuadrado(Exacta(x0, x1)) + y2);
    // If the block touches a centre, Raiz gives an invalid bound, so Bloque gives none and the
    // pixels decide there.
    const Cota g1 = Exacta(M_) / Cuadrado(r) * Exacta(kGravitacion);
    const Cota d = Raiz(y2 + Cuadrado(Exacta(dx0, dx1)));
    const Cota g2 = Exacta(m_) / Cuadrado(d) * Exacta(kGravitacion);
    // A certain g1 < g2 means the minor body; a certain g1 >= g2 means the major body.
    return RegionSegun(Menor(g1, g2), kRegionMenor, kRegionMayor);
  }

  LecturaCriterio Leer(double x, double dx, double y) const override {
    return {Punto(x, dx, y), {}};
  }

  std::vector<Curva> Frontera() const override { return {}; }

 private:
  double M_;
  double m_;
};

std::unique_ptr<ReglaCriterio> Preparar(const DatosCuerpos& datos) {
  return std::make_unique<ReglaAceleracion>(datos);
}

}  // namespace

const Criterio& CriterioAceleracion() {
  // CortesEje recognises this criterion by the address of this one static instance, so a copy made
  // by Con() would be treated as some other criterion.
  static const Criterio kCriterio{"aceleracion", "Frontera g1 = g2", kRegiones, kColores,
                                  Preparar};
  return kCriterio;
}

}  // namespace velindor
