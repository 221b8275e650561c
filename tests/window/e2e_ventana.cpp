// The built program under a virtual X server of its own: the Earth-Moon
// values chosen through the menus with the keyboard, a run, and the picture
// checked on a screenshot of the window; then "Salir" ends the program.
//
// With VELINDOR_CAPTURA set to a file name, the screenshot is also saved
// there.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

constexpr QRgb kRojo = 0xFFFF0000;
constexpr QRgb kVerde = 0xFF00C000;
constexpr QRgb kGrisClaro = 0xFFC0C0C0;
constexpr QRgb kVerdeAzulado = 0xFF008080;
constexpr QRgb kBlanco = 0xFFFFFFFF;

// A process that is ended, if still running, when this goes out of scope.
class Proceso : public QProcess {
 public:
  ~Proceso() override {
    if (state() != QProcess::NotRunning) {
      terminate();
      if (!waitForFinished(3000)) {
        kill();
        waitForFinished(3000);
      }
    }
  }
};

// Runs a short command on the display and returns its output, or nothing
// when it fails or takes too long.
std::optional<QString> Ejecutar(const QProcessEnvironment& entorno, const QString& programa,
                                const QStringList& argumentos, int msMaximo = 20000) {
  Proceso p;
  p.setProcessEnvironment(entorno);
  p.start(programa, argumentos);
  if (!p.waitForFinished(msMaximo) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    ADD_FAILURE() << programa.toStdString() << " " << argumentos.join(' ').toStdString()
                  << " failed: " << p.readAllStandardError().toStdString();
    return std::nullopt;
  }
  return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// The window's picture on the display, grabbed by this same program in its
// capture mode (a client of the X server like any other).
QImage Captura(const QProcessEnvironment& entorno, const QString& ventana, const QString& archivo) {
  if (!Ejecutar(entorno, QCoreApplication::applicationFilePath(),
                {QStringLiteral("--capturar"), ventana, archivo})) {
    return {};
  }
  return QImage(archivo).convertToFormat(QImage::Format_RGB32);
}

int Contar(const QImage& im, QRgb color) {
  int n = 0;
  for (int y = 0; y < im.height(); ++y) {
    for (int x = 0; x < im.width(); ++x) n += im.pixel(x, y) == color;
  }
  return n;
}

// Where the run's drawing lies on the screenshot, found from the axes: the
// column and the row with the most red, and the last red pixel of that row.
struct Ejes {
  int columna = -1;
  int fila = -1;
  int ancho = 0;
};

Ejes BuscarEjes(const QImage& im) {
  Ejes e;
  int mejor = 0;
  for (int x = 0; x < im.width(); ++x) {
    int n = 0;
    for (int y = 0; y < im.height(); ++y) n += im.pixel(x, y) == kRojo;
    if (n > mejor) mejor = n, e.columna = x;
  }
  mejor = 0;
  for (int y = 0; y < im.height(); ++y) {
    int n = 0;
    for (int x = 0; x < im.width(); ++x) n += im.pixel(x, y) == kRojo;
    if (n > mejor) mejor = n, e.fila = y;
  }
  if (e.fila >= 0) {
    for (int x = im.width() - 1; x >= 0; --x) {
      if (im.pixel(x, e.fila) == kRojo) {
        e.ancho = x - e.columna + 1;
        break;
      }
    }
  }
  return e;
}

bool Alrededor(const QImage& im, double x, int y, QRgb color) {
  const int cx = static_cast<int>(std::lround(x));
  for (int dx = -1; dx <= 1; ++dx) {
    if (im.valid(cx + dx, y) && im.pixel(cx + dx, y) == color) return true;
  }
  return false;
}

TEST(ExtremoAExtremo, TierraLunaConElTecladoBajoUnServidorXVirtual) {
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (xvfb.isEmpty()) GTEST_SKIP() << "Xvfb is not installed (scripts/dependencias.sh installs it)";
  const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
  ASSERT_FALSE(xdotool.isEmpty()) << "xdotool is missing: run scripts/dependencias.sh";

  // The server picks a free display itself and writes its number once it
  // takes connections.
  Proceso servidor;
  servidor.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("1024x768x24"), QStringLiteral("-dpi"), QStringLiteral("96")});
  ASSERT_TRUE(servidor.waitForStarted(10000));
  QString numero;
  while (!numero.contains(QLatin1Char('\n')) && servidor.waitForReadyRead(20000)) {
    numero += QString::fromLatin1(servidor.readAllStandardOutput());
  }
  numero = numero.trimmed();
  ASSERT_FALSE(numero.isEmpty()) << "Xvfb did not start: "
                                 << servidor.readAllStandardError().toStdString();

  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  entorno.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + numero);
  entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  entorno.remove(QStringLiteral("XAUTHORITY"));

  Proceso programa;
  programa.setProcessEnvironment(entorno);
  programa.start(QStringLiteral(VELINDOR_PROGRAMA), {});
  ASSERT_TRUE(programa.waitForStarted(10000));

  const auto ventana = Ejecutar(entorno, xdotool,
                                {QStringLiteral("search"), QStringLiteral("--sync"),
                                 QStringLiteral("--name"), QStringLiteral("^Velindor$")});
  ASSERT_TRUE(ventana && !ventana->isEmpty());
  const QString id = ventana->split(QLatin1Char('\n')).first();
  ASSERT_TRUE(Ejecutar(entorno, xdotool, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), id}));

  // As a user would: the menus through their mnemonics and the arrow keys,
  // then the space bar on "Ejecutar", which has the focus.
  const QStringList teclas = QStringLiteral(
      "alt+d Return "                    // Distancias > Tierra-Luna
      "alt+e Right Down Down Down Return "  // Elegir Masas > Masivos > Tierra
      "alt+e Down Right Return "         // Elegir Masas > No Masivos > Luna
      "alt+r Right Return "              // Radios Planetarios > Mayor > Tierra
      "alt+r Down Right Return "         // Radios Planetarios > Menor > Luna
      "space").split(QLatin1Char(' '), Qt::SkipEmptyParts);
  ASSERT_TRUE(Ejecutar(entorno, xdotool,
                       QStringList{QStringLiteral("key"), QStringLiteral("--delay"),
                                   QStringLiteral("150")} + teclas));

  // The run takes a few milliseconds; the screen is read until the Earth's
  // disk shows, for some seconds at most.
  QTemporaryDir carpeta;
  ASSERT_TRUE(carpeta.isValid());
  const QString archivo = carpeta.filePath(QStringLiteral("captura.png"));
  QImage im;
  for (int intento = 0; intento < 40; ++intento) {
    im = Captura(entorno, id, archivo);
    ASSERT_FALSE(im.isNull());
    if (Contar(im, kVerde) > 50) break;
    QThread::msleep(250);
  }
  const QString destino = qEnvironmentVariable("VELINDOR_CAPTURA");
  if (!destino.isEmpty()) {
    EXPECT_TRUE(im.save(destino, "PNG")) << destino.toStdString();
  }

  const Ejes ejes = BuscarEjes(im);
  ASSERT_GE(ejes.columna, 0);
  ASSERT_GE(ejes.fila, 0);
  ASSERT_GT(ejes.ancho, 500);
  // The Earth-Moon span: AnchoTotal 600,954,000 m over the inner width.
  const double k = ejes.ancho / 600954000.0;
  const double tierra = ejes.columna + ejes.ancho / 6.0 + 6378000 * k;
  const double luna = tierra + 384400000 * k;
  EXPECT_TRUE(Alrededor(im, tierra, ejes.fila, kVerde)) << tierra;
  EXPECT_TRUE(Alrededor(im, tierra, ejes.fila - 2, kVerde)) << tierra;
  EXPECT_TRUE(Alrededor(im, luna, ejes.fila, kGrisClaro)) << luna;
  EXPECT_GT(Contar(im, kVerdeAzulado), 10000);
  EXPECT_GT(Contar(im, kBlanco), 100);

  // Tab twice from "Ejecutar" to "Salir": the program ends at once.
  ASSERT_TRUE(Ejecutar(entorno, xdotool,
                       {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150"),
                        QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("space")}));
  ASSERT_TRUE(programa.waitForFinished(10000));
  EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(programa.exitCode(), 0) << programa.readAllStandardError().toStdString();
}

// Capture mode: saves the picture of one window of the current display.
int Capturar(int argc, char** argv) {
  QGuiApplication aplicacion(argc, argv);
  QScreen* pantalla = QGuiApplication::primaryScreen();
  if (pantalla == nullptr) return 2;
  const QPixmap imagen = pantalla->grabWindow(QString::fromLocal8Bit(argv[2]).toULongLong());
  return imagen.save(QString::fromLocal8Bit(argv[3]), "PNG") ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--capturar") return Capturar(argc, argv);
  QCoreApplication aplicacion(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
