// Views in velindor-render: --vista and --tamano, the dense map of a view
// pixel by pixel against each criterion's rule at the pixel's centre (the
// Earth in Sun-Earth, and a view a million times deeper than the window's
// frame), the named views, overlays that follow the view, the summary's
// "vista" and the requests refused.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analysis/cortes_eje.h"
#include "analysis/figura.h"
#include "analysis/mapa_vista.h"
#include "analysis/vistas.h"
#include "plot/ejecucion.h"
#include "render/superposicion.h"
#include "tests/analysis/escenarios.h"
#include "tests/render/proceso_prueba.h"
#include "tests/render/render_en_carpeta.h"

namespace velindor {
namespace {

namespace fs = std::filesystem;

Figura DibujarVista(const DatosCuerpos& d, const Criterio& c, const VistaFigura& v, bool denso,
                    int escala = 1) {
  ProgresoMudo progreso;
  OpcionesFigura op{escala, denso};
  op.criterio = &c;
  op.vista = v;
  return DibujarFigura(d, op, progreso);
}

// Every pixel of the view's dense map is the colour of the criterion's
// region at its centre, by the acceleration's rule written out here or the
// criterion's own rule point by point; a pixel well inside a body is its
// fill. Returns how many pixels each region took, so that a caller can see
// the boundary is in the view.
std::vector<int> ComprobarPixeles(const DatosCuerpos& d, const Criterio& c, const VistaFigura& v,
                                  int escala) {
  const Figura f = DibujarVista(d, c, v, true, escala);
  const int ancho = v.ancho * escala;
  const int alto = v.alto * escala;
  EXPECT_EQ(f.superficie.AnchoPx(), ancho);
  EXPECT_EQ(f.superficie.AltoPx(), alto);
  const double mpp = v.mpp / escala;
  const auto regla = c.Preparar(d);
  std::vector<int> cuenta(c.colores.size(), 0);
  for (int fila = 0; fila < alto; ++fila) {
    const double y = v.y - (fila + 0.5 - alto / 2.0) * mpp;
    for (int col = 0; col < ancho; ++col) {
      const double x = v.x + (col + 0.5 - ancho / 2.0) * mpp;
      const double r1 = std::sqrt(x * x + y * y);
      const double dx = d.DistanciaCuerpos - x;
      const double r2 = std::sqrt(dx * dx + y * y);
      const Color pixel = f.superficie.Pixel(col, fila);
      // The disks: their inside in their fill, their edge a pixel wide.
      if (r2 < std::fabs(d.RadioMenor) + 2 * v.mpp || r1 < std::fabs(d.RadioMayor) + 2 * v.mpp) {
        if (r2 < std::fabs(d.RadioMenor) - 2 * v.mpp) {
          EXPECT_EQ(pixel, colores::kRellenoMenor) << col << ", " << fila;
        }
        continue;
      }
      std::uint8_t region;
      if (&c == &CriterioAceleracion()) {
        const double g1 = d.MasaMayor / (r1 * r1) * kGravitacion;
        const double g2 = d.MasaMenor / (r2 * r2) * kGravitacion;
        region = g1 >= g2 ? kRegionMayor : kRegionMenor;
      } else {
        region = regla->Punto(x, dx, y);
      }
      ++cuenta[region];
      if (pixel != c.colores[region]) {
        ADD_FAILURE() << c.nombre << ": (" << col << ", " << fila << ") a x = " << x
                      << ", y = " << y;
        return cuenta;
      }
    }
  }
  return cuenta;
}

TEST(Vista, ElMapaDensoDeUnaVistaEsLaReglaEnCadaCentro) {
  const DatosCuerpos sol = prueba::SolTierra();
  const DatosCuerpos tl = prueba::TierraLuna();
  for (const Criterio* c : Criterios()) {
    SCOPED_TRACE(c->nombre);
    // The Earth in Sun-Earth at 4,000 km a pixel: its region a few dozen
    // pixels across, the Moon's orbit round it; at escala 2 as well.
    const VistaFigura tierra{sol.DistanciaCuerpos, 0, 4e6, 600, 400};
    std::vector<int> n = ComprobarPixeles(sol, *c, tierra, 1);
    EXPECT_GT(n[kRegionMenor], 1000);
    EXPECT_GT(n[kRegionMenor], 1000);
    EXPECT_LT(n[kRegionMenor], 600 * 400 - 1000);
    ComprobarPixeles(sol, *c, tierra, 2);
    // Off the axis, Earth-Moon, an odd number of pixels.
    ComprobarPixeles(tl, *c, VistaFigura{3.1e8, -4.5e7, 7.5e5, 151, 97}, 1);
    // A million times deeper than the window's frame, about where the
    // criterion's boundary crosses the axis next to the Earth: both regions
    // in the view, every pixel still its centre's.
    const VistaFigura sistema = *VistaSistema(sol, kAnchoAreaPx, kAltoAreaPx);
    const std::vector<double> cortes =
        CortesEje(sol, *c, CalcularFiguras(sol), CalcularFigurasRoche(sol, false));
    ASSERT_FALSE(cortes.empty());
    double corte = cortes[0];
    for (double x : cortes) {
      if (std::fabs(x - sol.DistanciaCuerpos) < std::fabs(corte - sol.DistanciaCuerpos)) corte = x;
    }
    const VistaFigura honda{corte + 1234.5, 2e3, sistema.mpp / 1e6, 160, 90};
    n = ComprobarPixeles(sol, *c, honda, 1);
    int presentes = 0;
    for (int k : n) presentes += k > 0;
    EXPECT_GE(presentes, 2) << "la frontera no cruza la vista";
  }
}

// The ring map draws the window's rings: its samples fall where the run
// put them, and the picture of the window's own frame as a view has the
// ring samples the window has, near enough to their pixels. A view counts
// only the samples it shows; the window counts every sample of its rings,
// most of which fall beyond its picture.
TEST(Vista, LosAnillosCaenDondeLaVentanaLosPone) {
  const DatosCuerpos tl = prueba::TierraLuna();
  ProgresoMudo progreso;
  const Figura ventana = DibujarFigura(tl, OpcionesFigura{1, false}, progreso);
  const VistaFigura v = *VistaSistema(tl, kAnchoAreaPx, kAltoAreaPx);
  const Figura vista = DibujarVista(tl, CriterioAceleracion(), v, false);
  EXPECT_GT(vista.recuento.muestras, 0);
  EXPECT_LT(vista.recuento.muestras, ventana.recuento.muestras);
  std::int64_t porRegion = 0;
  for (const std::int64_t n : vista.recuento.porRegion) porRegion += n;
  EXPECT_EQ(porRegion, vista.recuento.muestras);
  EXPECT_EQ(vista.recuento.anillos, ventana.recuento.anillos);
  int iguales = 0;
  int total = 0;
  for (int f = 0; f < kAltoAreaPx; ++f) {
    for (int c = 0; c < kAnchoAreaPx; ++c) {
      const Color p = ventana.superficie.Pixel(c, f);
      if (p != colores::kDominaMenor) continue;
      ++total;
      iguales += vista.superficie.Pixel(c, f) == p;
    }
  }
  ASSERT_GT(total, 50);
  EXPECT_GE(iguales, total * 95 / 100);
  // Zoomed on the Moon, its samples are spread out but there.
  const Figura luna = DibujarVista(tl, CriterioAceleracion(),
                                   VistaFigura{tl.DistanciaCuerpos, 0, 2e5, 400, 300}, false);
  int blancos = 0;
  for (int f = 0; f < 300; ++f) {
    for (int c = 0; c < 400; ++c) blancos += luna.superficie.Pixel(c, f) == colores::kDominaMenor;
  }
  EXPECT_GT(blancos, 20);
  EXPECT_EQ(luna.superficie.Pixel(200, 150), colores::kRellenoMenor);
}

TEST(Vista, LasVistasConNombre) {
  const DatosCuerpos sol = prueba::SolTierra();
  const auto extension = [](const VistaFigura& v) {
    return std::array<double, 4>{v.x - v.ancho / 2.0 * v.mpp, v.x + v.ancho / 2.0 * v.mpp,
                                 v.y - v.alto / 2.0 * v.mpp, v.y + v.alto / 2.0 * v.mpp};
  };
  for (const Criterio* c : Criterios()) {
    SCOPED_TRACE(c->nombre);
    // All five Lagrange points, well inside.
    const VistaFigura lg =
        *ResolverVista(*LeerPedidoVista("lagrange"), sol, *c, 613, 357);
    const std::array<double, 4> e = extension(lg);
    const FigurasRoche roche = CalcularFigurasRoche(sol, false);
    for (const auto& p : *roche.lagrange) {
      ASSERT_TRUE(p);
      EXPECT_GT(p->x, e[0] + 10 * lg.mpp);
      EXPECT_LT(p->x, e[1] - 10 * lg.mpp);
      EXPECT_GT(p->y, e[2] + 10 * lg.mpp);
      EXPECT_LT(p->y, e[3] - 10 * lg.mpp);
    }
    // The Earth and its region, a fair part of the picture.
    const VistaFigura menor = *ResolverVista(*LeerPedidoVista("menor"), sol, *c, 613, 357);
    EXPECT_NEAR(menor.x, sol.DistanciaCuerpos, 100 * menor.mpp);
    EXPECT_LT(menor.mpp, 1e7);
    EXPECT_GT(menor.mpp * 357, 2 * sol.RadioMenor);
  }
  const VistaFigura mayor = *ResolverVista(*LeerPedidoVista("mayor"), sol, CriterioAceleracion(), 600, 300);
  EXPECT_EQ(mayor.x, 0);
  EXPECT_EQ(mayor.mpp * 300, 6 * sol.RadioMayor);
  // The window's frame: the summary's view of a plain run.
  const VistaFigura sistema = *ResolverVista(*LeerPedidoVista("sistema"), sol, CriterioAceleracion(), 613, 357);
  ProgresoMudo progreso;
  const Figura ventana = DibujarFigura(sol, OpcionesFigura{1, false}, progreso);
  const VistaFigura esperada = VistaDeLaFigura(ventana, 1);
  EXPECT_EQ(sistema.x, esperada.x);
  EXPECT_EQ(sistema.y, esperada.y);
  EXPECT_EQ(sistema.mpp, esperada.mpp);
  // Wider, the same frame's width over more pixels.
  const VistaFigura ancha = *VistaSistema(sol, 1226, 357);
  EXPECT_EQ(ancha.mpp, sistema.mpp * 613 / 1226);
  // Nothing to frame: the major body with no size.
  DatosCuerpos sinRadio = sol;
  sinRadio.RadioMayor = 0;
  EXPECT_FALSE(ResolverVista(*LeerPedidoVista("mayor"), sinRadio, CriterioAceleracion(), 613, 357));
}

// The overlays follow the view: a million times deeper than the window's
// frame, centred on where the equal-acceleration circle crosses the axis,
// the circle runs through the picture's centre.
TEST(Vista, LasSuperposicionesSiguenALaVista) {
  const DatosCuerpos sol = prueba::SolTierra();
  const VistaFigura sistema = *VistaSistema(sol, kAnchoAreaPx, kAltoAreaPx);
  const FigurasAnaliticas fig = CalcularFiguras(sol);
  ASSERT_TRUE(fig.frontera.cruceInterior);
  for (const double mpp : {sistema.mpp / 1e6, sistema.mpp / 1e3, 4e6}) {
    SCOPED_TRACE(mpp);
    const VistaFigura v{*fig.frontera.cruceInterior, 0, mpp, 201, 101};
    const Figura f = DibujarVista(sol, CriterioAceleracion(), v, true);
    Presentacion p;
    p.cuales.frontera = true;
    const Lamina l = LaminaDeLaFigura(f, p);
    EXPECT_NEAR(l.marco.X(*fig.frontera.cruceInterior), 100.5, 1e-6);
    const std::vector<std::uint32_t> px = PixelesDeLaPagina(f, l);
    const int ancho = l.disposicion.anchoPagina;
    const Color amarillo = colores_superposicion::kFrontera & 0xFFFFFF;
    bool cruza = false;
    for (int c = 97; c <= 104; ++c) {
      const Color q = px[static_cast<std::size_t>(l.disposicion.mapaY + 50) * ancho +
                         static_cast<int>(l.disposicion.mapaX) + c] & 0xFFFFFF;
      cruza |= q == amarillo;
    }
    EXPECT_TRUE(cruza);
    const std::vector<LineaLeyenda> ley = Leyenda(l);
    bool dibujada = false;
    for (const LineaLeyenda& linea : ley) dibujada |= linea.dibujada && linea.texto.find("Frontera") == 0;
    EXPECT_TRUE(dibujada);
  }
}

class VistaProceso : public prueba::RenderEnCarpeta {};

TEST_F(VistaProceso, ElResumenDiceLaVistaUsada) {
  prueba::Resultado r = Ejecutar({"--atajo", "--denso", "--vista", "3e8,-2.5e7,1e6", "--tamano",
                                  "300x200", "--escala", "2", "--resumen"});
  ASSERT_EQ(r.estado, 0) << r.errores;
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(r.salida);
  EXPECT_EQ(j["vista"]["x"].get<double>(), 3e8);
  EXPECT_EQ(j["vista"]["y"].get<double>(), -2.5e7);
  EXPECT_EQ(j["vista"]["mpp"].get<double>(), 1e6);
  EXPECT_EQ(j["vista"]["ancho"], 300);
  EXPECT_EQ(j["vista"]["alto"], 200);
  EXPECT_EQ(j["muestras"].get<int>(), 600 * 400);
  // A named view is reported by its numbers.
  r = Ejecutar({"--atajo", "--vista=lagrange", "--resumen"});
  ASSERT_EQ(r.estado, 0) << r.errores;
  j = nlohmann::ordered_json::parse(r.salida);
  const VistaFigura v = *ResolverVista(*LeerPedidoVista("lagrange"), prueba::TierraLuna(),
                                       CriterioAceleracion(), 613, 357);
  DatosCuerpos atajo;
  AplicarAtajo(atajo);
  const VistaFigura w = *ResolverVista(*LeerPedidoVista("lagrange"), atajo, CriterioAceleracion(), 613, 357);
  EXPECT_EQ(j["vista"]["mpp"].get<double>(), w.mpp);
  EXPECT_EQ(j["vista"]["ancho"], 613);
  (void)v;
  // Every overlay, in each format, at a deep view and at a named one.
  for (const char* formato : {"png", "pdf", "svg"}) {
    for (const char* vista : {"3.26e8,0,40", "menor", "lagrange"}) {
      const prueba::Resultado s =
          Ejecutar({"--atajo", "--vista", vista, "--ejes", "--titulo", "t", "--superponer",
                    "frontera,neutro,hill,laplace,lagrange,roche", "--orbita", "3.844e8",
                    "-o", (dir_ / (std::string("f.") + formato)).string()});
      EXPECT_EQ(s.estado, 0) << vista << " " << formato << ": " << s.errores;
      EXPECT_GT(fs::file_size(dir_ / (std::string("f.") + formato)), 1000u);
    }
  }
}

TEST_F(VistaProceso, PeticionesRechazadas) {
  struct Caso {
    std::vector<std::string> args;
    std::string mensaje;
  };
  const std::vector<Caso> casos = {
      {{"--vista", "cerca"}, "--vista: 'cerca' no es ninguna de sistema, menor, mayor, lagrange"},
      {{"--vista", "1,2"}, "ni X,Y,MPP"},
      {{"--vista", "1,2,0"}, "ni X,Y,MPP"},
      {{"--vista", "1,2,-3"}, "ni X,Y,MPP"},
      {{"--vista", "1,2,inf"}, "ni X,Y,MPP"},
      {{"--vista", "1,,3"}, "ni X,Y,MPP"},
      {{"--vista", "1,2,3,4"}, "ni X,Y,MPP"},
      {{"--vista", "1, 2,3"}, "ni X,Y,MPP"},
      {{"--tamano", "613"}, "--tamano: '613' no es ANCHOxALTO"},
      {{"--tamano", "0x357"}, "no es ANCHOxALTO"},
      {{"--tamano", "613x-1"}, "no es ANCHOxALTO"},
      {{"--tamano", "axb"}, "no es ANCHOxALTO"},
      {{"--tamano", "9809x10"}, "es demasiado grande"},
      {{"--tamano", "9808x9808"}, "es demasiado grande"},
      {{"--tamano", "2000x2000", "--escala", "4"}, "es demasiado grande"},
  };
  for (const Caso& c : casos) {
    std::vector<std::string> args{"--atajo", "--resumen"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const prueba::Resultado r = Ejecutar(args);
    EXPECT_EQ(r.estado, 2) << c.args[1];
    EXPECT_NE(r.errores.find(c.mensaje), std::string::npos) << r.errores;
    EXPECT_TRUE(r.salida.empty());
  }
  // A picture of one pixel is drawn.
  const prueba::Resultado r =
      Ejecutar({"--atajo", "--denso", "--tamano", "1x1", "--vista", "menor", "--resumen"});
  EXPECT_EQ(r.estado, 0) << r.errores;
}

}  // namespace
}  // namespace velindor
