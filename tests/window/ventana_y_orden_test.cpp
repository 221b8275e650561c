// The command-line figure is the window's picture: the same values give the
// same pixels as "Ejecutar" in a fresh window, given the window's background.
#include <QPalette>

#include "plot/indicador_progreso.h"
#include "analysis/figura.h"
#include "scenario/presets.h"
#include "ventana_prueba.h"

namespace velindor::prueba {
namespace {

class VentanaYOrden : public VentanaPrueba {};

TEST_F(VentanaYOrden, LaFiguraDeLaOrdenEsLaImagenDeLaVentana) {
  struct Caso {
    const char* nombre;
    std::vector<const char*> elementos;
    bool atajo;
  } casos[] = {
      {"Tierra-Luna", {"mnutierraluna", "mnutierra2", "mnuluna", "mnutierra", "mnuradioluna"},
       false},
      {"atajo", {}, true},
      {"Sol-Júpiter", {"mnuSoljupiter", "mnusol", "mnuMarte", "mnuradiosol", "mnumenormarte"},
       false},
  };
  for (const Caso& c : casos) {
    // A fresh window each time, as the command draws into a fresh area.
    ventana = std::make_unique<fmrDibujo>(dialogos.Crear());
    ventana->show();
    for (const char* e : c.elementos) Elegir(e);
    if (c.atajo) ventana->lblDistancia_Click();
    const DatosCuerpos entrada = ventana->Datos();
    ventana->CmdEjecutar_Click();
    ASSERT_TRUE(dialogos.fallos.empty()) << c.nombre;

    OpcionesFigura opciones;
    opciones.fondo = ventana->PctRepresentacion().palette().color(QPalette::Shadow).rgb();
    ProgresoMudo progreso;
    const Figura figura = DibujarFigura(entrada, opciones, progreso);

    const SuperficieRaster& a = Raster();
    const SuperficieRaster& b = figura.superficie;
    ASSERT_EQ(a.AnchoPx(), b.AnchoPx()) << c.nombre;
    ASSERT_EQ(a.AltoPx(), b.AltoPx()) << c.nombre;
    int distintos = 0;
    for (int f = 0; f < a.AltoPx(); ++f) {
      for (int col = 0; col < a.AnchoPx(); ++col) distintos += a.Pixel(col, f) != b.Pixel(col, f);
    }
    EXPECT_EQ(distintos, 0) << c.nombre;
    EXPECT_EQ(figura.datos.AnchoTotal, ventana->Datos().AnchoTotal) << c.nombre;
  }
}

}  // namespace
}  // namespace velindor::prueba
