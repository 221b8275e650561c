// The computing of "Ejecutar" as WebAssembly, without the copy of the picture
// out to JavaScript: Earth and Moon on a fresh picture area at escala 1, and
// the explore view's dense map. Run under node by make bench; no Google
// Benchmark is built for WebAssembly, so this is a plain timing loop (the
// median of many runs).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "analysis/figura.h"
#include "analysis/mapa_vista.h"
#include "movimiento/ejemplos.h"
#include "movimiento/trayectoria.h"
#include "plot/ejecucion.h"
#include "plot/progreso.h"
#include "scenario/presets.h"

namespace {

using namespace velindor;
using Reloj = std::chrono::steady_clock;

DatosCuerpos TierraLuna() {
  DatosCuerpos d;
  for (const char* e : {"mnutierraluna", "mnutierra2", "mnuluna", "mnutierra", "mnuradioluna"}) {
    AplicarPreset(d, *BuscarPreset(e));
  }
  return d;
}

// The median of `veces` timings of f, in seconds, after `veces` unmeasured calls.
template <typename F>
double Mediana(int veces, F f) {
  for (int i = 0; i < veces; ++i) f();
  std::vector<double> t;
  for (int i = 0; i < veces; ++i) {
    const auto inicio = Reloj::now();
    f();
    t.push_back(std::chrono::duration<double>(Reloj::now() - inicio).count());
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

}  // namespace

int main() {
  const DatosCuerpos entrada = TierraLuna();
  for (int escala : {1, 2}) {
    const double s = Mediana(200, [&] {
      DatosCuerpos d = entrada;
      SuperficieRaster superficie = SuperficieParaEscala(escala);
      ProgresoMudo progreso;
      EjecutarSecuencia(d, superficie, progreso);
    });
    std::printf("Ejecutar Tierra-Luna escala %d: %.3f ms, %.1f ns por muestra\n", escala, s * 1e3,
                s * 1e9 / (155 * 361));
  }
  const Vista vista{1024, 1024, 3.46e8, 0, 2e4};
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(vista.ancho) * vista.alto * 4);
  const double s =
      Mediana(20, [&] { DibujarMapaVista(entrada, vista, 0, vista.alto, rgba.data()); });
  std::printf("Mapa de una vista de 1024 x 1024, un hilo: %.2f ms, %.1f ns por pixel\n", s * 1e3,
              s * 1e9 / (vista.ancho * vista.alto));
  // A hundred periods of the Earth-Moon tadpole, as bench/movimiento_bench.cpp.
  const ProblemaRestringido p(entrada);
  const EstadoPlano inicio = EjemplosTrayectoria(entrada)[0].inicio;
  const double t = Mediana(50, [&] { IntegrarTrayectoria(p, inicio, 100 * p.Periodo()); });
  std::printf("Renacuajo Tierra-Luna, 100 periodos: %.3f ms\n", t * 1e3);
}
