// Runs in the window: what the picture area holds and shows, the progress
// display during a run, and "Nuevo".

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <functional>
#include <vector>

#include "plot/color.h"
#include "ventana_prueba.h"
#include "window/etiquetas.h"

namespace velindor::prueba {
namespace {

Color Fondo() { return QApplication::palette().color(QPalette::Shadow).rgb(); }

std::vector<std::uint32_t> Copia(const SuperficieRaster& r) {
  return {r.Pixeles(), r.Pixeles() + static_cast<std::size_t>(r.AnchoPx()) * r.AltoPx()};
}

int Contar(const SuperficieRaster& r, Color c) {
  int n = 0;
  for (std::uint32_t p : Copia(r)) n += p == c;
  return n;
}

// Calls `accion` at each paint event of an object, before it paints.
class AlPintar : public QObject {
 public:
  AlPintar(QObject* objeto, std::function<void()> accion) : accion_(std::move(accion)) {
    objeto->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) accion_();
    return false;
  }

 private:
  std::function<void()> accion_;
};

class DibujoPrueba : public VentanaPrueba {
 protected:
  void Ejecutar() { Control<QPushButton>("CmdEjecutar")->click(); }

  // The pixel that the point (x, y) of the current frame falls on.
  Color En(float x, float y) const {
    const auto celda = Raster().CeldaDe(x, y);
    EXPECT_TRUE(celda.has_value());
    return celda ? Raster().Pixel(celda->columna, celda->fila) : 0;
  }
};

TEST_F(DibujoPrueba, UnaEjecucionTierraLunaDibujaEjesMapaYDiscos) {
  ElegirTierraLuna();
  Ejecutar();
  EXPECT_TRUE(dialogos.fallos.empty());
  const DatosCuerpos& d = ventana->Datos();
  EXPECT_EQ(d.AnchoTotal, 600954000.0);

  const SuperficieRaster& r = Raster();
  const float w = r.AnchoInterior();
  const double k = w / d.AnchoTotal;
  const float centroTierra = static_cast<float>(w / 6 + d.RadioMayor * k);
  const float centroLuna = static_cast<float>(w / 6 + d.RadioMayor * k + d.DistanciaCuerpos * k);
  EXPECT_EQ(En(centroTierra, 0), colores::kRellenoMayor);
  EXPECT_EQ(En(centroLuna, 0), colores::kRellenoMenor);

  // Teal points everywhere the Earth pulls harder, white ones round the Moon.
  EXPECT_GT(Contar(r, colores::kDominaMayor), 10000);
  EXPECT_GT(Contar(r, colores::kDominaMenor), 100);
  // Every white point lies nearer the Moon than the Earth.
  const auto luna = r.CeldaDe(centroLuna, 0);
  const auto tierra = r.CeldaDe(centroTierra, 0);
  ASSERT_TRUE(luna && tierra);
  for (int fila = 0; fila < r.AltoPx(); ++fila) {
    for (int col = 0; col < r.AnchoPx(); ++col) {
      if (r.Pixel(col, fila) != colores::kDominaMenor) continue;
      EXPECT_LT(std::hypot(col - luna->columna, fila - luna->fila),
                std::hypot(col - tierra->columna, fila - tierra->fila));
    }
  }
  // The background still shows between the rings.
  EXPECT_GT(Contar(r, Fondo()), 1000);

  // The axes: the left column and the middle row, mostly still red under the
  // map points.
  int rojosColumna = 0;
  for (int fila = 0; fila < r.AltoPx(); ++fila) rojosColumna += r.Pixel(0, fila) == colores::kEjes;
  EXPECT_GT(rojosColumna, r.AltoPx() * 3 / 4);
  const int filaEje = r.CeldaDe(0, 0)->fila;
  int rojosFila = 0;
  for (int col = 0; col < r.AnchoPx(); ++col) rojosFila += r.Pixel(col, filaEje) == colores::kEjes;
  EXPECT_GT(rojosFila, r.AnchoPx() / 2);

  // What the picture area shows is the raster, inside a two-pixel border.
  QApplication::processEvents();
  const QImage pantalla = ventana->PctRepresentacion().grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect interior = ventana->PctRepresentacion().contentsRect();
  EXPECT_EQ(interior.topLeft(), QPoint(2, 2));
  EXPECT_EQ(interior.size(), QSize(r.AnchoPx(), r.AltoPx()));
  int distintos = 0;
  for (int y = 0; y < r.AltoPx(); ++y) {
    for (int x = 0; x < r.AnchoPx(); ++x) {
      distintos += pantalla.pixel(interior.left() + x, interior.top() + y) != r.Pixel(x, y);
    }
  }
  EXPECT_EQ(distintos, 0);

  // After a completed run the bar stands at 0 and the percentage is blank.
  EXPECT_EQ(Barra()->Valor(), 0.0f);
  EXPECT_NEAR(Barra()->Maximo(), 155.6764, 1e-4);
  EXPECT_EQ(Porcentaje()->text(), QString());
}

TEST_F(DibujoPrueba, UnaVentanaNuevaDibujaLosEjesEInformaElFallo) {
  const std::vector<std::uint32_t> antes = Copia(Raster());
  EXPECT_EQ(Contar(Raster(), Fondo()), static_cast<int>(antes.size()));
  Ejecutar();
  // The map's set-up divides by a zero step: 0 / 0 on a fresh window.
  ASSERT_EQ(dialogos.fallos.size(), 1u);
  EXPECT_TRUE(dialogos.fallos[0].first == TipoFallo::DivisionPorCero ||
              dialogos.fallos[0].first == TipoFallo::OperacionNoValida)
      << dialogos.fallos[0].second;
  const SuperficieRaster& r = Raster();
  const int filaEje = r.CeldaDe(0, 0)->fila;
  EXPECT_EQ(filaEje, r.AltoPx() / 2);
  for (int fila = 0; fila < r.AltoPx(); ++fila) EXPECT_EQ(r.Pixel(0, fila), colores::kEjes);
  for (int col = 0; col < r.AnchoPx(); ++col) EXPECT_EQ(r.Pixel(col, filaEje), colores::kEjes);
  EXPECT_EQ(Contar(r, colores::kEjes), r.AnchoPx() + r.AltoPx() - 1);
  // No start report was made: the bar and the label are as they were.
  EXPECT_EQ(Barra()->Valor(), 0.0f);
  EXPECT_EQ(Barra()->Maximo(), 100.0f);
  EXPECT_EQ(Porcentaje()->text(), QString());
  // The program goes on: the next command works.
  ElegirTierraLuna();
  Ejecutar();
  EXPECT_EQ(dialogos.fallos.size(), 1u);
}

TEST_F(DibujoPrueba, NuevoDevuelveElAspectoInicialYConservaLosDatos) {
  ElegirTierraLuna();
  dialogos.respuestas = {QStringLiteral("5.98e24"), QStringLiteral("7.37e22")};
  Elegir("mnuOtros2");
  Ejecutar();
  const std::vector<std::uint32_t> primera = Copia(Raster());
  const DatosCuerpos datos = ventana->Datos();
  QWidget* ejecutarViejo = Control("CmdEjecutar");

  Control<QPushButton>("CmdNuevo")->click();
  EXPECT_TRUE(ventana->isVisible());
  EXPECT_NE(Control("CmdEjecutar"), ejecutarViejo);
  EXPECT_EQ(Contar(Raster(), Fondo()), Raster().AnchoPx() * Raster().AltoPx());
  EXPECT_EQ(LineasDeEstado(), (std::vector<QString>{"No", "No", "No"}));
  EXPECT_EQ(Marcas(), "");
  EXPECT_EQ(Barra()->Valor(), 0.0f);
  EXPECT_EQ(Porcentaje()->text(), QString());
  EXPECT_EQ(ventana->focusWidget(), Control("CmdEjecutar"));
  EXPECT_EQ(ventana->Datos().DistanciaCuerpos, datos.DistanciaCuerpos);
  EXPECT_EQ(ventana->Datos().MasaMenor, datos.MasaMenor);
  EXPECT_EQ(ventana->Datos().RadioMayor, datos.RadioMayor);

  // The kept values redraw the very same picture.
  Ejecutar();
  EXPECT_TRUE(Copia(Raster()) == primera);
  // The controls of the closed window go away with the next events.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(ventana->findChildren<QPushButton*>(QStringLiteral("CmdEjecutar")).size(), 1);
}

TEST_F(DibujoPrueba, DosEjecucionesSeguidasDejanAmbosDibujos) {
  // The second scenario alone, on a window of its own.
  auto segunda = [this] {
    Elegir("mnuSoltierra");
    Elegir("mnusol");
    Elegir("mnuMarte");
    Elegir("mnuradiosol");
    Elegir("mnumenormarte");
  };
  DialogosGrabados otros;
  ElegirTierraLuna();
  Ejecutar();
  const std::vector<std::uint32_t> primera = Copia(Raster());
  segunda();
  Ejecutar();
  EXPECT_TRUE(dialogos.fallos.empty());
  const std::vector<std::uint32_t> ambas = Copia(Raster());

  auto soloSegunda = std::make_unique<fmrDibujo>(otros.Crear());
  std::swap(ventana, soloSegunda);
  segunda();
  Ejecutar();
  const std::vector<std::uint32_t> segundaSola = Copia(Raster());
  std::swap(ventana, soloSegunda);

  // Where the second run drew, its pixel; elsewhere the first picture.
  const Color fondo = Fondo();
  int deLaPrimera = 0;
  int diferencias = 0;
  for (std::size_t i = 0; i < ambas.size(); ++i) {
    const bool dibujada = segundaSola[i] != fondo;
    const std::uint32_t esperado = dibujada ? segundaSola[i] : primera[i];
    diferencias += ambas[i] != esperado;
    deLaPrimera += !dibujada && primera[i] != fondo;
  }
  EXPECT_EQ(diferencias, 0);
  EXPECT_GT(deLaPrimera, 1000);
}

TEST_F(DibujoPrueba, LaEtiquetaMuestraElPorcentajeDelAnilloAnterior) {
  ElegirTierraLuna();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
  EtiquetaTransparente* etiqueta = Porcentaje();
  BarraProgreso* barra = Barra();

  struct Pintada {
    QString texto;
    float valor;
    float maximo;
  };
  std::vector<Pintada> etiquetas;
  std::vector<float> barras;
  bool enMarcha = false;
  AlPintar grabaEtiqueta(etiqueta, [&] {
    if (enMarcha) etiquetas.push_back({etiqueta->text(), barra->Valor(), barra->Maximo()});
  });
  AlPintar grabaBarra(barra, [&] {
    if (enMarcha) barras.push_back(barra->Valor());
  });

  enMarcha = true;
  Ejecutar();
  enMarcha = false;

  // Each repaint shows the percentage of the ring before the one just done;
  // "100" never reaches the screen.
  ASSERT_GT(etiquetas.size(), 90u);
  int anterior = 0;
  for (const Pintada& p : etiquetas) {
    SCOPED_TRACE(p.texto.toStdString());
    bool numero = false;
    const int pct = p.texto.toInt(&numero);
    ASSERT_TRUE(numero);
    EXPECT_NEAR(pct, 100.0 * (p.valor - 1) / p.maximo, 0.5 + 1e-3);
    EXPECT_GT(pct, anterior);
    anterior = pct;
  }
  EXPECT_EQ(etiquetas.front().texto, QStringLiteral("1"));
  EXPECT_EQ(etiquetas.back().texto, QStringLiteral("99"));
  // Once the message loop runs, the blank of the finish report shows.
  EXPECT_EQ(etiqueta->TextoMostrado(), QStringLiteral("99"));
  QApplication::processEvents();
  EXPECT_EQ(etiqueta->TextoMostrado(), QString());

  // The bar showed the run as it went, each paint a further step, and at
  // once its return to 0 at the end.
  ASSERT_GT(barras.size(), 100u);
  for (std::size_t i = 1; i + 1 < barras.size(); ++i) EXPECT_GT(barras[i], barras[i - 1]);
  EXPECT_EQ(barras.back(), 0.0f);
  EXPECT_EQ(barra->Valor(), 0.0f);
}

// The bar on its own: what it fills for a value and a maximum.
TEST(BarraProgreso, LlenaLaParteDelValorDentroDeSusLimites) {
  BarraProgreso barra;
  barra.resize(147, 9);  // 145 pixels inside a one-pixel border
  struct Caso {
    float maximo, valor;
    int relleno;
  };
  const Caso casos[] = {
      {155.6764f, 0, 0},
      {155.6764f, 1, 1},
      {155.6764f, 78, 73},
      {155.6764f, 155, 144},
      {100, 100, 145},
      {100, 250, 145},  // above the maximum: full, never wider
      {100, -5, 0},
      {0, 5, 0},  // no maximum: empty
      {-10, 5, 0},
      {100, std::numeric_limits<float>::quiet_NaN(), 0},
      {std::numeric_limits<float>::infinity(), 5, 0},
  };
  for (const Caso& c : casos) {
    barra.FijarMaximo(c.maximo);
    barra.FijarValor(c.valor);
    EXPECT_EQ(barra.AnchoRelleno(), c.relleno) << c.maximo << " " << c.valor;
    if (std::isnan(c.valor)) {
      EXPECT_TRUE(std::isnan(barra.Valor()));
    } else {
      EXPECT_EQ(barra.Valor(), c.valor);
    }
  }
}

TEST(BarraProgreso, SoloSeRepintaCuandoCambiaElRelleno) {
  BarraProgreso barra;
  barra.resize(147, 9);
  barra.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&barra));
  barra.FijarMaximo(1000);
  barra.FijarValor(0);
  int pinturas = 0;
  AlPintar cuenta(&barra, [&] { ++pinturas; });
  for (int v = 1; v <= 1000; ++v) barra.FijarValor(static_cast<float>(v));
  // 145 pixels of fill, each reached once.
  EXPECT_EQ(pinturas, 145);
}

}  // namespace
}  // namespace velindor::prueba
