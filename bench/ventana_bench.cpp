// A full Earth-Moon run in the window on the offscreen platform, from the
// click on "Ejecutar" until the disks are on screen: axes, map, progress bar
// and percentage repainted ring by ring, the picture area's repaints.
#include <QAction>
#include <QApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include "window/fmr_dibujo.h"

namespace {

using velindor::fmrDibujo;

void ElegirTierraLuna(fmrDibujo& ventana) {
  for (const char* elemento :
       {"mnutierraluna", "mnutierra2", "mnuluna", "mnutierra", "mnuradioluna"}) {
    ventana.findChild<QAction*>(QString::fromUtf8(elemento))->trigger();
  }
}

void BM_VentanaEjecutarTierraLuna(benchmark::State& state) {
  velindor::Dialogos dialogos;
  bool fallo = false;
  dialogos.informarFallo = [&fallo](const velindor::FalloEjecucion&) { fallo = true; };
  fmrDibujo ventana(dialogos);
  ventana.show();
  QApplication::processEvents();
  ElegirTierraLuna(ventana);
  auto* ejecutar = ventana.findChild<QPushButton*>(QStringLiteral("CmdEjecutar"));
  for (auto _ : state) {
    ejecutar->click();
    QApplication::processEvents();  // the window's repaint after the command
  }
  if (fallo) state.SkipWithError("the run reported a fault");
}
BENCHMARK(BM_VentanaEjecutarTierraLuna)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication aplicacion(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
