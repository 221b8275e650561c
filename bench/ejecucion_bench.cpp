// Speed of a whole run and of the dominance map per sample, on the raster
// surface the program draws into (613 x 357 pixels at 15 twips per pixel).
#include <benchmark/benchmark.h>

#include "plot/ejecucion.h"
#include "plot/superficie_raster.h"
#include "scenario/presets.h"

namespace {

using namespace velindor;

DatosCuerpos TierraLuna() {
  DatosCuerpos d;
  for (const char* elemento :
       {"mnutierraluna", "mnutierra2", "mnuluna", "mnutierra", "mnuradioluna"}) {
    AplicarPreset(d, *BuscarPreset(elemento));
  }
  return d;
}

// Axes, map, disks and progress through a do-nothing indicator.
void BM_EjecucionTierraLuna(benchmark::State& state) {
  SuperficieRaster superficie(613, 357);
  ProgresoMudo progreso;
  DatosCuerpos datos = TierraLuna();
  for (auto _ : state) {
    EjecutarSecuencia(datos, superficie, progreso);
    benchmark::DoNotOptimize(superficie.Pixeles());
  }
}
BENCHMARK(BM_EjecucionTierraLuna)->Unit(benchmark::kMillisecond);

// The Sun's radius with a distance of 3,844,000 m: some 36,500 rings and 13
// million samples. The counter gives the time per sample, pixel writes
// included.
void BM_CampoDenso(benchmark::State& state) {
  SuperficieRaster superficie(613, 357);
  ProgresoMudo progreso;
  DatosCuerpos datos = TierraLuna();
  datos.RadioMayor = 696000000.0;
  datos.DistanciaCuerpos = 3844000.0;
  datos.AnchoTotal =
      (datos.DistanciaCuerpos / 2 + datos.RadioMayor + datos.RadioMenor) * 3;
  Ejecucion ejecucion(datos, superficie, progreso);
  ejecucion.EstablecerEscala();
  const double paso = datos.DistanciaCuerpos / 100;
  double anillos = 0;
  for (double r = datos.RadioMayor; r <= datos.AnchoTotal; r += paso) anillos += 1;
  for (auto _ : state) {
    ejecucion.DibujarCampo();
    benchmark::DoNotOptimize(superficie.Pixeles());
  }
  const double muestras = anillos * 361;
  state.counters["muestras"] = muestras;
  state.counters["s_por_muestra"] = benchmark::Counter(
      muestras, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CampoDenso)->Unit(benchmark::kMillisecond);

}  // namespace
