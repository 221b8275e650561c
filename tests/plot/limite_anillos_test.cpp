// The dominance map refuses, before its first ring, a run whose loop would
// take more rings than the progress bar's single-precision value can count.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "plot/ejecucion.h"
#include "scenario/fallo.h"
#include "scenario/presets.h"
#include "superficies_prueba.h"

namespace velindor {
namespace {

using prueba::ProgresoGrabador;
using prueba::SuperficieGrabadora;

// Thrown at the first ring's report: the run got past the map's set-up.
struct PrimerAnillo {};

class ProgresoHastaElPrimerAnillo : public ProgresoGrabador {
 public:
  void RepintarPorcentaje() override { throw PrimerAnillo{}; }
};

DatosCuerpos Escenario(double distancia, double radioMayor, double radioMenor) {
  DatosCuerpos d;
  d.DistanciaCuerpos = distancia;
  d.RadioMayor = radioMayor;
  d.RadioMenor = radioMenor;
  d.MasaMayor = 1;
  d.MasaMenor = 1;
  return d;
}

DatosCuerpos TierraLunaA(double distancia) {
  DatosCuerpos d;
  for (const char* e : {"mnutierra2", "mnuluna", "mnutierra", "mnuradioluna"}) {
    AplicarPreset(d, *BuscarPreset(e));
  }
  d.DistanciaCuerpos = distancia;
  return d;
}

// The rings the map's loop visits, counted the plain way: from the major
// radius to the span, adding a hundredth of the distance each time.
double AnillosDelBucle(const DatosCuerpos& d, double tope) {
  const double paso = d.DistanciaCuerpos / 100;
  const double fin = (d.DistanciaCuerpos / 2 + d.RadioMayor + d.RadioMenor) * 3;
  double n = 0;
  for (double r = d.RadioMayor; n < tope && (paso >= 0 ? r <= fin : r >= fin); r = r + paso) {
    n += 1;
  }
  return n;
}

struct CasoLimite {
  const char* nombre;
  DatosCuerpos datos;
  bool cabe;       // the run gets past the set-up
  double anillos;  // the count the fault tells; 0 to take the loop's own
};

void PrintTo(const CasoLimite& c, std::ostream* os) { *os << c.nombre; }

class LimiteAnillos : public ::testing::TestWithParam<CasoLimite> {};

TEST_P(LimiteAnillos, SeDecideAntesDelPrimerAnillo) {
  const CasoLimite& c = GetParam();
  DatosCuerpos d = c.datos;
  SuperficieGrabadora s;
  ProgresoHastaElPrimerAnillo p;
  p.maximo = -1;
  p.valor = 3;  // left over from an earlier faulted run
  std::optional<FalloEjecucion> fallo;
  bool primerAnillo = false;
  try {
    EjecutarSecuencia(d, s, p);
  } catch (const FalloEjecucion& f) {
    fallo = f;
  } catch (const PrimerAnillo&) {
    primerAnillo = true;
  }

  if (c.cabe) {
    ASSERT_FALSE(fallo) << fallo->what();
    EXPECT_TRUE(primerAnillo);
    EXPECT_EQ(s.PuntosDelMapa().size(), 361u);
    EXPECT_NE(p.maximo, -1);  // the start report was made
    return;
  }
  ASSERT_TRUE(fallo);
  EXPECT_EQ(fallo->Tipo(), TipoFallo::DemasiadosAnillos) << fallo->what();
  const double anillos = c.anillos != 0 ? c.anillos : AnillosDelBucle(c.datos, 1e9);
  EXPECT_EQ(fallo->Anillos(), anillos);
  // Axes drawn, no ring, no start report: the progress display as it stood.
  EXPECT_EQ(s.PuntosDelMapa().size(), 0u);
  EXPECT_GT(s.PuntosDe(colores::kEjes).size(), 0u);
  EXPECT_EQ(p.maximo, -1);
  EXPECT_EQ(p.valor, 3);
  EXPECT_TRUE(p.valores.empty());
  EXPECT_EQ(InformeFallo(*fallo).rfind("Demasiados anillos: " + TextoAnillos(anillos) +
                                           " (el límite es 16777216). ",
                                       0),
            0u)
      << InformeFallo(*fallo);
}

INSTANTIATE_TEST_SUITE_P(
    Ejecucion, LimiteAnillos,
    ::testing::Values(
        // Steps of exactly 1 from r = 1: the span decides the count.
        CasoLimite{"justo 2^24 anillos", Escenario(100, 1, 5592354.5), true, 0},
        CasoLimite{"2^24 + 1 anillos", Escenario(100, 1, 5592354.7), false, 16777217},
        // Steps of 0.1 lose a little at each addition: the quotient says
        // 2^24 + 1 rings, the loop takes 2^24.
        CasoLimite{"suma repetida dentro del límite", Escenario(10, 1, 559234.8666666667), true,
                   0},
        // Far beyond: the span over the step.
        CasoLimite{"Tierra-Luna a un metro", TierraLunaA(1), false,
                   std::floor((3 * (0.5 + 6378000.0 + 1740000.0) - 6378000.0) / 0.01) + 1},
        CasoLimite{"una masa como radio", [] {
                     DatosCuerpos d = TierraLunaA(384400000);
                     d.RadioMenor = 5.98e24;
                     return d;
                   }(),
                   false, std::floor((3 * (192200000.0 + 6378000.0 + 5.98e24) - 6378000.0) /
                                     3844000.0) +
                              1},
        // A negative distance runs the rings downwards: none at all here, a
        // hundred million there.
        CasoLimite{"distancia negativa con demasiados", Escenario(-1, 1e6, -1e6), false,
                   std::floor((-1.5 - 1e6) / -0.01) + 1}));

// The last case's data really lie where the test says: the loop's count and
// the quotient fall on either side of the limit.
TEST(LimiteAnillos, LaSumaRepetidaYElCocienteDifierenEnElLimite) {
  const DatosCuerpos d = Escenario(10, 1, 559234.8666666667);
  const double fin = (d.DistanciaCuerpos / 2 + d.RadioMayor + d.RadioMenor) * 3;
  EXPECT_EQ(std::floor((fin - d.RadioMayor) / (d.DistanciaCuerpos / 100)) + 1, 16777217);
  EXPECT_EQ(AnillosDelBucle(d, 1e9), 16777216);
  EXPECT_EQ(AnillosDelBucle(Escenario(100, 1, 5592354.5), 1e9), 16777216);
}

TEST(LimiteAnillos, DistanciaNegativaSinAnillosTerminaNormalmente) {
  DatosCuerpos d = Escenario(-100, 1, 100);  // rings while r >= 153: none from r = 1
  SuperficieGrabadora s;
  ProgresoGrabador p;
  EjecutarSecuencia(d, s, p);
  EXPECT_EQ(s.PuntosDelMapa().size(), 0u);
  EXPECT_TRUE(p.mostrados.empty());
  EXPECT_EQ(p.maximo, static_cast<float>((153.0 - 1.0) / -1.0 + 1));
}

}  // namespace
}  // namespace velindor
