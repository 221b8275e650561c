/*
 * Builds and runs the main window. The menu bar is generated from the kMenus table. The central
 * widget holds the buttons, a data frame with labels, exclusive marks and a progress bar, and the
 * drawing area. Menu items fill datos_ from presets or from prompts, and the Confirmar methods
 * report accepted data by writing a label and checking its mark. Ejecutar runs an Ejecucion over
 * datos_ into the drawing area's raster, with progress shown through IndicadorVentana. Nuevo
 * destroys and rebuilds the whole central widget, replacing every control pointer, but leaves
 * datos_ as it is.
 */
#include "window/fmr_dibujo.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include <iterator>

#include "plot/ejecucion.h"
#include "scenario/fallo.h"
#include "scenario/numero_texto.h"
#include "scenario/presets.h"
#include "window/area_dibujo.h"
#include "window/barra_progreso.h"
#include "window/etiquetas.h"
#include "window/fuentes.h"
#include "window/indicador_ventana.h"
#include "window/marco_datos.h"
#include "window/twips.h"

namespace velindor {

namespace {

// The menu bar, one row per item, in the order shown. An item followed by
// items of a deeper level opens a submenu; "-" is a separator.
struct ElementoMenu {
  // nivel must stay between 1 and 3, because CrearMenus indexes a four-slot array with it.
  int nivel;
  const char* nombre;
  const char* titulo;
  // This is null for separators and for rows that only head a submenu.
  void (fmrDibujo::*manejador)();
};

// Row order matters. A row opens a submenu exactly when the next row is deeper, and a row attaches
// to the latest submenu opened one level above it.
constexpr ElementoMenu kMenus[] = {
    {1, "mnudistancias", "&Distancias", nullptr},
    {2, "mnutierraluna", "Tierra-Luna", &fmrDibujo::mnutierraluna_Click},
    {2, "mnuseparador9", "-", nullptr},
    {2, "mnuSoltierra", "Sol-Tierra", &fmrDibujo::mnuSoltierra_Click},
    {2, "mnuseparador10", "-", nullptr},
    {2, "mnuSoljupiter", "Sol-Júpiter", &fmrDibujo::mnuSoljupiter_Click},
    {2, "mnuseparador11", "-", nullptr},
    {2, "mnuOtrosdistancia", "Otros", &fmrDibujo::mnuOtrosdistancia_Click},
    {1, "mnuMasas", "&Elegir Masas", nullptr},
    {2, "mnuMasivos", "Masivos", nullptr},
    {3, "mnusol", "Sol", &fmrDibujo::mnusol_Click},
    {3, "mnuseparador4", "-", nullptr},
    {3, "mnuJupiter", "Jupiter", &fmrDibujo::mnuJupiter_Click},
    {3, "mnuseparador5", "-", nullptr},
    {3, "mnusaturno", "Saturno", &fmrDibujo::mnusaturno_Click},
    {3, "mnuseparador7", "-", nullptr},
    {3, "mnutierra2", "Tierra", &fmrDibujo::mnutierra2_Click},
    {2, "mnuNomasivos", "No Masivos", nullptr},
    {3, "mnuluna", "Luna", &fmrDibujo::mnuluna_Click},
    {3, "mnuseparador1", "-", nullptr},
    {3, "mnuMarte", "Marte", &fmrDibujo::mnuMarte_Click},
    {3, "mnuseparador2", "-", nullptr},
    {3, "mnuMercurio", "Mercurio", &fmrDibujo::mnuMercurio_Click},
    {2, "mnuOtros2", "Otros", &fmrDibujo::mnuOtros2_Click},
    {1, "mnuradios", "&Radios Planetarios", nullptr},
    {2, "mnumayor", "Mayor", nullptr},
    {3, "mnutierra", "Tierra", &fmrDibujo::mnutierra_Click},
    {3, "mnnuradiojupiter", "Jupiter", &fmrDibujo::mnnuradiojupiter_Click},
    {3, "mnuradiosol", "Sol", &fmrDibujo::mnuradiosol_Click},
    {2, "mnumenor", "Menor", nullptr},
    {3, "mnuradioluna", "Luna", &fmrDibujo::mnuradioluna_Click},
    {3, "mnumenormercurio", "Mercurio", &fmrDibujo::mnumenormercurio_Click},
    {3, "mnumenormarte", "Marte", &fmrDibujo::mnumenormarte_Click},
    {2, "mnuseparadorradio1", "-", nullptr},
    {2, "mnuotrosradios", "Otros", &fmrDibujo::mnuotrosradios_Click},
};

// This drops the mnemonic marker for accessible names; for example, "&Distancias" becomes
// "Distancias".
QString SinMnemonico(QString titulo) { return titulo.remove(QLatin1Char('&')); }

// Names a control, gives it its caption as accessible name and puts it at
// its place, in twips.
template <typename W>
W* Colocar(W* control, const char* nombre, const Twips& t, int izquierda, int arriba, int ancho,
           int alto) {
  control->setObjectName(QString::fromUtf8(nombre));
  // A control with a title() takes its caption from it, and any other control from text(). The
  // requires-expression makes the choice at compile time.
  if constexpr (requires { control->title(); }) {
    control->setAccessibleName(control->title());
  } else {
    control->setAccessibleName(control->text());
  }
  // Position and size are given in twips and converted to pixels by the screen's Twips.
  control->setGeometry(t.Rect(izquierda, arriba, ancho, alto));
  return control;
}

QString Texto(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// dialogos_ is completed before the body runs, with this window as the parent of any real dialog.
fmrDibujo::fmrDibujo(Dialogos dialogos, QWidget* padre)
    : QMainWindow(padre), dialogos_(CompletarDialogos(std::move(dialogos), this)) {
  setObjectName(QStringLiteral("fmrDibujo"));
  setWindowTitle(QStringLiteral("Velindor"));
  setAccessibleName(QStringLiteral("Velindor"));
  setWindowIcon(QIcon(QStringLiteral(":/velindor/velindor.png")));
  // A sizable frame without a maximize button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  // One font for the whole window: labels, buttons, menus and dialogs.
  setFont(FuenteDialogo(Twips::DePantalla()));
  // The menus are built once. CargarControles also runs again on every CmdNuevo_Click.
  CrearMenus();
  CargarControles();
}

fmrDibujo::~fmrDibujo() = default;

void fmrDibujo::CrearMenus() {
  QMenuBar* barra = menuBar();
  barra->setObjectName(QStringLiteral("mnuBarra"));
  // Slot n holds the latest submenu opened at level n. A leaf at level k attaches to slot k-1.
  QMenu* abiertos[4] = {};
  const int cuantos = static_cast<int>(std::size(kMenus));
  for (int i = 0; i < cuantos; ++i) {
    const ElementoMenu& e = kMenus[i];
    const QString nombre = QString::fromUtf8(e.nombre);
    const QString titulo = QString::fromUtf8(e.titulo);
    // For example, "mnuMasivos" (level 2) is followed by "mnusol" (level 3), so it becomes a
    // submenu of "&Elegir Masas". "mnuOtros2" is followed by a level-1 row, so it becomes a plain
    // action.
    const bool abreSubmenu = i + 1 < cuantos && kMenus[i + 1].nivel > e.nivel;
    if (abreSubmenu) {
      QMenu* menu = e.nivel == 1 ? barra->addMenu(titulo) : abiertos[e.nivel - 1]->addMenu(titulo);
      menu->setObjectName(nombre);
      menu->setAccessibleName(SinMnemonico(titulo));
      // The menu's own action gets the same name, so the entry can be found either as the QMenu or
      // as its action in the parent menu.
      menu->menuAction()->setObjectName(nombre);
      abiertos[e.nivel] = menu;
      continue;
    }
    QMenu* padre = abiertos[e.nivel - 1];
    // A "-" title gives a separator, which is named like any other entry.
    QAction* accion = titulo == QLatin1String("-") ? padre->addSeparator() : padre->addAction(titulo);
    accion->setObjectName(nombre);
    if (e.manejador) {
      // The member pointer is captured by value, so each action calls its own handler.
      connect(accion, &QAction::triggered, this, [this, m = e.manejador] { (this->*m)(); });
    }
  }
  // The bar, its menus and the menu of titles that do not fit the bar.
  FijarFuente(barra, font());
}

void fmrDibujo::CargarControles() {
  const Twips t = Twips::DePantalla();
  // Position and size are in twips; at 15 twips per pixel, 9480×6510 twips is 632×434 pixels.
  move(t.X(60), t.Y(630));
  resize(t.X(9480), t.Y(6510));

  // A fresh container is made on each load. DescargarControles deletes it as a whole, and every
  // child goes with it.
  auto* controles = new QWidget;
  controles->setObjectName(QStringLiteral("Controles"));
  const QFont fuenteDialogo = FuenteDialogo(t);
  controles->setFont(fuenteDialogo);

  // The drawing background is the palette's shadow colour, passed to the raster as its QRgb value.
  const QColor sombra = QApplication::palette().color(QPalette::Shadow);
  // Only the size of this rectangle is used here; the area is moved to its place just below.
  pctRepresentacion_ =
      new AreaDibujo(t.Rect(120, 1320, 9255, 5415).size(), t.TwipsPorPixel(), sombra.rgb(), controles);
  pctRepresentacion_->setObjectName(QStringLiteral("PctRepresentacion"));
  pctRepresentacion_->setAccessibleName(QStringLiteral("PctRepresentacion"));
  pctRepresentacion_->move(t.X(120), t.Y(1320));
  // Tab focus only: clicking the picture does not take the focus from the buttons.
  pctRepresentacion_->setFocusPolicy(Qt::TabFocus);

  CmdEjecutar = Colocar(new QPushButton(QStringLiteral("Ejecutar"), controles), "CmdEjecutar", t,
                        8280, 240, 975, 255);
  CmdNuevo = Colocar(new QPushButton(QStringLiteral("Nuevo"), controles), "CmdNuevo", t, 8280,
                     600, 975, 255);
  CmdSalir = Colocar(new QPushButton(QStringLiteral("Salir"), controles), "CmdSalir", t, 8280,
                     960, 975, 255);
  // Return and Enter press the button that has the focus, as the space bar
  // does.
  for (QPushButton* boton : {CmdEjecutar, CmdNuevo, CmdSalir}) boton->setAutoDefault(true);

  FrameDatos = Colocar(new MarcoDatos(QStringLiteral(" Datos"), controles), "FrameDatos", t, 120,
                       120, 8055, 1095);
  FrameDatos->setFont(FuenteMarco(fuenteDialogo));

  // This label is clickable; a click fills datos_ through lblDistancia_Click.
  lblDistancia = Colocar(new EtiquetaPulsable(QStringLiteral("Distancia entre Cuerpos:"), FrameDatos),
                         "lblDistancia", t, 120, 240, 1815, 255);
  Colocar(new QLabel(QStringLiteral("Dimensiones:"), FrameDatos), "lblDimensiones", t, 120, 480,
          975, 255);
  Colocar(new QLabel(QStringLiteral("Masas:"), FrameDatos), "lblMasas", t, 120, 720, 615, 255);
  OptDistancia = Colocar(new QRadioButton(QStringLiteral("Option1"), FrameDatos), "OptDistancia", t,
                         1920, 240, 255, 195);
  OptDimensiones = Colocar(new QRadioButton(QStringLiteral("Option2"), FrameDatos),
                           "OptDimensiones", t, 1920, 480, 255, 195);
  OptMasas = Colocar(new QRadioButton(QStringLiteral("Option3"), FrameDatos), "OptMasas", t, 1920,
                     720, 255, 195);
  lblOkDistancia = Colocar(new QLabel(QStringLiteral("No"), FrameDatos), "lblOkDistancia", t, 2280,
                           240, 2175, 255);
  lblOkDimensiones1 = Colocar(new QLabel(QStringLiteral("No"), FrameDatos), "lblOkDimensiones1", t,
                              2280, 480, 4695, 255);
  lblOkMasas1 = Colocar(new QLabel(QStringLiteral("No"), FrameDatos), "lblOkMasas1", t, 2280, 720,
                        4695, 255);
  Colocar(new QLabel(QStringLiteral("Progreso        %Ok"), FrameDatos), "lblProgreso", t, 4440,
          240, 1335, 255);
  // This label sits over the blank gap in the "Progreso        %Ok" caption, so the percentage
  // appears inside it.
  lbltanto = Colocar(new EtiquetaTransparente(FrameDatos), "lbltanto", t, 5160, 240, 375, 255);
  // Set up by hand, because BarraProgreso has neither title() nor text() for Colocar to use.
  ProgressBar1 = new BarraProgreso(FrameDatos);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setAccessibleName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setGeometry(t.Rect(5760, 240, 2175, 135));

  // Only the frame's caption is bold, italic and underlined. The labels are
  // opaque, all but the percentage laid over the progress caption.
  for (QWidget* hijo : FrameDatos->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Every direct child gets the plain dialog font, so only the frame itself keeps FuenteMarco.
    hijo->setFont(fuenteDialogo);
    // EtiquetaTransparente derives from QWidget, not QLabel, so the cast skips it and it keeps its
    // transparent background.
    if (qobject_cast<QLabel*>(hijo)) hijo->setAutoFillBackground(true);
  }

  // One exclusive group of marks, none marked at first.
  marcas_ = new QButtonGroup(controles);
  marcas_->setExclusive(true);
  for (QRadioButton* marca : {OptDistancia, OptDimensiones, OptMasas}) marcas_->addButton(marca);

  connect(CmdEjecutar, &QPushButton::clicked, this, &fmrDibujo::CmdEjecutar_Click);
  connect(CmdNuevo, &QPushButton::clicked, this, &fmrDibujo::CmdNuevo_Click);
  connect(CmdSalir, &QPushButton::clicked, this, &fmrDibujo::CmdSalir_Click);
  connect(lblDistancia, &EtiquetaPulsable::Pulsada, this, &fmrDibujo::lblDistancia_Click);

  // Tab order runs through the buttons, then the drawing area, then the marks. The labels take no
  // focus.
  setTabOrder(CmdEjecutar, CmdNuevo);
  setTabOrder(CmdNuevo, CmdSalir);
  setTabOrder(CmdSalir, pctRepresentacion_);
  setTabOrder(pctRepresentacion_, OptDistancia);
  setTabOrder(OptDistancia, OptDimensiones);
  setTabOrder(OptDimensiones, OptMasas);

  // IndicadorVentana holds references to the bar and the percentage label, so it is built after
  // them and released before them.
  progreso_ = std::make_unique<IndicadorVentana>(*ProgressBar1, *lbltanto);
  setCentralWidget(controles);
  // Ejecutar starts with the focus, and with autoDefault set, Enter runs it.
  CmdEjecutar->setFocus();
}

void fmrDibujo::DescargarControles() {
  // Released first, because it refers to ProgressBar1 and lbltanto, which go away with the central
  // widget.
  progreso_.reset();
  // takeCentralWidget detaches the container, so the window has no central widget until
  // CargarControles sets a new one.
  if (QWidget* viejos = takeCentralWidget()) {
    viejos->hide();
    viejos->deleteLater();  // a handler of one of them may still be running
  }
  // Every control pointer is cleared, so nothing refers to widgets that are queued for deletion.
  CmdEjecutar = CmdNuevo = CmdSalir = nullptr;
  FrameDatos = nullptr;
  lblDistancia = nullptr;
  lblOkDistancia = lblOkDimensiones1 = lblOkMasas1 = nullptr;
  OptDistancia = OptDimensiones = OptMasas = nullptr;
  marcas_ = nullptr;
  lbltanto = nullptr;
  ProgressBar1 = nullptr;
  pctRepresentacion_ = nullptr;
}

void fmrDibujo::showEvent(QShowEvent* evento) {
  QMainWindow::showEvent(evento);
  // The focus is shown from the start, not only once the keyboard has moved
  // it. Showing the window clears the mark, so it is set each time after.
  setAttribute(Qt::WA_KeyboardFocusChange);
}

void fmrDibujo::closeEvent(QCloseEvent* evento) {
  // Closing this window ends the application's event loop, whatever other windows are open.
  evento->accept();
  QCoreApplication::quit();
}

// Runs synchronously inside the click handler. A FalloEjecucion stops the run and leaves the
// picture drawn up to that point in the raster.
void fmrDibujo::CmdEjecutar_Click() {
  try {
    Ejecucion(datos_, pctRepresentacion_->Superficie(), *progreso_).Ejecutar();
  } catch (const FalloEjecucion& fallo) {
    // The partial picture is scheduled before the modal report, whose event loop can then show it
    // while the report is open.
    pctRepresentacion_->update();
    dialogos_.informarFallo(fallo);
  }
  // Reached on both paths, so the final or partial picture is always scheduled for display.
  pctRepresentacion_->update();
}

void fmrDibujo::CmdNuevo_Click() {
  // The window is hidden while its central widget is swapped. The picture, progress, labels and
  // marks all start over, while datos_ keeps its values.
  hide();
  DescargarControles();
  CargarControles();
  show();
}

// close() leads to closeEvent, which quits the application.
void fmrDibujo::CmdSalir_Click() { close(); }

// Fills datos_ through AplicarAtajo; no label or mark is updated here.
void fmrDibujo::lblDistancia_Click() { AplicarAtajo(datos_); }

// Looks up the preset under the menu item's object name, and an unknown name does nothing. Only a
// preset with confirmaDistancia set updates a label and mark; any other changes datos_ silently.
void fmrDibujo::AplicarPresetDe(std::string_view elemento) {
  const Preset* preset = BuscarPreset(elemento);
  if (preset == nullptr) return;
  AplicarPreset(datos_, *preset);
  if (preset->confirmaDistancia) ConfirmarDistancia();
}

void fmrDibujo::mnutierraluna_Click() { AplicarPresetDe("mnutierraluna"); }
void fmrDibujo::mnuSoltierra_Click() { AplicarPresetDe("mnuSoltierra"); }
void fmrDibujo::mnuSoljupiter_Click() { AplicarPresetDe("mnuSoljupiter"); }
void fmrDibujo::mnusol_Click() { AplicarPresetDe("mnusol"); }
void fmrDibujo::mnuJupiter_Click() { AplicarPresetDe("mnuJupiter"); }
void fmrDibujo::mnusaturno_Click() { AplicarPresetDe("mnusaturno"); }
void fmrDibujo::mnutierra2_Click() { AplicarPresetDe("mnutierra2"); }
void fmrDibujo::mnuluna_Click() { AplicarPresetDe("mnuluna"); }
void fmrDibujo::mnuMarte_Click() { AplicarPresetDe("mnuMarte"); }
void fmrDibujo::mnuMercurio_Click() { AplicarPresetDe("mnuMercurio"); }
void fmrDibujo::mnutierra_Click() { AplicarPresetDe("mnutierra"); }
void fmrDibujo::mnnuradiojupiter_Click() { AplicarPresetDe("mnnuradiojupiter"); }
void fmrDibujo::mnuradiosol_Click() { AplicarPresetDe("mnuradiosol"); }
void fmrDibujo::mnuradioluna_Click() { AplicarPresetDe("mnuradioluna"); }
void fmrDibujo::mnumenormercurio_Click() { AplicarPresetDe("mnumenormercurio"); }
void fmrDibujo::mnumenormarte_Click() { AplicarPresetDe("mnumenormarte"); }

// A cancelled prompt reaches LeerNumeroInicial as an empty string, so it is converted exactly like
// an empty field.
double fmrDibujo::PedirValor(const QString& texto, const QString& titulo) {
  const QString escrito = dialogos_.pedirTexto(texto, titulo).value_or(QString());
  return LeerNumeroInicial(escrito.toStdString());
}

void fmrDibujo::mnuOtrosdistancia_Click() {
  try {
    // The distance is stored before the check, so a zero still replaces the previous distance;
    // only a non-zero one is confirmed.
    datos_.DistanciaCuerpos = PedirValor(
        QStringLiteral("Introduzca la distancia entre cuerpos en METROS."), QStringLiteral("DISTANCIA"));
    if (datos_.DistanciaCuerpos != 0) ConfirmarDistancia();
  } catch (const FalloEjecucion& fallo) {
    dialogos_.informarFallo(fallo);
  }
}

void fmrDibujo::mnuotrosradios_Click() {
  try {
    datos_.RadioMayor =
        PedirValor(QStringLiteral("Introduzca la longitud del radio planetario MASIVO en METROS."),
                   QStringLiteral("Radio del MAYOR"));
    datos_.RadioMenor =
        PedirValor(QStringLiteral("Introduzca la longitud del radio planetario NO_MASIVO en METROS."),
                   QStringLiteral("Radio del MENOR"));
    // Confirmed when both radii are non-zero or both are zero. For example, 6371000 and 0 is
    // stored but not confirmed.
    if ((datos_.RadioMayor == 0) == (datos_.RadioMenor == 0)) ConfirmarRadios();
  } catch (const FalloEjecucion& fallo) {
    dialogos_.informarFallo(fallo);
  }
}

void fmrDibujo::mnuOtros2_Click() {
  try {
    datos_.MasaMayor = PedirValor(QStringLiteral("Introduzca la MASA del MAYOR en KILOGRAMOS."),
                                  QStringLiteral("MASA del MAYOR"));
    datos_.MasaMenor = PedirValor(QStringLiteral("Introduzca la MASA del MENOR en KILOGRAMOS."),
                                  QStringLiteral("MASA del MENOR"));
    // As with the radii, the pair is confirmed only when both masses are zero or both are
    // non-zero. If the second prompt throws, MasaMayor keeps its new value.
    if ((datos_.MasaMayor == 0) == (datos_.MasaMenor == 0)) ConfirmarMasas();
  } catch (const FalloEjecucion& fallo) {
    dialogos_.informarFallo(fallo);
  }
}

void fmrDibujo::ConfirmarDistancia() {
  lblOkDistancia->setText(QStringLiteral("OK Distancia_Cuerpos"));
  // The marks form one exclusive group, so checking this mark unchecks whichever mark was checked
  // before.
  OptDistancia->setChecked(true);
}

void fmrDibujo::ConfirmarRadios() {
  // The label shows the values actually stored, so what LeerNumeroInicial made of the typed text
  // can be checked on screen.
  lblOkDimensiones1->setText(QStringLiteral("OK Radio Planetario Mayor:") +
                             Texto(TextoNumero(datos_.RadioMayor)) + QStringLiteral(" Menor:") +
                             Texto(TextoNumero(datos_.RadioMenor)));
  OptDimensiones->setChecked(true);
}

// Same pattern as ConfirmarRadios: the stored pair is written into the label, then OptMasas
// becomes the only checked mark.
void fmrDibujo::ConfirmarMasas() {
  lblOkMasas1->setText(QStringLiteral("OK Masa Planetaria Mayor:") +
                       Texto(TextoNumero(datos_.MasaMayor)) + QStringLiteral(" Menor:") +
                       Texto(TextoNumero(datos_.MasaMenor)));
  OptMasas->setChecked(true);
}

}  // namespace velindor
