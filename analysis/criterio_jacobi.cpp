// Where can a particle of Jacobi constant C go: the regions of the restricted
// three-body problem at C.
//
// A point is forbidden where 2 Omega < C, Omega the effective potential in
// the units of ModeloJacobi: a particle of that C would need an imaginary
// speed there. The allowed points fall in three realms, as Koon, Lo,
// Marsden and Ross divide them: the minor body's between the planes across
// the axis through L1 and L2, the major body's on the far side of L1's, and
// the exterior realm beyond L2's plane and around both. A point on a body's
// side of the planes is in that body's realm while 2 Omega still grows
// towards the body's centre along the ray from it (the inner, bounded side
// of the zero-velocity curve), and in the exterior realm past the valley,
// where the centrifugal term makes 2 Omega grow outwards.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>

#include "analysis/cota.h"
#include "analysis/criterio.h"
#include "analysis/curvas_nivel.h"
#include "plot/ejecucion.h"
#include "plot/variantes.h"

namespace velindor {

namespace {

constexpr std::uint8_t kExterior = 2;
constexpr std::uint8_t kProhibida = 3;

constexpr std::array<std::string_view, 4> kRegiones{"mayor", "menor", "exterior", "prohibida"};
constexpr std::array<Color, 4> kColores{colores::kDominaMayor, colores::kDominaMenor,
                                        Rgb(40, 70, 170), Rgb(96, 32, 32)};

struct Constantes {
  double unoSobreD;
  double mu;
  double unoMenosMu;
  double dosMu;
  double dosUnoMenosMu;
  double c;
  double xiL1;
  double xiL2;
};

// One point from its offsets from both centres in units of d (xi1 from the
// major body, xi2 from the minor one) and Y^2.
inline std::uint8_t Region(const Constantes& k, double xi1, double xi2, double y2) {
  const double x = xi1 - k.mu;
  const double r1 = std::sqrt(xi1 * xi1 + y2);
  const double r2 = std::sqrt(xi2 * xi2 + y2);
  const double i1 = 1 / r1;
  const double i2 = 1 / r2;
  const double dosOmega = x * x + y2 + k.dosUnoMenosMu * i1 + k.dosMu * i2;
  // Omega's derivative outwards along the ray from each centre, times the
  // distance: grad Omega . (P - centre).
  const double i13 = i1 * i1 * i1;
  const double i23 = i2 * i2 * i2;
  const double radialMayor = x * xi1 + y2 - k.unoMenosMu * i1 - k.mu * (xi2 * xi1 + y2) * i23;
  const double radialMenor = x * xi2 + y2 - k.unoMenosMu * (xi1 * xi2 + y2) * i13 - k.mu * i2;
  const bool ladoMenor = xi2 >= k.xiL1;
  const std::uint8_t realm =
      xi2 >= k.xiL2 ? kExterior
                    : (ladoMenor ? (radialMenor < 0 ? kRegionMenor : kExterior)
                                 : (radialMayor < 0 ? kRegionMayor : kExterior));
  const std::uint8_t region = dosOmega < k.c ? kProhibida : realm;
  // No value (a centre itself, lengths whose squares overflow): the nearer
  // body.
  return std::isnan(dosOmega) ? (r2 <= r1 ? kRegionMenor : kRegionMayor) : region;
}

// Region's steps on bounds (see cota.h): the region when every point of the
// block gets it, else none. Valid bounds leave 2 Omega finite, so no point
// takes the NaN fallback.
std::optional<std::uint8_t> RegionBloque(const Constantes& k, const cota::Cota& xi1,
                                         const cota::Cota& xi2, const cota::Cota& yn) {
  using namespace cota;
  const Cota y2 = Cuadrado(yn);
  const Cota uno = Exacta(1);
  const Cota x = xi1 - Exacta(k.mu);
  const Cota i1 = uno / Raiz(Cuadrado(xi1) + y2);
  const Cota i2 = uno / Raiz(Cuadrado(xi2) + y2);
  const Cota dosOmega =
      Ambas(Cuadrado(x) + y2 + Exacta(k.dosUnoMenosMu) * i1 + Exacta(k.dosMu) * i2,
            DosCentros(k.dosUnoMenosMu, k.dosMu, 1, k.mu, xi1, xi2, yn));
  const int prohibida = Menor(dosOmega, Exacta(k.c));
  if (prohibida == 1) return kProhibida;
  if (prohibida != 0) return std::nullopt;
  const int antesDeL2 = Menor(xi2, Exacta(k.xiL2));
  if (antesDeL2 == 0) return kExterior;
  if (antesDeL2 != 1) return std::nullopt;
  const Cota cero = Exacta(0);
  const int ladoMayor = Menor(xi2, Exacta(k.xiL1));
  if (ladoMayor == 0) {
    const Cota radial = x * xi2 + y2 - Exacta(k.unoMenosMu) * (xi1 * xi2 + y2) * (Cuadrado(i1) * i1) -
                        Exacta(k.mu) * i2;
    const int dentro = Menor(radial, cero);
    if (dentro < 0) return std::nullopt;
    return dentro == 1 ? kRegionMenor : kExterior;
  }
  if (ladoMayor == 1) {
    const Cota radial = x * xi1 + y2 - Exacta(k.unoMenosMu) * i1 -
                        Exacta(k.mu) * (xi2 * xi1 + y2) * (Cuadrado(i2) * i2);
    const int dentro = Menor(radial, cero);
    if (dentro < 0) return std::nullopt;
    return dentro == 1 ? kRegionMayor : kExterior;
  }
  return std::nullopt;
}

VELINDOR_VARIANTES_X86 void TramoJacobi(const double* __restrict xs, const double* __restrict dxs,
                                        int n, double y2, const Constantes& k,
                                        std::uint8_t* __restrict regiones) {
  for (int c = 0; c < n; ++c) {
    regiones[c] = Region(k, xs[c] * k.unoSobreD, -(dxs[c] * k.unoSobreD), y2);
  }
}

// The side of 2 Omega - C at points of the zero-velocity curves' grid and
// bisections, (xi1, y) offsets from the major body's centre: the same
// operations, in the same order, as ModeloJacobi::DosOmega(xi1, xi1 - 1, y)
// - c, point by point.
VELINDOR_VARIANTES_X86 void LadosJacobi(const double* __restrict xs, const double* __restrict ys,
                                        int n, double mu, double dosUnoMenosMu, double dosMu,
                                        double c, std::uint8_t* __restrict dentro) {
  for (int i = 0; i < n; ++i) {
    const double xi1 = xs[i];
    const double y = ys[i];
    const double xi2 = xi1 - 1;
    const double x = xi1 - mu;
    const double y2 = y * y;
    const double r1 = std::sqrt(xi1 * xi1 + y2);
    const double r2 = std::sqrt(xi2 * xi2 + y2);
    const double v = x * x + y2 + dosUnoMenosMu / r1 + dosMu / r2 - c;
    dentro[i] = !(v < 0);
  }
}

class ReglaJacobi final : public ReglaCriterio {
 public:
  ReglaJacobi(const ModeloJacobi& m, double c) : m_(m) {
    k_.unoSobreD = 1 / m.d;
    k_.mu = m.mu;
    k_.unoMenosMu = m.unoMenosMu;
    k_.dosMu = 2 * m.mu;
    k_.dosUnoMenosMu = 2 * m.unoMenosMu;
    k_.c = c;
    k_.xiL1 = m.xiL1;
    k_.xiL2 = m.xiL2;
  }

  void Tramo(const double* xs, const double* dxs, int n, double y,
             std::uint8_t* regiones) const override {
    const double yn = y * k_.unoSobreD;
    TramoJacobi(xs, dxs, n, yn * yn, k_, regiones);
  }

  std::optional<std::uint8_t> Bloque(double x0, double x1, double dx0, double dx1, double y0,
                                     double y1) const override {
    using cota::Exacta;
    const double u = k_.unoSobreD;
    return RegionBloque(k_, Exacta(x0 * u, x1 * u), Exacta(-(dx0 * u), -(dx1 * u)),
                        Exacta(y0 * u, y1 * u));
  }

  LecturaCriterio Leer(double x, double dx, double y) const override {
    const double dosOmega = m_.DosOmega(x * k_.unoSobreD, -(dx * k_.unoSobreD), y * k_.unoSobreD);
    return {Punto(x, dx, y), {{"jacobi", dosOmega}, {"jacobiSi", dosOmega * m_.unidadC}}};
  }

  // The zero-velocity curves 2 Omega = C. One figure asks for the same
  // ones up to three times (to frame the minor body's region, as the
  // criterion's boundary and as the overlay of the same C): the last ones
  // traced are kept with the numbers they were traced from.
  std::vector<Curva> Frontera() const override {
    const double c = k_.c;
    if (!(c > 0) || !std::isfinite(c)) return {};
    const std::array<double, 4> clave{m_.mu, m_.unoMenosMu, m_.d, c};
    static std::mutex cerrojo;
    static std::array<double, 4> ultimaClave{};
    static std::optional<std::vector<Curva>> ultimas;
    {
      const std::lock_guard<std::mutex> cerrado(cerrojo);
      if (ultimas && std::memcmp(clave.data(), ultimaClave.data(), sizeof clave) == 0) return *ultimas;
    }
    std::vector<Curva> curvas = Trazar(c);
    const std::lock_guard<std::mutex> cerrado(cerrojo);
    ultimaClave = clave;
    ultimas = curvas;
    return curvas;
  }

 private:
  // Traced over the square that holds them all (2 Omega > X^2 + Y^2, so
  // none lies beyond sqrt(C) of the barycentre). A body's oval too small
  // for that grid is traced on a grid of its own about the body.
  std::vector<Curva> Trazar(double c) const {
    auto f = [&](double xi1, double y) { return m_.DosOmega(xi1, xi1 - 1, y) - c; };
    const double dosUnoMenosMu = 2 * m_.unoMenosMu;
    const double dosMu = 2 * m_.mu;
    std::vector<double> ysFila;
    LadosNivel lados;
    lados.fila = [&](const double* xs, int n, double y, std::uint8_t* dentro) {
      ysFila.assign(static_cast<std::size_t>(n), y);
      LadosJacobi(xs, ysFila.data(), n, m_.mu, dosUnoMenosMu, dosMu, c, dentro);
    };
    lados.puntos = [&](const double* xs, const double* ys, int n, std::uint8_t* dentro) {
      LadosJacobi(xs, ys, n, m_.mu, dosUnoMenosMu, dosMu, c, dentro);
    };
    // The square in offsets from the major body's centre (xi1).
    const double lado = std::sqrt(c) + 0.05;
    constexpr int kCeldas = 640;
    const double paso = 2 * lado / kCeldas;
    std::vector<Curva> curvas;
    struct Caja {
      double x0, x1, y0, y1;
    };
    std::vector<Caja> cajas;
    const std::array<double, 2> centros{0.0, 1.0};
    const std::array<double, 2> masas{m_.unoMenosMu, m_.mu};
    for (int b = 0; b < 2; ++b) {
      // Near the body, 2 Omega is 2 mass / r plus at most about 3 + mass of
      // the rest: the oval's radius is about 2 mass / (C - 3.5).
      const double resto = c - 3.5;
      if (!(resto > 0)) continue;
      const double radio = 2 * masas[b] / resto;
      if (!(radio * 4 < 0.05 && radio * 2 < 8 * paso)) continue;
      const double h = radio * 4;
      cajas.push_back({centros[b] - h, centros[b] + h, -h, h});
      for (Curva& curva : CurvasNivel(f, {centros[b] - h, -h, centros[b] + h, h, 128, 128}, {}, lados)) {
        curvas.push_back(std::move(curva));
      }
    }
    auto omitir = [&](double x, double y) {
      return std::any_of(cajas.begin(), cajas.end(), [&](const Caja& k) {
        return x >= k.x0 - paso && x <= k.x1 + paso && y >= k.y0 - paso && y <= k.y1 + paso;
      });
    };
    for (Curva& curva : CurvasNivel(f, {-lado, -lado, lado, lado, kCeldas, kCeldas},
                                    cajas.empty() ? std::function<bool(double, double)>{}
                                                  : std::function<bool(double, double)>(omitir),
                                    lados)) {
      curvas.push_back(std::move(curva));
    }
    // In metres.
    for (Curva& curva : curvas) {
      for (PuntoPlano& p : curva) p = {p.x * m_.d, p.y * m_.d};
    }
    return curvas;
  }

  ModeloJacobi m_;
  Constantes k_{};
};

std::unique_ptr<ReglaCriterio> PrepararCon(const DatosCuerpos& datos,
                                           const ParametrosCriterio& parametros) {
  ExigirCriterioFisico(datos, "criterio jacobi");
  const std::optional<ModeloJacobi> m = PrepararModeloJacobi(datos);
  if (!m) ExigirCriterioFisico({}, "criterio jacobi");  // masses too far apart to form a ratio
  return std::make_unique<ReglaJacobi>(*m, parametros.jacobi.En(*m));
}

std::unique_ptr<ReglaCriterio> Preparar(const DatosCuerpos& datos) { return PrepararCon(datos, {}); }

}  // namespace

const Criterio& CriterioJacobi() {
  static const Criterio kCriterio{"jacobi", "Curvas de velocidad nula (2Ω = C)", kRegiones,
                                  kColores, Preparar, PrepararCon};
  return kCriterio;
}

}  // namespace velindor
