// Paths in the turning frame: a hundred periods of the Earth-Moon tadpole
// about L4 (the named example), with the dense output the drawing uses;
// the named examples of a pair.
#include <benchmark/benchmark.h>

#include "movimiento/ejemplos.h"
#include "movimiento/trayectoria.h"
#include "scenario/cuerpos.h"

namespace {

using namespace velindor;

DatosCuerpos TierraLuna() {
  DatosCuerpos d;
  d.DistanciaCuerpos = 384400000;
  d.MasaMayor = 5.98e24;
  d.MasaMenor = 7.37e22;
  d.RadioMayor = 6378000;
  d.RadioMenor = 1740000;
  return d;
}

void BM_RenacuajoCienPeriodos(benchmark::State& state) {
  const DatosCuerpos d = TierraLuna();
  const ProblemaRestringido p(d);
  const EstadoPlano inicio = EjemplosTrayectoria(d)[0].inicio;
  std::size_t pasos = 0;
  for (auto _ : state) {
    const Trayectoria t = IntegrarTrayectoria(p, inicio, 100 * p.Periodo());
    pasos = t.muestras.size();
    benchmark::DoNotOptimize(t.densos.data());
  }
  state.counters["pasos"] = static_cast<double>(pasos);
}
BENCHMARK(BM_RenacuajoCienPeriodos)->Unit(benchmark::kMillisecond);

// The named examples of a pair, each checked along its path: Earth and Moon,
// Sun and Jupiter, Sun and Earth (the horseshoe some 240 periods long).
void BM_EjemplosDelPar(benchmark::State& state, const char* nombre) {
  DatosCuerpos d;
  AplicarPar(d, *BuscarPar(nombre));
  std::size_t n = 0;
  for (auto _ : state) {
    const std::vector<EjemploTrayectoria> lista = EjemplosTrayectoria(d, nombre);
    n = lista.size();
    benchmark::DoNotOptimize(lista.data());
  }
  state.counters["ejemplos"] = static_cast<double>(n);
}
BENCHMARK_CAPTURE(BM_EjemplosDelPar, tierra_luna, "tierra-luna")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EjemplosDelPar, sol_jupiter, "sol-jupiter")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EjemplosDelPar, sol_tierra, "sol-tierra")->Unit(benchmark::kMillisecond);

}  // namespace
