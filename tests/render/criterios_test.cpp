// The criteria in velindor-render: the option, the maps drawn by each, the
// summary's Roche figures and the overlays of the Lagrange points, the
// lobes, the orbit and the active criterion's boundary.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "analysis/figura.h"
#include "render/argumentos.h"
#include "render/superposicion.h"
#include "scenario/fallo.h"
#include "tests/analysis/escenarios.h"
#include "tests/render/proceso_prueba.h"

namespace velindor {
namespace {

Figura Dibujar(const DatosCuerpos& d, const Criterio& c, bool denso, int escala = 1) {
  ProgresoMudo progreso;
  OpcionesFigura op{escala, denso};
  op.criterio = &c;
  return DibujarFigura(d, op, progreso);
}

struct Salida {
  int estado;
  std::string texto;  // standard output and standard error together
};

Salida Ejecutar(const std::string& args) {
  const std::string orden = std::string(VELINDOR_RENDER_PROGRAMA) + " " + args + " 2>&1";
  std::FILE* tubo = popen(orden.c_str(), "r");
  Salida s{-1, {}};
  if (tubo == nullptr) return s;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, tubo)) > 0;) s.texto.append(buf, n);
  const int w = pclose(tubo);
  s.estado = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
  return s;
}

TEST(Criterios, OpcionDeLaLineaDeOrdenes) {
  EXPECT_EQ(LeerArgumentos(std::vector<std::string_view>{"--resumen"}).criterio,
            &CriterioAceleracion());
  for (const Criterio* c : Criterios()) {
    const std::string opcion = "--criterio=" + std::string(c->nombre);
    const std::vector<std::string_view> args{opcion, "--resumen"};
    EXPECT_EQ(LeerArgumentos(args).criterio, c);
  }
  const std::vector<std::string_view> orbita{"--orbita", "3.844e8", "--superponer", "roche",
                                             "--resumen"};
  const OpcionesRender op = LeerArgumentos(orbita);
  EXPECT_EQ(op.superponer.orbita, 3.844e8);
  EXPECT_TRUE(op.superponer.roche && op.superponer.Alguna());
  // An unknown criterion is a bad argument: status 2, nothing written.
  EXPECT_EQ(Ejecutar("--atajo --criterio gravedad --resumen").estado, 2);
}

// The Sun, the Earth and the Moon's orbit about it: the Moon lies outside
// the region where the Earth pulls harder, yet inside the Earth's sphere of
// influence and its Roche lobe, on every map.
TEST(Criterios, LaOrbitaDeLaLunaSegunCadaCriterio) {
  const DatosCuerpos d = prueba::SolTierra();
  const double orbita = 3.844e8;
  auto regla = [&](const Criterio& c) { return c.Preparar(d); };
  const double x = d.DistanciaCuerpos + orbita;  // beyond the Earth, on the axis
  EXPECT_EQ(regla(CriterioAceleracion())->Punto(x, -orbita, 0), kRegionMayor);
  EXPECT_EQ(regla(CriterioLaplace())->Punto(x, -orbita, 0), kRegionMenor);
  EXPECT_EQ(regla(CriterioRoche())->Punto(x, -orbita, 0), kRegionMenor);
  // The ring maps sample the same places by every rule; only the colours
  // differ, and the Earth's regions by Laplace's and Roche's rules are larger.
  const Figura a = Dibujar(d, CriterioAceleracion(), false);
  for (const Criterio* c : {&CriterioLaplace(), &CriterioRoche()}) {
    const Figura f = Dibujar(d, *c, false);
    EXPECT_EQ(f.recuento.anillos, a.recuento.anillos);
    EXPECT_EQ(f.recuento.muestras, a.recuento.muestras) << c->nombre;
    EXPECT_GT(f.recuento.dominaMenor, a.recuento.dominaMenor) << c->nombre;
  }
}

// The dense map by the Roche criterion colours every pixel outside the
// major body by its region: both lobes, the bands and the outer region.
TEST(Criterios, MapaDensoDeRoche) {
  DatosCuerpos d = prueba::TierraLuna();
  d.MasaMenor = d.MasaMayor / 3;  // a lobe many pixels wide, bands in view
  const Figura f = Dibujar(d, CriterioRoche(), true);
  const SuperficieRaster& s = f.superficie;
  int porColor[6] = {};
  for (int fila = 0; fila < s.AltoPx(); ++fila) {
    for (int c = 0; c < s.AnchoPx(); ++c) {
      for (int k = 0; k < 6; ++k) porColor[k] += s.Pixel(c, fila) == CriterioRoche().colores[k];
    }
  }
  for (int k = 0; k < 5; ++k) EXPECT_GT(porColor[k], 0) << k;
  EXPECT_GT(f.recuento.dominaMenor, 0);
  EXPECT_GT(f.recuento.muestras, f.recuento.dominaMayor + f.recuento.dominaMenor);
  // The default criterion given as a value draws the picture of the run.
  const Figura por = Dibujar(d, CriterioAceleracion(), true);
  ProgresoMudo progreso;
  const Figura sin = DibujarFigura(d, {1, true}, progreso);
  ASSERT_EQ(por.superficie.AnchoPx(), sin.superficie.AnchoPx());
  EXPECT_TRUE(std::equal(por.superficie.Pixeles(),
                         por.superficie.Pixeles() + por.superficie.AnchoPx() * por.superficie.AltoPx(),
                         sin.superficie.Pixeles()));
}

// Laplace's and Roche's criteria need both masses positive: the run stops
// with the fault's report before drawing, status 1, nothing written.
TEST(Criterios, SinMasasPositivasElDibujoSeDetiene) {
  DatosCuerpos d = prueba::TierraLuna();
  d.MasaMenor = 0;
  for (const bool denso : {false, true}) {
    EXPECT_THROW(Dibujar(d, CriterioRoche(), denso), FalloEjecucion);
    EXPECT_THROW(Dibujar(d, CriterioLaplace(), denso), FalloEjecucion);
  }
  const Salida s = Ejecutar("--atajo --masa-menor 0 --criterio laplace --resumen");
  EXPECT_EQ(s.estado, 1);
  EXPECT_NE(s.texto.find("Masas no positivas"), std::string::npos) << s.texto;
  EXPECT_EQ(s.texto.find("{"), std::string::npos) << s.texto;
}

// The summary names the criterion and gives the Lagrange points and the
// lobes' radii; null where they are not defined.
TEST(Criterios, Resumen) {
  const Salida s = Ejecutar("--atajo --criterio roche --denso --resumen");
  ASSERT_EQ(s.estado, 0) << s.texto;
  for (const char* clave : {"\"criterio\": \"roche\"", "\"puntosLagrange\": {", "\"L1\": {",
                            "\"L5\": {", "\"radioRocheMenor\": 4", "\"radioRocheMayor\": 2",
                            "\"radioRocheMenorEggleton\": 4", "\"radioRocheMayorEggleton\": 2"}) {
    EXPECT_NE(s.texto.find(clave), std::string::npos) << clave << "\n" << s.texto;
  }
  const Salida defecto = Ejecutar("--atajo --resumen");
  EXPECT_NE(defecto.texto.find("\"criterio\": \"aceleracion\""), std::string::npos);
  const Salida sin = Ejecutar("--atajo --masa-menor 0 --resumen");
  for (const char* clave : {"\"puntosLagrange\": null", "\"radioRocheMenor\": null",
                            "\"radioRocheMayorEggleton\": null"}) {
    EXPECT_NE(sin.texto.find(clave), std::string::npos) << clave << "\n" << sin.texto;
  }
}

// The legend names the boundary of the active criterion, labels the
// Lagrange points, and the lobes and the orbit are drawn.
TEST(Criterios, SuperposicionesYLeyenda) {
  DatosCuerpos d = prueba::TierraLuna();
  Superposiciones s;
  s.frontera = s.lagrange = s.roche = true;
  s.orbita = 3e7;
  const struct {
    const Criterio* criterio;
    const char* frontera;
  } casos[] = {{&CriterioAceleracion(), "Frontera g₁ = g₂"},
               {&CriterioLaplace(), "Frontera: Esfera de influencia"},
               {&CriterioRoche(), "Frontera: Lóbulos de Roche"}};
  for (const auto& caso : casos) {
    const Figura f = Dibujar(d, *caso.criterio, true);
    const std::vector<LineaLeyenda> leyenda = Leyenda(LaminaDeLaFigura(f, s, 1));
    // After the key of the criterion's regions, the boundary first.
    const std::size_t n = caso.criterio->regiones.size();
    ASSERT_GT(leyenda.size(), n);
    for (std::size_t k = 0; k < n; ++k) EXPECT_TRUE(leyenda[k].dibujada) << leyenda[k].texto;
    EXPECT_EQ(leyenda[n].texto.rfind(caso.frontera, 0), 0u) << leyenda[n].texto;
    EXPECT_TRUE(leyenda[n].dibujada);
    std::string todo;
    for (const LineaLeyenda& l : leyenda) {
      todo += l.texto + "\n";
      if (l.texto.starts_with("g₁, g₂:")) continue;  // a definition, not a figure
      EXPECT_TRUE(l.dibujada) << l.texto;
    }
    EXPECT_NE(todo.find("Puntos de Lagrange"), std::string::npos) << todo;
    EXPECT_NE(todo.find("Lóbulos de Roche"), std::string::npos) << todo;
    EXPECT_NE(todo.find("Órbita: r = 30 000 km"), std::string::npos) << todo;
    // The curves leave their colours on the picture.
    const std::vector<std::uint32_t> px = PixelesConSuperposiciones(f, s, 1);
    for (const Color c : {colores_superposicion::kRoche, colores_superposicion::kLagrange,
                          colores_superposicion::kOrbita, colores_superposicion::kFrontera}) {
      // The Roche criterion's boundary is the lobes' curve, drawn over them.
      if (c == colores_superposicion::kRoche && caso.criterio == &CriterioRoche()) continue;
      EXPECT_NE(std::find(px.begin(), px.end(), c), px.end()) << std::hex << c;
    }
  }
}

// The key names the regions of the active criterion, as a reader copies
// them from the PDF: both Roche lobes, the three bands and the outer region
// by Roche's rule, the minor body's sphere of influence by Laplace's; the
// acceleration's lines by neither.
TEST(Criterios, LaClaveNombraLasRegionesDelCriterio) {
  namespace fs = std::filesystem;
  std::string plantilla = (fs::path(::testing::TempDir()) / "clave-XXXXXX").string();
  ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
  const fs::path dir = plantilla;
  prueba::OpcionesLanzar juntas;
  juntas.juntarErrores = true;
  auto texto = [&](const std::string& criterio) {
    const std::string pdf = (dir / (criterio + ".pdf")).string();
    const prueba::Resultado r = prueba::Lanzar(
        {VELINDOR_RENDER_PROGRAMA, "--distancia", "tierra-luna", "--masa-mayor", "tierra",
         "--masa-menor", "luna", "--radio-mayor", "tierra", "--radio-menor", "luna",
         "--criterio", criterio, "--leyenda", "-o", pdf},
        dir, juntas);
    EXPECT_EQ(r.estado, 0) << r.salida;
    return prueba::Lanzar({"pdftotext", "-raw", pdf, "-"}, dir, juntas).salida;
  };
  const std::string roche = texto("roche");
  for (const char* esperado :
       {"Lóbulo de Roche de la Tierra", "Lóbulo de Roche de la Luna", "Φ(L1) < Φ < Φ(L2)",
        "Φ(L2) < Φ < Φ(L3)", "Φ(L3) < Φ < Φ(L4)", "Φ < Φ(L1), fuera de los lóbulos"}) {
    EXPECT_NE(roche.find(esperado), std::string::npos) << esperado << "\n" << roche;
  }
  const std::string laplace = texto("laplace");
  for (const char* esperado :
       {"Fuera de la esfera de influencia de la Luna", "Esfera de influencia de la Luna"}) {
    EXPECT_NE(laplace.find(esperado), std::string::npos) << esperado << "\n" << laplace;
  }
  for (const std::string* t : {&roche, &laplace}) {
    EXPECT_EQ(t->find("Domina"), std::string::npos) << *t;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace velindor
