// About which body is the motion simpler: Laplace's sphere of influence.
//
// In the major body's frame a point feels the central pull G M / |P|^2 and
// the perturbation by m, G m [(D - P) / |D - P|^3 - D / |D|^3]; in the minor
// body's frame the central pull G m / |P - D|^2 and the perturbation by M,
// G M [D / |D|^3 - P / |P|^3]. The minor body's sphere of influence is where
// the perturbation over the central pull is the smaller in its frame.
//
// In units of d (the minor body at V = (1, 0)) both perturbations have the
// form F = U / |U|^3 - V with e = U - V: U = P for the minor body's frame,
// U = V - P for the major's. Near the body where e is small the two terms
// cancel; written as F = (e - V c) / |U|^3 with c = |U|^3 - 1 =
// (|U| - 1)(|U|^2 + |U| + 1) and |U| - 1 = e.(2 V + e) / (|U| + 1), no
// difference of nearly equal numbers is left, at any distance.
#include <array>
#include <cmath>

#include "analysis/cota.h"
#include "analysis/criterio.h"
#include "plot/aritmetica.h"
#include "plot/variantes.h"

namespace velindor {

namespace {

constexpr std::array<std::string_view, 2> kRegiones{"mayor", "menor"};
constexpr std::array<Color, 2> kColores{colores::kDominaMayor, colores::kDominaMenor};
constexpr double kPi = 3.14159265358979323846;

struct Razones {
  double menor;  // perturbation by M over the minor body's pull, in its frame
  double mayor;  // perturbation by m over the major body's pull, in its frame
};

// Both ratios at a point given in units of d: xn, dxn = 1 - xn, y2 = yn^2.
inline Razones CalcularRazones(double xn, double dxn, double y2, double Msobrem,
                               double msobreM) {
  const double r1 = std::sqrt(xn * xn + y2);
  const double r2 = std::sqrt(dxn * dxn + y2);
  // Minor body's frame: U = P, e = (-dxn, yn).
  const double ea = -dxn;
  const double ua = (2 * ea + (ea * ea + y2)) / (r1 + 1);
  const double ca = ua * (r1 * r1 + r1 + 1);
  const double fa = (ea - ca) * (ea - ca) + y2;
  const double r13 = r1 * r1 * r1;
  // Major body's frame: U = V - P, e = (-xn, -yn).
  const double eb = -xn;
  const double ub = (2 * eb + (eb * eb + y2)) / (r2 + 1);
  const double cb = ub * (r2 * r2 + r2 + 1);
  const double fb = (eb - cb) * (eb - cb) + y2;
  const double r23 = r2 * r2 * r2;
  return {Msobrem * (std::sqrt(fa) / r13) * (r2 * r2),
          msobreM * (std::sqrt(fb) / r23) * (r1 * r1)};
}

// The same comparison without the two quotients by the cubes: the minor
// body's side times r1^3 r2^3 against the major body's side times the
// same. The maps use this; the readout, the ratios themselves.
inline Razones LadosComparados(double xn, double dxn, double y2, double Msobrem,
                               double msobreM) {
  const double r1 = std::sqrt(xn * xn + y2);
  const double r2 = std::sqrt(dxn * dxn + y2);
  const double ea = -dxn;
  const double ua = (2 * ea + (ea * ea + y2)) / (r1 + 1);
  const double ca = ua * (r1 * r1 + r1 + 1);
  const double fa = (ea - ca) * (ea - ca) + y2;
  const double eb = -xn;
  const double ub = (2 * eb + (eb * eb + y2)) / (r2 + 1);
  const double cb = ub * (r2 * r2 + r2 + 1);
  const double fb = (eb - cb) * (eb - cb) + y2;
  const double r12 = r1 * r1;
  const double r22 = r2 * r2;
  return {Msobrem * std::sqrt(fa) * (r22 * (r22 * r2)), msobreM * std::sqrt(fb) * (r12 * (r12 * r1))};
}

inline std::uint8_t RegionDe(const Razones& z, double xn, double dxn) {
  if (std::isnan(z.menor) || std::isnan(z.mayor)) {
    return std::fabs(dxn) < std::fabs(xn) ? kRegionMenor : kRegionMayor;
  }
  return z.menor < z.mayor ? kRegionMenor : kRegionMayor;
}

VELINDOR_VARIANTES_X86 void TramoLaplace(const double* __restrict xs,
                                         const double* __restrict dxs, int n, double y2,
                                         double unoSobreD, double Msobrem, double msobreM,
                                         double* __restrict menores, double* __restrict mayores) {
  for (int c = 0; c < n; ++c) {
    const Razones z = LadosComparados(xs[c] * unoSobreD, dxs[c] * unoSobreD, y2, Msobrem, msobreM);
    menores[c] = z.menor;
    mayores[c] = z.mayor;
  }
}

class ReglaLaplace final : public ReglaCriterio {
 public:
  explicit ReglaLaplace(const DatosCuerpos& d)
      : d_(d.DistanciaCuerpos),
        unoSobreD_(1 / d.DistanciaCuerpos),
        Msobrem_(d.MasaMayor / d.MasaMenor),
        msobreM_(d.MasaMenor / d.MasaMayor) {}

  void Tramo(const double* xs, const double* dxs, int n, double y,
             std::uint8_t* regiones) const override {
    constexpr int kBloque = 256;
    double menores[kBloque];
    double mayores[kBloque];
    const double yn = y * unoSobreD_;
    const double y2 = yn * yn;
    for (int desde = 0; desde < n; desde += kBloque) {
      const int k = n - desde < kBloque ? n - desde : kBloque;
      TramoLaplace(xs + desde, dxs + desde, k, y2, unoSobreD_, Msobrem_, msobreM_, menores,
                   mayores);
      for (int i = 0; i < k; ++i) {
        regiones[desde + i] = RegionDe({menores[i], mayores[i]}, xs[desde + i], dxs[desde + i]);
      }
    }
  }

  // LadosComparados on bounds (see cota.h); valid bounds leave no NaN for
  // RegionDe's fallback.
  std::optional<std::uint8_t> Bloque(double x0, double x1, double dx0, double dx1, double y0,
                                     double y1) const override {
    using namespace cota;
    const double u = unoSobreD_;
    const Cota xn = Exacta(x0 * u, x1 * u);
    const Cota dxn = Exacta(dx0 * u, dx1 * u);
    const Cota y2 = Cuadrado(Exacta(y0 * u, y1 * u));
    const Cota uno = Exacta(1);
    const Cota dos = Exacta(2);
    const Cota r1 = Raiz(Cuadrado(xn) + y2);
    const Cota r2 = Raiz(Cuadrado(dxn) + y2);
    const Cota ea = -dxn;
    const Cota ua = (dos * ea + (Cuadrado(ea) + y2)) / (r1 + uno);
    const Cota ca = ua * (Cuadrado(r1) + r1 + uno);
    const Cota fa = Cuadrado(ea - ca) + y2;
    const Cota eb = -xn;
    const Cota ub = (dos * eb + (Cuadrado(eb) + y2)) / (r2 + uno);
    const Cota cb = ub * (Cuadrado(r2) + r2 + uno);
    const Cota fb = Cuadrado(eb - cb) + y2;
    const Cota r12 = Cuadrado(r1);
    const Cota r22 = Cuadrado(r2);
    const Cota menor = Exacta(Msobrem_) * Raiz(fa) * (r22 * (r22 * r2));
    const Cota mayor = Exacta(msobreM_) * Raiz(fb) * (r12 * (r12 * r1));
    return RegionSegun(Menor(menor, mayor), kRegionMenor, kRegionMayor);
  }

  LecturaCriterio Leer(double x, double dx, double y) const override {
    const double yn = y * unoSobreD_;
    const Razones z = CalcularRazones(x * unoSobreD_, dx * unoSobreD_, yn * yn, Msobrem_, msobreM_);
    return {Punto(x, dx, y), {{"razonMarcoMenor", z.menor}, {"razonMarcoMayor", z.mayor}}};
  }

  // The surface about the lighter body, along rays from its centre: the
  // first place outwards where the lighter body's frame stops being the
  // quieter one. A ray that never leaves it within a thousand times the
  // distance leaves a gap.
  std::vector<Curva> Frontera() const override {
    const bool menorLigero = msobreM_ <= 1;
    const double q = menorLigero ? msobreM_ : Msobrem_;
    const double escala = std::pow(q, 0.4);
    std::vector<Curva> curvas;
    Curva actual;
    constexpr int kRayos = 720;
    for (int k = 0; k <= kRayos; ++k) {
      const double t = 2 * kPi * k / kRayos;
      const double ux = std::cos(t);
      const double uy = std::sin(t);
      // The point at distance s from the lighter body, in units of d.
      auto diferencia = [&](double s) {
        double xn, dxn;
        if (menorLigero) {
          dxn = -s * ux;
          xn = 1 - dxn;
        } else {
          xn = s * ux;
          dxn = 1 - xn;
        }
        const double yn = s * uy;
        const Razones z = CalcularRazones(xn, dxn, yn * yn, Msobrem_, msobreM_);
        return menorLigero ? z.menor - z.mayor : z.mayor - z.menor;
      };
      double lo = escala * 1e-3;
      double hi = lo;
      bool hallado = false;
      while (hi < 1e3) {
        hi = lo * 1.05;
        if (diferencia(hi) >= 0) {
          hallado = true;
          break;
        }
        lo = hi;
      }
      if (!hallado) {
        if (actual.size() > 1) curvas.push_back(actual);
        actual.clear();
        continue;
      }
      for (int i = 0; i < 200; ++i) {
        const double medio = lo + (hi - lo) / 2;
        if (medio <= lo || medio >= hi) break;
        (diferencia(medio) >= 0 ? hi : lo) = medio;
      }
      const double s = lo + (hi - lo) / 2;
      const double desplazamiento = d_ * (s * ux);
      const double x = menorLigero ? d_ + desplazamiento : desplazamiento;
      actual.push_back({x, d_ * (s * uy)});
    }
    if (actual.size() > 1) curvas.push_back(actual);
    return curvas;
  }

 private:
  double d_;
  double unoSobreD_;
  double Msobrem_;
  double msobreM_;
};

std::unique_ptr<ReglaCriterio> Preparar(const DatosCuerpos& datos) {
  ExigirCriterioFisico(datos, "criterio laplace");
  return std::make_unique<ReglaLaplace>(datos);
}

}  // namespace

const Criterio& CriterioLaplace() {
  static const Criterio kCriterio{"laplace", "Esfera de influencia (Laplace, exacta)", kRegiones,
                                  kColores, Preparar};
  return kCriterio;
}

}  // namespace velindor
