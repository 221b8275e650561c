// The map allocates nothing while it runs, however many rings it draws.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "plot/ejecucion.h"
#include "plot/superficie_raster.h"

namespace {
std::atomic<long> reservas{0};
}

// These replacements pair operator new with malloc and operator delete with
// free, a pairing GCC's mismatch warning cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  reservas.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }

namespace velindor {
namespace {

long ReservasAlDibujar(double distancia) {
  SuperficieRaster s(613, 357);
  ProgresoMudo p;
  DatosCuerpos d;
  d.DistanciaCuerpos = distancia;
  d.RadioMayor = 6378000;
  d.RadioMenor = 1740000;
  d.MasaMayor = 5.98e24;
  d.MasaMenor = 7.37e22;
  d.AnchoTotal = (d.DistanciaCuerpos / 2 + d.RadioMayor + d.RadioMenor) * 3;
  Ejecucion e(d, s, p);
  e.EstablecerEscala();
  e.DibujarCampo();  // the first run may set up tables that last
  const long antes = reservas.load();
  e.DibujarCampo();
  return reservas.load() - antes;
}

TEST(Memoria, ElMapaNoReservaMemoria) {
  EXPECT_EQ(ReservasAlDibujar(384400000.0), 0);  // 155 rings
  EXPECT_EQ(ReservasAlDibujar(38440000.0), 0);   // 10 times as many
}

}  // namespace
}  // namespace velindor
