#pragma once

// What the window tests share: a window whose dialogs are answered from a
// list, and short ways to reach its controls and menu items by name.

#include <QAction>
#include <QLabel>
#include <QRadioButton>
#include <QString>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "scenario/fallo.h"
#include "window/area_dibujo.h"
#include "window/barra_progreso.h"
#include "window/etiquetas.h"
#include "window/fmr_dibujo.h"

namespace velindor::prueba {

// Dialogs that never show: prompts take their answers in order from
// `respuestas` (nullopt = "Cancelar"), and fault reports are kept.
struct DialogosGrabados {
  std::deque<std::optional<QString>> respuestas;
  std::vector<std::pair<QString, QString>> preguntas;  // prompt text, title
  std::vector<std::pair<TipoFallo, std::string>> fallos;

  Dialogos Crear() {
    Dialogos d;
    d.pedirTexto = [this](const QString& texto, const QString& titulo) {
      preguntas.emplace_back(texto, titulo);
      if (respuestas.empty()) {
        ADD_FAILURE() << "prompt without an answer: " << titulo.toStdString();
        return std::optional<QString>();
      }
      const bool cancelada = !respuestas.front().has_value();
      const QString respuesta = respuestas.front().value_or(QString());
      respuestas.pop_front();
      return cancelada ? std::optional<QString>() : std::optional<QString>(respuesta);
    };
    d.informarFallo = [this](const FalloEjecucion& f) { fallos.emplace_back(f.Tipo(), f.what()); };
    return d;
  }
};

class VentanaPrueba : public ::testing::Test {
 protected:
  void SetUp() override {
    ventana = std::make_unique<fmrDibujo>(dialogos.Crear());
    ventana->show();
  }

  template <typename T = QWidget>
  T* Control(const char* nombre) const {
    T* c = ventana->findChild<T*>(QString::fromUtf8(nombre));
    EXPECT_NE(c, nullptr) << nombre;
    return c;
  }

  QAction* Elemento(const char* nombre) const { return Control<QAction>(nombre); }
  void Elegir(const char* nombre) const {
    if (QAction* a = Elemento(nombre)) a->trigger();
  }
  QString Texto(const char* nombre) const {
    QLabel* l = Control<QLabel>(nombre);
    return l ? l->text() : QString();
  }
  // Which of the three marks are on, as "DIM"-style letters: D distance,
  // R radii, M masses.
  std::string Marcas() const {
    std::string s;
    if (Control<QRadioButton>("OptDistancia")->isChecked()) s += 'D';
    if (Control<QRadioButton>("OptDimensiones")->isChecked()) s += 'R';
    if (Control<QRadioButton>("OptMasas")->isChecked()) s += 'M';
    return s;
  }
  std::vector<QString> LineasDeEstado() const {
    return {Texto("lblOkDistancia"), Texto("lblOkDimensiones1"), Texto("lblOkMasas1")};
  }
  EtiquetaTransparente* Porcentaje() const { return Control<EtiquetaTransparente>("lbltanto"); }
  BarraProgreso* Barra() const { return Control<BarraProgreso>("ProgressBar1"); }
  const SuperficieRaster& Raster() const { return ventana->PctRepresentacion().Superficie(); }

  // The Earth-Moon road through the menus.
  void ElegirTierraLuna() const {
    for (const char* e : {"mnutierraluna", "mnutierra2", "mnuluna", "mnutierra", "mnuradioluna"}) {
      Elegir(e);
    }
  }

  DialogosGrabados dialogos;
  std::unique_ptr<fmrDibujo> ventana;
};

}  // namespace velindor::prueba
