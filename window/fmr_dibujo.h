#pragma once

#include <QMainWindow>
#include <QString>

#include <memory>
#include <string_view>

#include "scenario/datos_cuerpos.h"
#include "window/dialogos.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace velindor {

class AreaDibujo;
class BarraProgreso;
class EtiquetaPulsable;
class EtiquetaTransparente;
class IndicadorVentana;

// The drawing window: menus of presets and custom values, the commands
// "Ejecutar", "Nuevo" and "Salir", the status frame and the picture area.
// It owns the scenario record, which outlives the controls: "Nuevo" unloads
// and reloads the controls and keeps the values.
class fmrDibujo : public QMainWindow {
  Q_OBJECT

 public:
  explicit fmrDibujo(Dialogos dialogos = {}, QWidget* padre = nullptr);
  ~fmrDibujo() override;

  DatosCuerpos& Datos() { return datos_; }
  const DatosCuerpos& Datos() const { return datos_; }
  AreaDibujo& PctRepresentacion() { return *pctRepresentacion_; }

  // Commands.
  void CmdEjecutar_Click();
  void CmdNuevo_Click();
  void CmdSalir_Click();
  void lblDistancia_Click();

  // Presets.
  void mnutierraluna_Click();
  void mnuSoltierra_Click();
  void mnuSoljupiter_Click();
  void mnusol_Click();
  void mnuJupiter_Click();
  void mnusaturno_Click();
  void mnutierra2_Click();
  void mnuluna_Click();
  void mnuMarte_Click();
  void mnuMercurio_Click();
  void mnutierra_Click();
  void mnnuradiojupiter_Click();
  void mnuradiosol_Click();
  void mnuradioluna_Click();
  void mnumenormercurio_Click();
  void mnumenormarte_Click();

  // Custom values.
  void mnuOtrosdistancia_Click();
  void mnuotrosradios_Click();
  void mnuOtros2_Click();

  // Status lines.
  void ConfirmarDistancia();
  void ConfirmarRadios();
  void ConfirmarMasas();

  // Asks for one value and reads its leading number; a cancelled prompt
  // reads as 0. Throws FalloEjecucion for a number beyond the double range.
  double PedirValor(const QString& texto, const QString& titulo);

 protected:
  void closeEvent(QCloseEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

 private:
  void CrearMenus();
  void CargarControles();
  void DescargarControles();
  void AplicarPresetDe(std::string_view elemento);

  DatosCuerpos datos_;
  Dialogos dialogos_;

  QPushButton* CmdEjecutar = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdSalir = nullptr;
  QGroupBox* FrameDatos = nullptr;
  EtiquetaPulsable* lblDistancia = nullptr;
  QLabel* lblOkDistancia = nullptr;
  QLabel* lblOkDimensiones1 = nullptr;
  QLabel* lblOkMasas1 = nullptr;
  QRadioButton* OptDistancia = nullptr;
  QRadioButton* OptDimensiones = nullptr;
  QRadioButton* OptMasas = nullptr;
  QButtonGroup* marcas_ = nullptr;
  EtiquetaTransparente* lbltanto = nullptr;
  BarraProgreso* ProgressBar1 = nullptr;
  AreaDibujo* pctRepresentacion_ = nullptr;
  std::unique_ptr<IndicadorVentana> progreso_;
};

}  // namespace velindor
