// Whose lobe is it in, in the frame that turns with them: the Roche lobes.
//
// In the frame rotating with both bodies the effective potential is
// Phi = -G M / |P| - G m / |P - D| - Omega^2 |P - C|^2 / 2. A point whose Phi is
// below Phi(L1) lies in a body's lobe when it is on that body's side of the
// plane across the axis at L1 and Phi still rises outwards along the ray from
// that body's centre (or it is nearer that centre than L1 is); otherwise it
// is in the outer region, beyond both lobes. Above Phi(L1) the point lies in
// one of the zero-velocity bands between the levels of the Lagrange points.
#include <algorithm>
#include <array>
#include <cmath>

#include "analysis/cota.h"
#include "analysis/criterio.h"
#include "plot/ejecucion.h"
#include "plot/variantes.h"

namespace velindor {

namespace {

constexpr std::uint8_t kBanda1 = 2;    // from Phi(L1) to the lower of the outer saddles
constexpr std::uint8_t kBanda2 = 3;    // between the two outer saddles
constexpr std::uint8_t kBanda3 = 4;    // from the higher one to Phi(L4)
constexpr std::uint8_t kExterior = 5;  // below Phi(L1), outside both lobes
constexpr std::uint8_t kBajoL1 = 255;  // a block's psi below Phi(L1), its region not yet known

constexpr std::array<std::string_view, 6> kRegiones{"mayor",  "menor",  "banda1",
                                                    "banda2", "banda3", "exterior"};
// Blue, plum and ochre for the bands: the plum is darker than the blue so
// that the two stay apart under protanopia too.
constexpr std::array<Color, 6> kColores{colores::kDominaMayor, colores::kDominaMenor,
                                        Rgb(40, 70, 170),      Rgb(100, 40, 110),
                                        Rgb(170, 110, 50),     Rgb(70, 70, 70)};
constexpr double kPi = 3.14159265358979323846;

// The constants of the loop.
struct Constantes {
  double unoSobreD;
  double nu;
  double unoMenosNu;
  double s1;
  double unoMenosS1;
  double psiL1;
  double psiA;  // the lower outer saddle
  double psiB;  // the higher one
  std::uint8_t ligero;
  std::uint8_t pesado;
};

// One point from el, xh (model units) and y^2: psi and the region. The
// reciprocals keep the divisions to three.
[[gnu::always_inline]] inline std::uint8_t Region(const Constantes& k, double el, double xh,
                                                 double y2) {
  const double rl2 = el * el + y2;
  const double rl = std::sqrt(rl2);
  const double rh = std::sqrt(xh * xh + y2);
  const double a = 1 / (1 + rh);
  const double irh = 1 / rh;
  const double irl = 1 / rl;
  const double unoMenosRh = -(2 * el + rl2) * a;
  const double psi =
      k.unoMenosNu * (el * unoMenosRh * (2 + rh) + rl2) * a * irh - 0.5 * rl2 - k.nu * irl;
  const double irh3 = irh * irh * irh;
  const double irl3 = irl * irl * irl;
  // Phi's derivative outwards along the ray from each centre, times the
  // distance.
  const double radialLigero =
      k.unoMenosNu * (el * xh + y2) * irh3 + k.nu * irl - (el * (xh - k.nu) + y2);
  const double radialPesado =
      k.unoMenosNu * irh + k.nu * (xh * el + y2) * irl3 - (xh * (xh - k.nu) + y2);
  const bool ladoLigero = el > -k.s1;
  const bool lobuloLigero = rl < k.s1 || radialLigero > 0;
  const bool lobuloPesado = rh < k.unoMenosS1 || radialPesado > 0;
  const std::uint8_t bajo =
      ladoLigero ? (lobuloLigero ? k.ligero : kExterior) : (lobuloPesado ? k.pesado : kExterior);
  const std::uint8_t alto = psi < k.psiA ? kBanda1 : (psi < k.psiB ? kBanda2 : kBanda3);
  const std::uint8_t region = psi < k.psiL1 ? bajo : alto;
  // No value (a centre itself, or lengths whose squares overflow): the
  // nearer body.
  return std::isnan(psi) ? (rl <= rh ? k.ligero : k.pesado) : region;
}

// Region's steps on bounds (see cota.h): the region when every point of the
// block gets it, else none. Valid bounds leave psi finite, so no point takes
// the NaN fallback.
std::optional<std::uint8_t> RegionBloque(const Constantes& k, const cota::Cota& el,
                                         const cota::Cota& xh, const cota::Cota& yn) {
  using namespace cota;
  const Cota y2 = Cuadrado(yn);
  const Cota uno = Exacta(1);
  const Cota rl2 = Cuadrado(el) + y2;
  const Cota rl = Raiz(rl2);
  const Cota rh = Raiz(Cuadrado(xh) + y2);
  const Cota a = uno / (uno + rh);
  const Cota irh = uno / rh;
  const Cota irl = uno / rl;
  const Cota unoMenosRh = -((Exacta(2) * el + rl2) * a);
  const Cota psiPixel = Exacta(k.unoMenosNu) * (el * unoMenosRh * (Exacta(2) + rh) + rl2) * a *
                            irh -
                        Exacta(0.5) * rl2 - Exacta(k.nu) * irl;
  // The same psi straight from Phi's definition, each term of one distance
  // (the centrifugal one about the barycentre, at xh = nu), which bounds it
  // far more tightly over a block than the pixels' formula does:
  // psi = -(1 - nu) / rh - nu / rl - ((xh - nu)^2 + y^2) / 2
  //       + (1 - nu) + (1 - nu)^2 / 2.
  // The pixels' el and xh are rounded apart, so xh = 1 + el only to a few
  // units in the last place of 1 + |el|; the two formulas then part by a
  // few such units times factors of order one (near the heavier centre the
  // pixels' 1 / rh comes with a factor that vanishes with rh), far inside
  // the margin, which is at least 1e-9 of the constant term.
  const Cota unoMenosNu = Exacta(k.unoMenosNu);
  const Cota constante = unoMenosNu + Exacta(0.5) * Cuadrado(unoMenosNu);
  const Cota psiTerminos = -(unoMenosNu * irh) - Exacta(k.nu) * irl -
                           Exacta(0.5) * (Cuadrado(xh - Exacta(k.nu)) + y2) + constante;
  // Where psi stands against the levels: a band, kBajoL1 below Phi(L1), or
  // none when the bounds straddle a level.
  auto nivel = [&k](const Cota& psi) -> std::optional<std::uint8_t> {
    const int bajo = Menor(psi, Exacta(k.psiL1));
    if (bajo == 1) return kBajoL1;
    if (bajo != 0) return std::nullopt;
    const int enA = Menor(psi, Exacta(k.psiA));
    if (enA == 1) return kBanda1;
    const int enB = Menor(psi, Exacta(k.psiB));
    if (enA == 0 && enB == 1) return kBanda2;
    if (enA == 0 && enB == 0) return kBanda3;
    return std::nullopt;
  };
  // The two formulas above decide some blocks (a third of those bounded at
  // the default view); the mean value theorem's bound, the dearest, is
  // worked out only for those they leave. Either way the margin is that of
  // bounds holding psiPixel's magnitude, which covers the pixels' rounding.
  const Cota psi = Ambas(psiPixel, psiTerminos);
  std::optional<std::uint8_t> donde = nivel(psi);
  if (!donde) {
    // el = xh - 1 but for the roundings of the position, its difference
    // from d and the products by 1 / d: a few units in the last place of
    // 1 + |xh| + |el|, allowed here 32.
    const double e = 0x1p-48 * (1 + xh.MaxAbs() + el.MaxAbs()) + kDiminuto;
    const Cota w = Exacta(-1 - e, -1 + e);
    donde = nivel(Ambas(psi, DosCentrosEnEje(-k.unoMenosNu, -k.nu, -0.5, k.nu, xh, el, w, yn) +
                                 constante));
  }
  if (!donde) return std::nullopt;
  if (*donde != kBajoL1) return *donde;
  const Cota cero = Exacta(0);
  const int ladoLigero = Menor(Exacta(-k.s1), el);
  if (ladoLigero == 1) {
    const Cota radial = Exacta(k.unoMenosNu) * (el * xh + y2) * (Cuadrado(irh) * irh) +
                        Exacta(k.nu) * irl - (el * (xh - Exacta(k.nu)) + y2);
    const int lobulo = Alguno(Menor(rl, Exacta(k.s1)), Menor(cero, radial));
    if (lobulo < 0) return std::nullopt;
    return lobulo == 1 ? k.ligero : kExterior;
  }
  if (ladoLigero == 0) {
    const Cota radial = Exacta(k.unoMenosNu) * irh + Exacta(k.nu) * (xh * el + y2) *
                        (Cuadrado(irl) * irl) - (xh * (xh - Exacta(k.nu)) + y2);
    const int lobulo = Alguno(Menor(rh, Exacta(k.unoMenosS1)), Menor(cero, radial));
    if (lobulo < 0) return std::nullopt;
    return lobulo == 1 ? k.pesado : kExterior;
  }
  return std::nullopt;
}

VELINDOR_VARIANTES_X86 void TramoRoche(const double* __restrict xs, const double* __restrict dxs,
                                       int n, double y2, const Constantes& k, bool menorLigero,
                                       std::uint8_t* __restrict regiones) {
  if (menorLigero) {
    for (int c = 0; c < n; ++c) {
      regiones[c] = Region(k, -(dxs[c] * k.unoSobreD), xs[c] * k.unoSobreD, y2);
    }
  } else {
    for (int c = 0; c < n; ++c) {
      regiones[c] = Region(k, -(xs[c] * k.unoSobreD), dxs[c] * k.unoSobreD, y2);
    }
  }
}

class ReglaRoche final : public ReglaCriterio {
 public:
  ReglaRoche(const DatosCuerpos& d, const ModeloRoche& r) : r_(r), d_(d.DistanciaCuerpos) {
    k_.unoSobreD = 1 / d.DistanciaCuerpos;
    k_.nu = r.nu;
    k_.unoMenosNu = r.unoMenosNu;
    k_.s1 = r.s1;
    k_.unoMenosS1 = 1 - r.s1;
    k_.psiL1 = r.psiL1;
    k_.psiA = std::min(r.psiLigero, r.psiPesado);
    k_.psiB = std::max(r.psiLigero, r.psiPesado);
    k_.ligero = r.menorLigero ? kRegionMenor : kRegionMayor;
    k_.pesado = r.menorLigero ? kRegionMayor : kRegionMenor;
    // Phi in J/kg is the model's times G (M + m) / |d|.
    unidad_ = kGravitacion * (d.MasaMayor + d.MasaMenor) / std::fabs(d.DistanciaCuerpos);
    phi0_ = -r.unoMenosNu - 0.5 * r.unoMenosNu * r.unoMenosNu;
  }

  void Tramo(const double* xs, const double* dxs, int n, double y,
             std::uint8_t* regiones) const override {
    const double yn = y * k_.unoSobreD;
    TramoRoche(xs, dxs, n, yn * yn, k_, r_.menorLigero, regiones);
  }

  std::optional<std::uint8_t> Bloque(double x0, double x1, double dx0, double dx1, double y0,
                                     double y1) const override {
    using cota::Exacta;
    const double u = k_.unoSobreD;
    // The block's corners first, each as Tramo makes it: a block whose
    // corners fall in two regions is not one region, which four points tell
    // at a fraction of the bounds' cost. The thin bands between the Lagrange
    // points' levels cross many blocks so: over the default view, 1729 of
    // the 4060 blocks asked.
    const double el0 = r_.menorLigero ? -(dx0 * u) : -(x0 * u);
    const double el1 = r_.menorLigero ? -(dx1 * u) : -(x1 * u);
    const double xh0 = r_.menorLigero ? x0 * u : dx0 * u;
    const double xh1 = r_.menorLigero ? x1 * u : dx1 * u;
    const double yn0 = y0 * u;
    const double yn1 = y1 * u;
    const double y20 = yn0 * yn0;
    const double y21 = yn1 * yn1;
    const std::uint8_t esquina = Region(k_, el0, xh0, y20);
    if (Region(k_, el1, xh1, y21) != esquina || Region(k_, el0, xh0, y21) != esquina ||
        Region(k_, el1, xh1, y20) != esquina) {
      return std::nullopt;
    }
    return RegionBloque(k_, Exacta(el0, el1), Exacta(xh0, xh1), Exacta(yn0, yn1));
  }

  LecturaCriterio Leer(double x, double dx, double y) const override {
    const PuntoModelo p = AModelo(r_, k_.unoSobreD, x, dx, y);
    const double psi = r_.Psi(p.el, p.xh, p.y * p.y);
    return {Punto(x, dx, y),
            {{"phi", (psi + phi0_) * unidad_}, {"phiMenosL1", (psi - r_.psiL1) * unidad_}}};
  }

  // Both lobes' outlines in the orbital plane, along rays from each centre,
  // the rays closer together towards L1, where the outline has its cusp.
  std::vector<Curva> Frontera() const override {
    std::vector<Curva> curvas;
    for (const bool ligero : {true, false}) {
      Curva c;
      constexpr int kRayos = 720;
      const double haciaL1 = ligero ? -1 : 1;
      for (int i = 0; i <= kRayos; ++i) {
        // Angle from the direction of L1, denser near it: theta = 2 pi u^2
        // mirrored about half a turn.
        const double u = static_cast<double>(i) / kRayos;
        const double v = u <= 0.5 ? 2 * u : 2 * (1 - u);
        const double theta = (u <= 0.5 ? 1 : -1) * kPi * v * v;
        const double ux = haciaL1 * std::cos(theta);
        const double uy = std::sin(theta);
        const double t = RadioLobulo(r_, ligero, ux, uy, 0);
        // The point in units of d, from the lighter body (at 1) or the
        // heavier (at 0), then in metres.
        const double desplazamiento = t * ux;
        double x;
        if (ligero == r_.menorLigero) {
          // About the minor body.
          x = d_ + d_ * (r_.menorLigero ? desplazamiento : -desplazamiento);
        } else {
          x = d_ * (r_.menorLigero ? desplazamiento : -desplazamiento);
        }
        c.push_back({x, d_ * (t * uy)});
      }
      curvas.push_back(std::move(c));
    }
    return curvas;
  }

 private:
  ModeloRoche r_;
  double d_;
  Constantes k_{};
  double unidad_ = 0;
  double phi0_ = 0;
};

std::unique_ptr<ReglaCriterio> Preparar(const DatosCuerpos& datos) {
  ExigirCriterioFisico(datos, "criterio roche");
  const std::optional<ModeloRoche> r = PrepararModeloRoche(datos.MasaMayor, datos.MasaMenor);
  if (!r) ExigirCriterioFisico({}, "criterio roche");  // masses too far apart to form a ratio
  return std::make_unique<ReglaRoche>(datos, *r);
}

}  // namespace

const Criterio& CriterioRoche() {
  static const Criterio kCriterio{"roche", "Lóbulos de Roche (Φ = Φ(L1))", kRegiones, kColores,
                                  Preparar};
  return kCriterio;
}

}  // namespace velindor
