// velindor-render as a whole process, the way a script runs it: start, draw,
// write the PNG, exit. The counter "nucleos" is the process's CPU time over
// the wall-clock time, how many cores it kept busy on average.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kTierraLuna = {
    "--distancia", "tierra-luna",   "--masa-mayor", "tierra",        "--masa-menor",
    "luna",        "--radio-mayor", "tierra",       "--radio-menor", "luna"};

void Proceso(benchmark::State& state, std::vector<std::string> extra,
             const std::string& archivo = "figura.png") {
  std::string plantilla = (fs::temp_directory_path() / "velindor-bench-XXXXXX").string();
  if (mkdtemp(plantilla.data()) == nullptr) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const fs::path dir = plantilla;
  std::vector<std::string> args = {VELINDOR_RENDER_PROGRAMA};
  args.insert(args.end(), kTierraLuna.begin(), kTierraLuna.end());
  args.insert(args.end(), extra.begin(), extra.end());
  args.push_back("-o");
  args.push_back((dir / archivo).string());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);

  double cpu = 0;
  const auto inicio = std::chrono::steady_clock::now();
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &acciones, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("cannot start velindor-render");
      break;
    }
    int estado = 0;
    rusage uso{};
    wait4(pid, &estado, 0, &uso);
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
      state.SkipWithError("velindor-render failed");
      break;
    }
    cpu += uso.ru_utime.tv_sec + uso.ru_utime.tv_usec * 1e-6 + uso.ru_stime.tv_sec +
           uso.ru_stime.tv_usec * 1e-6;
  }
  const std::chrono::duration<double> real = std::chrono::steady_clock::now() - inicio;
  posix_spawn_file_actions_destroy(&acciones);
  state.counters["nucleos"] = cpu / real.count();
  fs::remove_all(dir);
}

// The window's Earth-Moon picture, 613 x 357 pixels, to PNG. Budget: 60 ms.
void BM_ProcesoTierraLunaPng(benchmark::State& state) { Proceso(state, {}); }
BENCHMARK(BM_ProcesoTierraLunaPng)->Unit(benchmark::kMillisecond)->UseRealTime();

// Earth-Moon with every overlay, legend and scale bar, in each format.
// Budget: 60 ms each.
const std::vector<std::string> kTodas = {"--superponer", "frontera,neutro,hill,laplace"};
void BM_ProcesoTierraLunaSuperpuestoPng(benchmark::State& state) { Proceso(state, kTodas); }
BENCHMARK(BM_ProcesoTierraLunaSuperpuestoPng)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_ProcesoTierraLunaSuperpuestoPdf(benchmark::State& state) {
  Proceso(state, kTodas, "figura.pdf");
}
BENCHMARK(BM_ProcesoTierraLunaSuperpuestoPdf)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_ProcesoTierraLunaSuperpuestoSvg(benchmark::State& state) {
  Proceso(state, kTodas, "figura.svg");
}
BENCHMARK(BM_ProcesoTierraLunaSuperpuestoSvg)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every pixel of a 4904 x 2856 image evaluated on all cores, to PNG.
// Budget: 150 ms.
void BM_ProcesoDensoEscala8(benchmark::State& state) {
  Proceso(state, {"--denso", "--escala", "8"});
}
BENCHMARK(BM_ProcesoDensoEscala8)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same map by the other criteria. Budget: twice BM_ProcesoDensoEscala8.
void BM_ProcesoDensoEscala8Laplace(benchmark::State& state) {
  Proceso(state, {"--denso", "--escala", "8", "--criterio", "laplace"});
}
BENCHMARK(BM_ProcesoDensoEscala8Laplace)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_ProcesoDensoEscala8Roche(benchmark::State& state) {
  Proceso(state, {"--denso", "--escala", "8", "--criterio", "roche"});
}
BENCHMARK(BM_ProcesoDensoEscala8Roche)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcesoDensoEscala8Jacobi(benchmark::State& state) {
  Proceso(state, {"--denso", "--escala", "8", "--criterio", "jacobi"});
}
BENCHMARK(BM_ProcesoDensoEscala8Jacobi)->Unit(benchmark::kMillisecond)->UseRealTime();

// A print figure: the dense map at four times the pixels with every overlay.
void BM_ProcesoDensoEscala4Superpuesto(benchmark::State& state) {
  Proceso(state, {"--denso", "--escala", "4", "--superponer", "frontera,neutro,hill,laplace"});
}
BENCHMARK(BM_ProcesoDensoEscala4Superpuesto)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same dense map as BM_ProcesoDensoEscala8, drawn as a view: the
// window's own frame given by its numbers (the summary's "vista"). Budget:
// BM_ProcesoDensoEscala8's time.
void BM_ProcesoDensoEscala8Vista(benchmark::State& state) {
  Proceso(state, {"--denso", "--escala", "8", "--vista", "193940000,0,980349.1027732464"});
}
BENCHMARK(BM_ProcesoDensoEscala8Vista)->Unit(benchmark::kMillisecond)->UseRealTime();

// A view's figure with every overlay, axes, legend and scale bar, in each
// format: the Moon and its region, the ring map. Budget: 60 ms each.
const std::vector<std::string> kVistaTodas = {
    "--vista", "menor", "--superponer", "frontera,neutro,hill,laplace,lagrange,roche,jacobi",
    "--orbita", "3e7", "--ejes"};
void BM_ProcesoVistaSuperpuestaPng(benchmark::State& state) { Proceso(state, kVistaTodas); }
BENCHMARK(BM_ProcesoVistaSuperpuestaPng)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_ProcesoVistaSuperpuestaPdf(benchmark::State& state) {
  Proceso(state, kVistaTodas, "figura.pdf");
}
BENCHMARK(BM_ProcesoVistaSuperpuestaPdf)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_ProcesoVistaSuperpuestaSvg(benchmark::State& state) {
  Proceso(state, kVistaTodas, "figura.svg");
}
BENCHMARK(BM_ProcesoVistaSuperpuestaSvg)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
