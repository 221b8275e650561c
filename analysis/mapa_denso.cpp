#include "analysis/mapa_denso.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <memory>
#include <stdexcept>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "analysis/criterio.h"
#include "analysis/figura.h"
#include "analysis/tramo_denso.h"
#include "plot/aritmetica.h"
#include "plot/ejecucion.h"
#include "scenario/fallo.h"

namespace velindor {

namespace {

// What the map decided for one pixel: the criterion's region, or inside the
// major body.
enum Dominio : std::uint8_t {
  kMayor = kRegionMayor,
  kMenor = kRegionMenor,
  kDentroMayor = 255,  // centre inside the major body: not evaluated
};

constexpr int kFilasPorBloque = 8;

constexpr const char* kDonde = "mapa denso";

constexpr double kTwipsAncho = kAnchoAreaPx * kTwipsPorPixel;

// The run's checked steps, reported as the dense map's.
double Comprobar(double v) { return aritmetica::Comprobar(v, kDonde); }
double Dividir(double a, double b) { return aritmetica::Dividir(a, b, kDonde); }

// The fixed quantities of the whole image, in metres from the major body's
// centre: each column's x and its distance along x to the minor body, each
// row's y.
struct Geometria {
  int ancho = 0;
  int alto = 0;
  double distancia = 0;
  double radioMayor = 0;
  double masaMayor = 0;
  double masaMenor = 0;
  std::vector<double> x;
  std::vector<double> dx;
  std::vector<double> y;
  // The criterion's rule; none for the acceleration's, which runs the
  // checked loop below.
  const ReglaCriterio* regla = nullptr;
};

// One row evaluated step by step, every step checked; the first fault throws.
void FilaComprobada(const Geometria& g, int fila, std::uint8_t* salida) {
  const double y = g.y[fila];
  const double y2 = Comprobar(y * y);
  for (int c = 0; c < g.ancho; ++c) {
    const double x = g.x[c];
    const double r = std::sqrt(Comprobar(Comprobar(x * x) + y2));
    if (g.radioMayor > 0 && r < g.radioMayor) {
      salida[c] = kDentroMayor;
      continue;
    }
    const double r2 = Comprobar(r * r);
    const double g1 = Comprobar(Dividir(g.masaMayor, r2) * kGravitacion);
    const double dx = g.dx[c];
    const double d = std::sqrt(Comprobar(y2 + Comprobar(dx * dx)));
    const double d2 = Comprobar(d * d);
    const double g2 = Comprobar(Dividir(g.masaMenor, d2) * kGravitacion);
    salida[c] = g1 >= g2 ? kMayor : kMenor;
  }
}

// One row without checks. Returns false when some intermediate result of an
// evaluated pixel is not finite (a division by zero shows as an infinite or
// invalid quotient); the row must then be evaluated step by step. A sum that
// overflows although every term is finite merely sends the row down the
// checked path, which then finds nothing to report.
bool FilaRapida(const Geometria& g, int fila, std::uint8_t* salida) {
  const double y = g.y[fila];
  const double y2 = y * y;
  if (!std::isfinite(y2)) return false;
  const double radioMayor = g.radioMayor > 0 ? g.radioMayor : 0;
  double rs[kTramoDenso];
  double ds[kTramoDenso];
  double g1s[kTramoDenso];
  double g2s[kTramoDenso];
  double controles[kTramoDenso];
  bool finitos = true;
  for (int desde = 0; desde < g.ancho; desde += kTramoDenso) {
    const int n = std::min(kTramoDenso, g.ancho - desde);
    TramoDenso(g.x.data() + desde, g.dx.data() + desde, n, y2, g.masaMayor, g.masaMenor, rs, ds,
               g1s, g2s, controles);
    for (int i = 0; i < n; ++i) {
      const bool dentro = rs[i] < radioMayor;
      salida[desde + i] = dentro ? kDentroMayor : (g1s[i] >= g2s[i] ? kMayor : kMenor);
      finitos &= dentro || controles[i] == 0;
    }
  }
  return finitos;
}

// One row by a criterion's rule. The rule gives every point a region and
// never faults; the pixels inside the major body are marked as the other
// rows mark them.
void FilaCriterio(const Geometria& g, int fila, std::uint8_t* salida) {
  const double y = g.y[fila];
  const double y2 = y * y;
  g.regla->Tramo(g.x.data(), g.dx.data(), g.ancho, y, salida);
  const double radioMayor = g.radioMayor > 0 ? g.radioMayor : 0;
  for (int c = 0; c < g.ancho; ++c) {
    const double x = g.x[c];
    if (std::sqrt(x * x + y2) < radioMayor) salida[c] = kDentroMayor;
  }
}

Geometria PrepararGeometria(const DatosCuerpos& datos, double factorEscala,
                            const SuperficieRaster& superficie) {
  Geometria g;
  g.ancho = superficie.AnchoPx();
  g.alto = superficie.AltoPx();
  g.distancia = datos.DistanciaCuerpos;
  g.radioMayor = datos.RadioMayor;
  g.masaMayor = datos.MasaMayor;
  g.masaMenor = datos.MasaMenor;

  // The run's frame: x from 0 to W, y from -H/2 to +H/2; the centre of pixel
  // (c, f) lies at ((c + 0.5) W / ancho, -H/2 + (f + 0.5) H / alto).
  const double ancho = superficie.AnchoInterior();
  const double alto = superficie.AltoInterior();
  const double arriba = -(superficie.AltoInterior() / 2);
  const double margen = Comprobar(Comprobar(datos.AnchoTotal / 6) + datos.RadioMayor);
  g.x.resize(g.ancho);
  g.dx.resize(g.ancho);
  for (int c = 0; c < g.ancho; ++c) {
    const double unidades = (c + 0.5) * ancho / g.ancho;
    g.x[c] = Comprobar(Dividir(unidades, factorEscala) - margen);
    g.dx[c] = Comprobar(g.distancia - g.x[c]);
  }
  g.y.resize(g.alto);
  for (int f = 0; f < g.alto; ++f) {
    const double unidades = arriba + (f + 0.5) * alto / g.alto;
    g.y[f] = Comprobar(Dividir(unidades, factorEscala));
  }
  return g;
}

// The rows, shared out in blocks among the workers. Each row is marked done
// (or faulty) as soon as it is evaluated, so the pixels can be drawn while
// later rows are still being worked on. A fault stops the work past the
// faulting row only, so the fault reported is always the first one in
// reading order, however the rows were shared.
class Reparto {
 public:
  enum Estado : std::uint8_t { kPendiente = 0, kHecha = 1, kFallida = 2 };

  Reparto(const Geometria& g, std::vector<std::uint8_t>& dominio)
      : g_(g), dominio_(dominio), estados_(static_cast<std::size_t>(g.alto)) {}

  void Trabajar() {
    while (TrabajarBloque()) continue;
  }

  // Evaluates the next block of rows; false when there is none left to do
  // (all handed out, or past a fault).
  bool TrabajarBloque() {
    const int desde = siguiente_.fetch_add(kFilasPorBloque);
    if (desde >= g_.alto || desde > filaFallo_.load()) return false;
    const int hasta = std::min(desde + kFilasPorBloque, g_.alto);
    bool fallo = false;
    for (int f = desde; f < hasta && !fallo; ++f) {
      std::uint8_t* salida = dominio_.data() + static_cast<std::size_t>(f) * g_.ancho;
      Estado estado = kHecha;
      if (g_.regla) {
        FilaCriterio(g_, f, salida);
      } else if (!FilaRapida(g_, f, salida)) {
        try {
          FilaComprobada(g_, f, salida);
        } catch (const FalloEjecucion&) {
          AnotarFallo(f, std::current_exception());
          estado = kFallida;
          fallo = true;
        }
      }
      estados_[f].store(estado, std::memory_order_release);
    }
    Avisar();
    return !fallo;
  }

  // Waits until row f is evaluated and tells whether it faulted, calling
  // `esperando` every tenth of a second meanwhile. With no workers, the
  // calling thread evaluates the blocks up to row f itself.
  template <typename F>
  bool EsperarFila(int f, bool sinTrabajadores, F esperando) {
    std::uint8_t estado = estados_[f].load(std::memory_order_acquire);
    while (sinTrabajadores && estado == kPendiente && TrabajarBloque()) {
      estado = estados_[f].load(std::memory_order_acquire);
    }
    if (estado == kPendiente) {
      std::unique_lock<std::mutex> cerrojo(mutex_);
      while ((estado = estados_[f].load(std::memory_order_acquire)) == kPendiente) {
        aviso_.wait_for(cerrojo, std::chrono::milliseconds(100));
        esperando();
      }
    }
    return estado == kHecha;
  }

  void RelanzarFallo() {
    std::lock_guard<std::mutex> cerrojo(mutex_);
    if (fallo_) std::rethrow_exception(fallo_);
  }

 private:
  void Avisar() {
    { std::lock_guard<std::mutex> cerrojo(mutex_); }
    aviso_.notify_one();
  }

  void AnotarFallo(int fila, std::exception_ptr fallo) {
    std::lock_guard<std::mutex> cerrojo(mutex_);
    if (fila < filaFallo_.load()) {
      filaFallo_.store(fila);
      fallo_ = std::move(fallo);
    }
  }

  const Geometria& g_;
  std::vector<std::uint8_t>& dominio_;
  std::vector<std::atomic<std::uint8_t>> estados_;
  std::atomic<int> siguiente_{0};
  std::atomic<int> filaFallo_{INT_MAX};
  std::mutex mutex_;
  std::condition_variable aviso_;
  std::exception_ptr fallo_;
};

int gLimiteHilos = -1;

// The worker threads, joined however the drawing ends. As many as the
// system lets start, up to `cuantos`; those that started finish the rows
// between them, and if none did, the calling thread does the work.
class Trabajadores {
 public:
  Trabajadores(unsigned cuantos, Reparto& reparto) {
    try {
      hilos_.reserve(cuantos);
      for (unsigned i = 0; i < cuantos; ++i) {
        if (gLimiteHilos >= 0 && hilos_.size() >= static_cast<std::size_t>(gLimiteHilos)) {
          throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        hilos_.emplace_back([&reparto] { reparto.Trabajar(); });
      }
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
  }
  bool Ninguno() const { return hilos_.empty(); }
  ~Trabajadores() { Unir(); }
  Trabajadores(const Trabajadores&) = delete;
  Trabajadores& operator=(const Trabajadores&) = delete;

  void Unir() {
    for (std::thread& h : hilos_) {
      if (h.joinable()) h.join();
    }
  }

 private:
  std::vector<std::thread> hilos_;
};

}  // namespace

RecuentoDenso DibujarMapaDenso(const DatosCuerpos& datos, double factorEscala,
                               SuperficieRaster& superficie, IndicadorProgreso& progreso,
                               const Criterio& criterio) {
  std::unique_ptr<ReglaCriterio> regla;
  if (&criterio != &CriterioAceleracion()) regla = criterio.Preparar(datos);
  Geometria g = PrepararGeometria(datos, factorEscala, superficie);
  g.regla = regla.get();
  const std::span<const Color> tabla = criterio.colores;
  std::vector<std::uint8_t> dominio(static_cast<std::size_t>(g.ancho) * g.alto);

  // The pixels reach the surface through its own point operation, aimed at
  // each pixel's centre, row by row in order as the workers finish them.
  const double ancho = superficie.AnchoInterior();
  const double alto = superficie.AltoInterior();
  const double arriba = -(superficie.AltoInterior() / 2);
  std::vector<float> xs(g.ancho);
  for (int c = 0; c < g.ancho; ++c) xs[c] = static_cast<float>((c + 0.5) * ancho / g.ancho);
  std::vector<SuperficieDibujo::PuntoColor> puntos(g.ancho);
  // Each pixel alone, whatever side the surface gives points; the side is
  // restored for the disks and anything drawn after.
  struct LadoUno {
    SuperficieRaster& s;
    int lado;
    explicit LadoUno(SuperficieRaster& s) : s(s), lado(s.LadoPunto()) { s.FijarLadoPunto(1); }
    ~LadoUno() { s.FijarLadoPunto(lado); }
    LadoUno(const LadoUno&) = delete;
    LadoUno& operator=(const LadoUno&) = delete;
  } const ladoUno(superficie);

  progreso.FijarMaximoBarra(static_cast<float>(g.alto));
  RecuentoDenso recuento;
  // Pixels by region; kDentroMayor's are not evaluated and not counted.
  std::array<std::int64_t, 256> porRegion{};
  Reparto reparto(g, dominio);
  const unsigned nucleos = std::max(1u, std::thread::hardware_concurrency());
  const unsigned cuantos = std::min<unsigned>(nucleos, std::max(1, g.alto / kFilasPorBloque));
  Trabajadores trabajadores(cuantos, reparto);

  int dibujadas = 0;
  auto informar = [&] { progreso.FijarValorBarra(static_cast<float>(dibujadas)); };
  for (int f = 0; f < g.alto; ++f) {
    // The first fault: no later row is drawn.
    if (!reparto.EsperarFila(f, trabajadores.Ninguno(), informar)) break;
    const float y = static_cast<float>(arriba + (f + 0.5) * alto / g.alto);
    const std::uint8_t* fila = dominio.data() + static_cast<std::size_t>(f) * g.ancho;
    for (int c = 0; c < g.ancho; ++c) {
      const std::uint8_t region = fila[c];
      const bool dentro = region == kDentroMayor;
      ++porRegion[region];
      puntos[c] = {xs[c], y, dentro ? colores::kDominaMayor : tabla[region]};
    }
    superficie.Puntos(puntos);
    ++dibujadas;
    if (dibujadas % 64 == 0) informar();
  }
  trabajadores.Unir();
  reparto.RelanzarFallo();
  informar();
  recuento.dominaMayor = porRegion[kMayor];
  recuento.dominaMenor = porRegion[kMenor];
  for (std::size_t k = 0; k < tabla.size(); ++k) {
    recuento.porRegion.push_back(porRegion[k]);
    if (k != kMayor && k != kMenor) recuento.otras += porRegion[k];
  }
  recuento.pixeles = recuento.dominaMayor + recuento.dominaMenor + recuento.otras;
  return recuento;
}

namespace {

// Every row of `g` evaluated, on the calling thread and as many workers as
// there are other cores; the first fault in reading order is thrown.
MapaRegiones Regiones(const Geometria& g, const Criterio& criterio) {
  MapaRegiones m;
  m.ancho = g.ancho;
  m.alto = g.alto;
  m.regiones.resize(static_cast<std::size_t>(g.ancho) * g.alto);
  Reparto reparto(g, m.regiones);
  {
    const unsigned nucleos = std::max(1u, std::thread::hardware_concurrency());
    const unsigned cuantos = std::min<unsigned>(nucleos, std::max(1, g.alto / kFilasPorBloque));
    Trabajadores trabajadores(cuantos - 1, reparto);
    reparto.Trabajar();
    trabajadores.Unir();
  }
  reparto.RelanzarFallo();
  // Pixels by region; those inside the major body are not evaluated and
  // not counted, as the picture's count leaves them out.
  std::array<std::int64_t, 256> porRegion{};
  for (std::uint8_t& region : m.regiones) {
    ++porRegion[region];
    if (region == kDentroMayor) region = kRegionMayor;
  }
  m.recuento.dominaMayor = porRegion[kMayor];
  m.recuento.dominaMenor = porRegion[kMenor];
  for (std::size_t k = 0; k < criterio.regiones.size(); ++k) {
    m.recuento.porRegion.push_back(porRegion[k]);
    if (k != kMayor && k != kMenor) m.recuento.otras += porRegion[k];
  }
  m.recuento.pixeles = m.recuento.dominaMayor + m.recuento.dominaMenor + m.recuento.otras;
  return m;
}

void ComprobarTamano(int ancho, int alto) {
  if (ancho <= 0 || alto <= 0) throw std::invalid_argument("tamaño de la imagen no positivo");
}

}  // namespace

MapaRegiones RegionesDelMarco(const DatosCuerpos& entrada, int ancho, int alto,
                              const Criterio& criterio) {
  ComprobarTamano(ancho, alto);
  std::unique_ptr<ReglaCriterio> regla;
  if (&criterio != &CriterioAceleracion()) regla = criterio.Preparar(entrada);
  // The window's picture area is 613 pixels of 15 twips wide.
  SuperficieRaster superficie(ancho, alto, kTwipsAncho / ancho);
  DatosCuerpos datos = entrada;
  ProgresoMudo mudo;
  Ejecucion ejecucion(datos, superficie, mudo);
  ejecucion.CalcularAnchoTotal();
  ejecucion.EstablecerEscala();
  Geometria g = PrepararGeometria(datos, ejecucion.FactorEscala(), superficie);
  g.regla = regla.get();
  MapaRegiones m = Regiones(g, criterio);
  const double factor = ejecucion.FactorEscala();
  const double margen = Comprobar(Comprobar(datos.AnchoTotal / 6) + datos.RadioMayor);
  m.izquierda = -margen;
  m.derecha = Comprobar(Dividir(superficie.AnchoInterior(), factor) - margen);
  m.arriba = Comprobar(Dividir(superficie.AltoInterior() / 2, factor));
  m.abajo = -m.arriba;
  return m;
}

MapaRegiones RegionesDeVista(const DatosCuerpos& datos, double x, double y, double metrosPorPixel,
                             int ancho, int alto, const Criterio& criterio) {
  ComprobarTamano(ancho, alto);
  std::unique_ptr<ReglaCriterio> regla;
  if (&criterio != &CriterioAceleracion()) regla = criterio.Preparar(datos);
  Geometria g;
  g.ancho = ancho;
  g.alto = alto;
  g.distancia = datos.DistanciaCuerpos;
  g.radioMayor = datos.RadioMayor;
  g.masaMayor = datos.MasaMayor;
  g.masaMenor = datos.MasaMenor;
  g.regla = regla.get();
  g.x.resize(ancho);
  g.dx.resize(ancho);
  for (int c = 0; c < ancho; ++c) {
    g.x[c] = Comprobar(x + (c + 0.5 - ancho / 2.0) * metrosPorPixel);
    g.dx[c] = Comprobar(g.distancia - g.x[c]);
  }
  g.y.resize(alto);
  for (int f = 0; f < alto; ++f) g.y[f] = Comprobar(y - (f + 0.5 - alto / 2.0) * metrosPorPixel);
  MapaRegiones m = Regiones(g, criterio);
  m.izquierda = Comprobar(x - ancho / 2.0 * metrosPorPixel);
  m.derecha = Comprobar(x + ancho / 2.0 * metrosPorPixel);
  m.abajo = Comprobar(y - alto / 2.0 * metrosPorPixel);
  m.arriba = Comprobar(y + alto / 2.0 * metrosPorPixel);
  return m;
}

namespace prueba {
void LimitarHilosMapaDenso(int limite) { gLimiteHilos = limite; }
}  // namespace prueba

}  // namespace velindor
