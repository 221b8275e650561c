// The window's look and its status area: menus, layout, presets, marks and
// the custom-value entries answered through the dialog seam.

#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

#include "scenario/presets.h"
#include "ventana_prueba.h"
#include "window/twips.h"

namespace velindor::prueba {
namespace {

// Walks a menu depth first and appends one line per action as "level objectName caption".
// Separators are written as "-", and a submenu's items follow their parent item at level+1, so the
// list keeps the menus' own order.
void Recorrer(const QMenu* menu, int nivel, QStringList& lineas) {
  for (const QAction* a : menu->actions()) {
    const QString caption = a->isSeparator() ? QStringLiteral("-") : a->text();
    lineas << QStringLiteral("%1 %2 %3").arg(nivel).arg(a->objectName(), caption);
    if (a->menu()) Recorrer(a->menu(), nivel + 1, lineas);
  }
}

// Builds the menu bar's items at level 1 in the same line format as Recorrer. Every top-level item
// must own a menu, since Recorrer is handed a->menu() unchecked.
TEST_F(VentanaPrueba, ElArbolDeMenusEsElDeLaVentana) {
  QStringList lineas;
  for (const QAction* a : ventana->menuBar()->actions()) {
    lineas << QStringLiteral("1 %1 %2").arg(a->objectName(), a->text());
    ASSERT_NE(a->menu(), nullptr);
    Recorrer(a->menu(), 2, lineas);
  }
  const QStringList esperado{
      "1 mnudistancias &Distancias",
      "2 mnutierraluna Tierra-Luna",
      "2 mnuseparador9 -",
      "2 mnuSoltierra Sol-Tierra",
      "2 mnuseparador10 -",
      "2 mnuSoljupiter Sol-Júpiter",
      "2 mnuseparador11 -",
      "2 mnuOtrosdistancia Otros",
      "1 mnuMasas &Elegir Masas",
      "2 mnuMasivos Masivos",
      "3 mnusol Sol",
      "3 mnuseparador4 -",
      "3 mnuJupiter Jupiter",
      "3 mnuseparador5 -",
      "3 mnusaturno Saturno",
      "3 mnuseparador7 -",
      "3 mnutierra2 Tierra",
      "2 mnuNomasivos No Masivos",
      "3 mnuluna Luna",
      "3 mnuseparador1 -",
      "3 mnuMarte Marte",
      "3 mnuseparador2 -",
      "3 mnuMercurio Mercurio",
      "2 mnuOtros2 Otros",
      "1 mnuradios &Radios Planetarios",
      "2 mnumayor Mayor",
      "3 mnutierra Tierra",
      "3 mnnuradiojupiter Jupiter",
      "3 mnuradiosol Sol",
      "2 mnumenor Menor",
      "3 mnuradioluna Luna",
      "3 mnumenormercurio Mercurio",
      "3 mnumenormarte Marte",
      "2 mnuseparadorradio1 -",
      "2 mnuotrosradios Otros",
  };
  // Joined into one std::string, so a failure prints the whole tree side by side rather than a
  // single differing element; the top-level captions keep their '&' mnemonics.
  EXPECT_EQ(lineas.join('\n').toStdString(), esperado.join('\n').toStdString());
  // The accessible name is the caption without its '&'.
  EXPECT_EQ(Control<QMenu>("mnuMasas")->accessibleName(), QStringLiteral("Elegir Masas"));
}

TEST_F(VentanaPrueba, VentanaYControlesEnSusPosiciones) {
  // Every position and size below goes through t, so the tables keep the numbers t converts from
  // rather than pixels.
  const Twips t = Twips::DePantalla();
  EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Velindor"));
  EXPECT_EQ(ventana->pos(), QPoint(t.X(60), t.Y(630)));
  EXPECT_EQ(ventana->size(), QSize(t.X(9480), t.Y(6510)));
  // Only minimizing and closing are offered; there is no maximize button.
  EXPECT_FALSE(ventana->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(ventana->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(ventana->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(ventana->windowIcon().pixmap(32, 32).isNull());
  // actualSize equal to the request means the icon supplies a full 32x32 image, not a smaller one.
  EXPECT_EQ(ventana->windowIcon().actualSize(QSize(32, 32)), QSize(32, 32));

  struct Lugar {
    const char* nombre;
    const char* leyenda;
    int izquierda, arriba, ancho, alto;
  };
  // Each row is the object name, the expected accessible name (nullptr skips that check), then
  // left, top, width and height.
  const Lugar lugares[] = {
      {"PctRepresentacion", nullptr, 120, 1320, 9255, 5415},
      {"CmdEjecutar", "Ejecutar", 8280, 240, 975, 255},
      {"CmdNuevo", "Nuevo", 8280, 600, 975, 255},
      {"CmdSalir", "Salir", 8280, 960, 975, 255},
      {"FrameDatos", " Datos", 120, 120, 8055, 1095},
      {"lblDistancia", "Distancia entre Cuerpos:", 120, 240, 1815, 255},
      {"lblDimensiones", "Dimensiones:", 120, 480, 975, 255},
      {"lblMasas", "Masas:", 120, 720, 615, 255},
      {"OptDistancia", "Option1", 1920, 240, 255, 195},
      {"OptDimensiones", "Option2", 1920, 480, 255, 195},
      {"OptMasas", "Option3", 1920, 720, 255, 195},
      {"lblOkDistancia", "No", 2280, 240, 2175, 255},
      {"lblOkDimensiones1", "No", 2280, 480, 4695, 255},
      {"lblOkMasas1", "No", 2280, 720, 4695, 255},
      {"lblProgreso", "Progreso        %Ok", 4440, 240, 1335, 255},
      {"lbltanto", "", 5160, 240, 375, 255},
      {"ProgressBar1", nullptr, 5760, 240, 2175, 135},
  };
  for (const Lugar& l : lugares) {
    // Names the control in any failure inside this loop iteration.
    SCOPED_TRACE(l.nombre);
    QWidget* w = Control(l.nombre);
    ASSERT_NE(w, nullptr);
    // geometry() is relative to the parent, so the rows for controls inside FrameDatos hold frame
    // coordinates.
    EXPECT_EQ(w->geometry(), t.Rect(l.izquierda, l.arriba, l.ancho, l.alto));
    if (l.leyenda) {
      EXPECT_EQ(w->accessibleName(), QString::fromUtf8(l.leyenda));
    }
  }
  // The controls keep their places when the window is resized.
  const QRect ejecutar = Control("CmdEjecutar")->geometry();
  const QRect area = Control("PctRepresentacion")->geometry();
  // Grows the window by 200 x 150 pixels and processes events so that any layout pass has run
  // before the geometries are read again.
  ventana->resize(ventana->width() + 200, ventana->height() + 150);
  QApplication::processEvents();
  EXPECT_EQ(Control("CmdEjecutar")->geometry(), ejecutar);
  EXPECT_EQ(Control("PctRepresentacion")->geometry(), area);
  // Inside the frame, positions are the frame's own.
  EXPECT_EQ(Control("lblProgreso")->parentWidget(), Control("FrameDatos"));
  EXPECT_EQ(Control<QGroupBox>("FrameDatos")->title(), QStringLiteral(" Datos"));
  // The percentage lies over the caption's blanks, and shows what is below.
  EXPECT_FALSE(Control("lbltanto")->autoFillBackground());
  // Both labels are compared in their parent's coordinates: 5160..5535 across lies within
  // 4440..5775, at the same top 240 and height 255.
  EXPECT_TRUE(Control("lblProgreso")->geometry().contains(Control("lbltanto")->geometry()));

  const QFont marco = Control("FrameDatos")->font();
  // The frame's caption is bold, italic and underlined, yet the checks below require that the
  // children do not inherit any of it.
  EXPECT_TRUE(marco.bold() && marco.italic() && marco.underline());
  for (const char* nombre : {"lblDistancia", "lblOkMasas1", "lblProgreso", "OptMasas"}) {
    const QFont f = Control(nombre)->font();
    EXPECT_FALSE(f.bold() || f.italic() || f.underline()) << nombre;
  }
}

TEST_F(VentanaPrueba, AbreConElFocoEnEjecutarYElOrdenDeTabulacion) {
  // The window opens with the focus already on Ejecutar, without any click.
  EXPECT_EQ(ventana->focusWidget(), Control("CmdEjecutar"));
  QStringList orden;
  QWidget* w = Control("CmdEjecutar");
  // Collects seven names and skips every NoFocus widget in the circular focus chain. The loop ends
  // because it starts from a widget that takes focus.
  for (int i = 0; i < 7; ++i) {
    orden << w->objectName();
    do {
      w = w->nextInFocusChain();
    } while (w->focusPolicy() == Qt::NoFocus);
  }
  EXPECT_EQ(orden.join(' ').toStdString(),
            "CmdEjecutar CmdNuevo CmdSalir PctRepresentacion OptDistancia OptDimensiones OptMasas");
}

// The focus on "Ejecutar" shows from the start: the button looks otherwise
// than without the focus, and the style is told to draw its focus mark.
TEST_F(VentanaPrueba, ElFocoEnEjecutarSeVeAlAbrir) {
  // Focus state and the focus flags are only set once the window is active, which the offscreen
  // platform reaches asynchronously.
  ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
  auto* ejecutar = Control<QPushButton>("CmdEjecutar");
  ASSERT_TRUE(ejecutar->hasFocus());
  QStyleOptionButton opcion;
  // initFrom copies the widget's live state into the option, the same state a style reads when
  // painting.
  opcion.initFrom(ejecutar);
  EXPECT_TRUE(opcion.state & QStyle::State_HasFocus);
  // KeyboardFocusChange is the flag styles check before drawing a focus mark.
  EXPECT_TRUE(opcion.state & QStyle::State_KeyboardFocusChange);

  // Grabs the button with the focus and again without it; identical images would mean the focus is
  // not drawn.
  const QImage conFoco = ejecutar->grab().toImage();
  Control("CmdNuevo")->setFocus();
  ASSERT_FALSE(ejecutar->hasFocus());
  EXPECT_NE(ejecutar->grab().toImage(), conFoco) << "the focus does not show";
}

// Return and Enter press the button with the focus, as the space bar does.
TEST_F(VentanaPrueba, ReturnYEnterPulsanElBotonConElFoco) {
  // A fresh window's run stops at its fault, which is reported once a run.
  QTest::keyClick(Control("CmdEjecutar"), Qt::Key_Return);
  // Each key press runs once and adds exactly one fault, so the count rises by one per key.
  EXPECT_EQ(dialogos.fallos.size(), 1u);
  // The keypad Enter key is sent with KeypadModifier, as a real keypad sends it.
  QTest::keyClick(Control("CmdEjecutar"), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(dialogos.fallos.size(), 2u);
  QTest::keyClick(Control("CmdEjecutar"), Qt::Key_Space);
  EXPECT_EQ(dialogos.fallos.size(), 3u);

  Elegir("mnutierraluna");
  ASSERT_EQ(Texto("lblOkDistancia"), QStringLiteral("OK Distancia_Cuerpos"));
  // Nuevo resets the status lines to "No" and returns the focus to Ejecutar.
  QTest::keyClick(Control("CmdNuevo"), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(Texto("lblOkDistancia"), QStringLiteral("No"));
  EXPECT_EQ(ventana->focusWidget(), Control("CmdEjecutar"));
}

// Labels, buttons, the menu bar and its menus all use the labels' font.
TEST_F(VentanaPrueba, UnaSolaFuenteEnTodaLaVentana) {
  // QFontInfo reports the family actually resolved on this system, hence the three accepted
  // families.
  const QFontInfo etiqueta(Control("lblDistancia")->font());
  EXPECT_TRUE(QStringList({"Arial", "Liberation Sans", "Nimbus Sans"}).contains(etiqueta.family()))
      << etiqueta.family().toStdString();
  std::vector<QWidget*> controles = {ventana->menuBar(), Control("CmdEjecutar"),
                                     Control("CmdSalir"), Control("lblOkMasas1"),
                                     Control("lblProgreso")};
  // The tree above holds seven menus; with the five widgets listed that makes 12, so the >10 check
  // catches a search that found none.
  for (QMenu* menu : ventana->findChildren<QMenu*>()) controles.push_back(menu);
  EXPECT_GT(controles.size(), 10u);
  for (QWidget* w : controles) {
    const QFontInfo f(w->font());
    EXPECT_EQ(f.family().toStdString(), etiqueta.family().toStdString())
        << w->objectName().toStdString() << " " << w->metaObject()->className();
    EXPECT_EQ(f.pointSizeF(), etiqueta.pointSizeF())
        << w->objectName().toStdString() << " " << w->metaObject()->className();
  }
}

TEST_F(VentanaPrueba, CadaPresetEscribeSuCampoYSoloLasDistanciasConfirman) {
  for (const Preset& p : kPresets) {
    SCOPED_TRACE(std::string(p.elemento));
    // A new window for every preset, so each one starts from the default record. The old window is
    // destroyed on reassignment, and Crear binds the new dialogs to the same recorder.
    ventana = std::make_unique<fmrDibujo>(dialogos.Crear());
    DatosCuerpos esperado;
    // CampoDe gives a reference to the field p.campo names. The expected record is default apart
    // from that single field, so the five checks below prove the preset touches nothing else.
    CampoDe(esperado, p.campo) = p.valor;
    // Elemento already records a failure when the item is missing; the title check is skipped
    // then.
    if (QAction* a = Elemento(std::string(p.elemento).c_str())) {
      EXPECT_EQ(a->text().remove('&').toStdString(), p.titulo);
    }
    Elegir(std::string(p.elemento).c_str());
    const DatosCuerpos& d = ventana->Datos();
    EXPECT_EQ(d.RadioMayor, esperado.RadioMayor);
    EXPECT_EQ(d.RadioMenor, esperado.RadioMenor);
    EXPECT_EQ(d.DistanciaCuerpos, esperado.DistanciaCuerpos);
    EXPECT_EQ(d.MasaMayor, esperado.MasaMayor);
    EXPECT_EQ(d.MasaMenor, esperado.MasaMenor);
    // Choosing a preset never runs the computation, so AnchoTotal stays at its default.
    EXPECT_EQ(d.AnchoTotal, 0);
    // Only distance presets confirm their line and move the mark to D; the others leave every line
    // "No" and no mark on.
    if (p.confirmaDistancia) {
      EXPECT_EQ(Texto("lblOkDistancia"), QStringLiteral("OK Distancia_Cuerpos"));
      EXPECT_EQ(Marcas(), "D");
    } else {
      EXPECT_EQ(Texto("lblOkDistancia"), QStringLiteral("No"));
      EXPECT_EQ(Marcas(), "");
    }
    EXPECT_EQ(Texto("lblOkDimensiones1"), QStringLiteral("No"));
    EXPECT_EQ(Texto("lblOkMasas1"), QStringLiteral("No"));
  }
  // No preset ever opens a prompt.
  EXPECT_TRUE(dialogos.preguntas.empty());
}

TEST_F(VentanaPrueba, LasMarcasFormanUnGrupoQueElUsuarioPuedePulsar) {
  EXPECT_EQ(Marcas(), "");
  // A user click marks R without any value having been confirmed.
  QTest::mouseClick(Control("OptDimensiones"), Qt::LeftButton, {}, QPoint(6, 6));
  EXPECT_EQ(Marcas(), "R");
  Elegir("mnutierraluna");
  EXPECT_EQ(Marcas(), "D");
  // Confirming the masses moves the mark; the distance line keeps its text.
  dialogos.respuestas = {QStringLiteral("1.99e30"), QStringLiteral("5.98e24")};
  Elegir("mnuOtros2");
  EXPECT_EQ(Marcas(), "M");
  EXPECT_EQ(LineasDeEstado(),
            (std::vector<QString>{"OK Distancia_Cuerpos", "No",
                                  "OK Masa Planetaria Mayor: 1.99E+30 Menor: 5.98E+24"}));
  // Clicking a marked button keeps it marked: the group never goes empty.
  QTest::mouseClick(Control("OptMasas"), Qt::LeftButton, {}, QPoint(6, 6));
  EXPECT_EQ(Marcas(), "M");
}

TEST_F(VentanaPrueba, ElAtajoDeLaEtiquetaFijaCincoValoresSinTocarElEstado) {
  Elegir("mnutierraluna");
  // The label click sets five fields and changes neither the status lines nor the mark.
  QTest::mouseClick(Control("lblDistancia"), Qt::LeftButton);
  const DatosCuerpos& d = ventana->Datos();
  EXPECT_EQ(d.MasaMayor, 6.018e24);
  EXPECT_EQ(d.DistanciaCuerpos, 384400000.0);
  EXPECT_EQ(d.RadioMayor, 6397770.0);
  EXPECT_EQ(d.MasaMenor, 7.37e22);
  EXPECT_EQ(d.RadioMenor, 1737500.0);
  EXPECT_EQ(LineasDeEstado(), (std::vector<QString>{"OK Distancia_Cuerpos", "No", "No"}));
  EXPECT_EQ(Marcas(), "D");
  // Only a click on the label itself counts: a press that leaves it does not.
  ventana->Datos() = DatosCuerpos{};
  QWidget* etiqueta = Control("lblDistancia");
  QTest::mousePress(etiqueta, Qt::LeftButton);
  // The release at (-5,-5) lands outside the label, so the press is not a click and nothing is
  // set.
  QTest::mouseRelease(etiqueta, Qt::LeftButton, {}, QPoint(-5, -5));
  EXPECT_EQ(ventana->Datos().MasaMayor, 0);
}

// One custom entry: the menu item, the answers typed (nullopt = Cancelar),
// and what the record and the status area hold afterwards.
struct Entrada {
  const char* nombre;
  const char* elemento;
  std::vector<std::optional<QString>> respuestas;
  // A pointer to member: d.*primero reads whichever field the case names.
  double DatosCuerpos::*primero;
  double DatosCuerpos::*segundo;  // nullptr for the distance
  double valorPrimero;
  double valorSegundo;
  const char* lineaDistancia;
  const char* lineaRadios;
  const char* lineaMasas;
  const char* marcas;
};

// Lets Google Test print a case by its name instead of its raw bytes.
void PrintTo(const Entrada& e, std::ostream* os) { *os << e.nombre; }

const std::optional<QString> kCancelar = std::nullopt;

class EntradasPropias : public VentanaPrueba, public ::testing::WithParamInterface<Entrada> {};

TEST_P(EntradasPropias, GuardanYConfirmanSegunSuRegla) {
  const Entrada& e = GetParam();
  // Values already there, so that a stored zero shows.
  DatosCuerpos& d = ventana->Datos();
  // A nonzero 7 in every field, so a stored 0 is told apart from a field left untouched.
  d.RadioMayor = d.RadioMenor = d.DistanciaCuerpos = d.MasaMayor = d.MasaMenor = 7;
  dialogos.respuestas.assign(e.respuestas.begin(), e.respuestas.end());
  Elegir(e.elemento);
  // Every queued answer was used, so the item asked exactly as many prompts as the case lists.
  EXPECT_TRUE(dialogos.respuestas.empty());
  EXPECT_TRUE(dialogos.fallos.empty());
  EXPECT_EQ(d.*e.primero, e.valorPrimero);
  // Distance cases store a single field, so no second value is checked.
  if (e.segundo) {
    EXPECT_EQ(d.*e.segundo, e.valorSegundo);
  }
  EXPECT_EQ(LineasDeEstado(), (std::vector<QString>{QString::fromUtf8(e.lineaDistancia),
                                                     QString::fromUtf8(e.lineaRadios),
                                                     QString::fromUtf8(e.lineaMasas)}));
  EXPECT_EQ(Marcas(), e.marcas);
}

// The cases fix each item's rule. A cancelled distance stores 0 without confirming; a cancel after
// the major radius stores 0 without confirming; two cancels store 0, 0 and confirm; " 1 000 m"
// reads 1000; "1,5" reads 1. The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Casos, EntradasPropias,
    ::testing::Values(
        Entrada{"DistanciaCancelada", "mnuOtrosdistancia", {kCancelar},
                &DatosCuerpos::DistanciaCuerpos, nullptr, 0, 0, "No", "No", "No", ""},
        Entrada{"DistanciaNegativa", "mnuOtrosdistancia", {QStringLiteral("-384400000")},
                &DatosCuerpos::DistanciaCuerpos, nullptr, -384400000.0, 0,
                "OK Distancia_Cuerpos", "No", "No", "D"},
        Entrada{"DistanciaConBlancosYUnidad", "mnuOtrosdistancia", {QStringLiteral(" 1 000 m")},
                &DatosCuerpos::DistanciaCuerpos, nullptr, 1000, 0, "OK Distancia_Cuerpos", "No",
                "No", "D"},
        Entrada{"DistanciaNoNumerica", "mnuOtrosdistancia", {QStringLiteral("abc")},
                &DatosCuerpos::DistanciaCuerpos, nullptr, 0, 0, "No", "No", "No", ""},
        Entrada{"RadiosCompletos", "mnuotrosradios",
                {QStringLiteral("6378000"), QStringLiteral("1740000")}, &DatosCuerpos::RadioMayor,
                &DatosCuerpos::RadioMenor, 6378000, 1740000, "No",
                "OK Radio Planetario Mayor: 6378000 Menor: 1740000", "No", "R"},
        Entrada{"RadioMayorYCancelar", "mnuotrosradios", {QStringLiteral("6378000"), kCancelar},
                &DatosCuerpos::RadioMayor, &DatosCuerpos::RadioMenor, 6378000, 0, "No", "No",
                "No", ""},
        Entrada{"RadiosCancelados", "mnuotrosradios", {kCancelar, kCancelar},
                &DatosCuerpos::RadioMayor, &DatosCuerpos::RadioMenor, 0, 0, "No",
                "OK Radio Planetario Mayor: 0 Menor: 0", "No", "R"},
        Entrada{"MasasCanceladas", "mnuOtros2", {kCancelar, kCancelar}, &DatosCuerpos::MasaMayor,
                &DatosCuerpos::MasaMenor, 0, 0, "No", "No", "OK Masa Planetaria Mayor: 0 Menor: 0",
                "M"},
        Entrada{"MasasConComa", "mnuOtros2", {QStringLiteral("1,5"), QStringLiteral(".5")},
                &DatosCuerpos::MasaMayor, &DatosCuerpos::MasaMenor, 1, 0.5, "No", "No",
                "OK Masa Planetaria Mayor: 1 Menor: .5", "M"}),
    [](const ::testing::TestParamInfo<Entrada>& i) { return std::string(i.param.nombre); });

TEST_F(VentanaPrueba, LasPreguntasLlevanSusTextosExactos) {
  // Five cancels cover the 1 + 2 + 2 prompts that the three items ask, in that order.
  dialogos.respuestas = {kCancelar, kCancelar, kCancelar, kCancelar, kCancelar};
  Elegir("mnuOtrosdistancia");
  Elegir("mnuotrosradios");
  Elegir("mnuOtros2");
  using P = std::pair<QString, QString>;
  EXPECT_EQ(dialogos.preguntas,
            (std::vector<P>{
                {"Introduzca la distancia entre cuerpos en METROS.", "DISTANCIA"},
                {"Introduzca la longitud del radio planetario MASIVO en METROS.", "Radio del MAYOR"},
                {"Introduzca la longitud del radio planetario NO_MASIVO en METROS.",
                 "Radio del MENOR"},
                {"Introduzca la MASA del MAYOR en KILOGRAMOS.", "MASA del MAYOR"},
                {"Introduzca la MASA del MENOR en KILOGRAMOS.", "MASA del MENOR"},
            }));
}

TEST_F(VentanaPrueba, UnNumeroFueraDeRangoSeInformaYDetieneLaOrdenEnEsePaso) {
  DatosCuerpos& d = ventana->Datos();
  // Known values, so it shows whether an overflowing answer stored anything.
  d.MasaMayor = 1;
  d.MasaMenor = 2;

  // Overflow at the first prompt: nothing stored, the second never asked.
  dialogos.respuestas = {QStringLiteral("1e999")};
  Elegir("mnuOtros2");
  ASSERT_EQ(dialogos.fallos.size(), 1u);
  EXPECT_EQ(dialogos.fallos[0].first, TipoFallo::Desbordamiento);
  EXPECT_EQ(dialogos.preguntas.size(), 1u);
  EXPECT_EQ(d.MasaMayor, 1);
  EXPECT_EQ(d.MasaMenor, 2);

  // Overflow at the second: the first value stays, no confirmation.
  dialogos.respuestas = {QStringLiteral("5.98e24"), QStringLiteral("-1e400")};
  // The major mass is stored before the second prompt overflows, so only MasaMenor keeps its old
  // value.
  Elegir("mnuOtros2");
  EXPECT_EQ(dialogos.fallos.size(), 2u);
  EXPECT_EQ(d.MasaMayor, 5.98e24);
  EXPECT_EQ(d.MasaMenor, 2);
  EXPECT_EQ(Texto("lblOkMasas1"), QStringLiteral("No"));

  dialogos.respuestas = {QStringLiteral("1e999")};
  // An overflowing distance leaves the distance line "No" and turns no mark on.
  Elegir("mnuOtrosdistancia");
  EXPECT_EQ(dialogos.fallos.size(), 3u);
  EXPECT_EQ(LineasDeEstado(), (std::vector<QString>{"No", "No", "No"}));
  EXPECT_EQ(Marcas(), "");

  // The window goes on working.
  dialogos.respuestas = {QStringLiteral("384400000")};
  // After three faults the same item still stores a value and confirms it.
  Elegir("mnuOtrosdistancia");
  EXPECT_EQ(d.DistanciaCuerpos, 384400000.0);
  EXPECT_EQ(Marcas(), "D");
}

TEST_F(VentanaPrueba, TextosRarosDanUnNumeroOUnInforme) {
  // Odd texts, including one of 2^20 digits. The only rule checked is that each one either stores
  // a finite number or reports an overflow.
  const QString textos[] = {
      QString(),
      QStringLiteral("   \t\n "),
      QString(1 << 20, QLatin1Char('9')),
      QStringLiteral("\x01\x02\x7f"),
      QStringLiteral("ñandú"),
      QStringLiteral("nan"),
      QStringLiteral("inf"),
      QStringLiteral("0x1F"),
      QStringLiteral("1D5"),
      QStringLiteral("1,5"),
      QStringLiteral("１２３"),
  };
  for (const QString& t : textos) {
    // The trace is cut to 20 characters, since one text is a million characters long.
    SCOPED_TRACE(t.left(20).toStdString());
    dialogos.respuestas = {t};
    // Cleared every round, so fallos[0] belongs to this text.
    dialogos.fallos.clear();
    Elegir("mnuOtrosdistancia");
    const double d = ventana->Datos().DistanciaCuerpos;
    if (dialogos.fallos.empty()) {
      // A text that raises no fault must never store NaN or infinity.
      EXPECT_TRUE(std::isfinite(d));
    } else {
      EXPECT_EQ(dialogos.fallos[0].first, TipoFallo::Desbordamiento);
    }
  }
}

}  // namespace
}  // namespace velindor::prueba
