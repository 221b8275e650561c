// The real modal dialogs, driven as a user would, and the end of the
// program through "Salir" and the close box.

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QLabel>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "ventana_prueba.h"

namespace velindor::prueba {
namespace {

// Scans the dialog's buttons for an exact caption and returns the first match, or null; some
// callers click the result without checking it.
QPushButton* BotonConTexto(QWidget* dialogo, const QString& texto) {
  for (QPushButton* b : dialogo->findChildren<QPushButton*>()) {
    if (b->text() == texto) return b;
  }
  return nullptr;
}

// Waits, inside whatever modal loop is running, for a modal dialog of type T
// and hands it to `responder`. A dialog still open after a few seconds is
// closed, so that a broken test fails instead of hanging.
template <typename T>
class Respondedor {
 public:
  // Polling starts at construction, so the object must exist before the action that opens the
  // dialog; the timer then fires inside that dialog's own modal loop.
  explicit Respondedor(std::function<void(T*)> responder) : responder_(std::move(responder)) {
    QObject::connect(&sondeo_, &QTimer::timeout, [this] {
      if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
        // The timer stops before the responder runs, so it runs at most once per Respondedor and
        // Vistos is 0 or 1.
        sondeo_.stop();
        vistos_++;
        responder_(d);
      } else if (++intentos_ > 500) {
        sondeo_.stop();
        if (QWidget* otro = QApplication::activeModalWidget()) otro->close();
      }
    });
    sondeo_.start(10);
  }
  int Vistos() const { return vistos_; }

 private:
  std::function<void(T*)> responder_;
  QTimer sondeo_;
  int intentos_ = 0;
  int vistos_ = 0;
};

// Every text of a dialog in the font of the window's labels.
void EnLaFuenteDeLaVentana(QWidget* dialogo, const fmrDibujo& ventana) {
  // QFontInfo gives the font actually resolved, so family and size are compared as shown on
  // screen, not as requested.
  const QFontInfo etiqueta(ventana.findChild<QWidget*>(QStringLiteral("lblDistancia"))->font());
  int textos = 0;
  for (QWidget* w : dialogo->findChildren<QWidget*>()) {
    if (!qobject_cast<QLabel*>(w) && !qobject_cast<QPushButton*>(w) &&
        !qobject_cast<QLineEdit*>(w)) {
      continue;
    }
    ++textos;
    const QFontInfo f(w->font());
    EXPECT_EQ(f.family(), etiqueta.family()) << w->metaObject()->className();
    EXPECT_EQ(f.pointSizeF(), etiqueta.pointSizeF()) << w->metaObject()->className();
  }
  // Requiring at least three texts, such as a label and two buttons, keeps the check from passing
  // when no texts were found.
  EXPECT_GE(textos, 3);
}

TEST(DialogosReales, LaPreguntaDeDistanciaSeContestaConAceptar) {
  fmrDibujo ventana;
  ventana.show();
  Respondedor<QInputDialog> usuario([&ventana](QInputDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("DISTANCIA"));
    EnLaFuenteDeLaVentana(d, ventana);
    EXPECT_EQ(d->labelText(), QStringLiteral("Introduzca la distancia entre cuerpos en METROS."));
    EXPECT_TRUE(d->isModal());
    auto* campo = d->findChild<QLineEdit*>();
    ASSERT_NE(campo, nullptr);
    EXPECT_EQ(campo->text(), QString());
    EXPECT_NE(BotonConTexto(d, QStringLiteral("Cancelar")), nullptr);
    // The trailing " m" is typed too; the expected distance below shows it does not stop the
    // number from being read.
    QTest::keyClicks(campo, QStringLiteral("384400000 m"));
    QPushButton* aceptar = BotonConTexto(d, QStringLiteral("Aceptar"));
    ASSERT_NE(aceptar, nullptr);
    aceptar->click();
  });
  // trigger returns only after the modal prompt has been answered and closed, so the checks below
  // see its result.
  ventana.findChild<QAction*>(QStringLiteral("mnuOtrosdistancia"))->trigger();
  EXPECT_EQ(usuario.Vistos(), 1);
  EXPECT_EQ(ventana.Datos().DistanciaCuerpos, 384400000.0);
  EXPECT_EQ(ventana.findChild<QLabel*>(QStringLiteral("lblOkDistancia"))->text(),
            QStringLiteral("OK Distancia_Cuerpos"));
}

TEST(DialogosReales, CancelarEnAmbasMasasConfirmaDosCeros) {
  fmrDibujo ventana;
  ventana.show();
  // The value is nonzero before the run, so the zero after cancelling is a real change.
  ventana.Datos().MasaMayor = 5;
  int preguntas = 0;
  std::unique_ptr<Respondedor<QInputDialog>> usuario;
  std::function<void(QInputDialog*)> cancelar = [&](QInputDialog* d) {
    ++preguntas;
    // Text is typed before cancelling, so the zeros expected below show that typed input is
    // discarded.
    QTest::keyClicks(d->findChild<QLineEdit*>(), QStringLiteral("123"));
    BotonConTexto(d, QStringLiteral("Cancelar"))->click();
    // The second prompt opens after this one closes.
    if (preguntas == 1) {
      // Replacing usuario directly would destroy the running Respondedor inside its own callback;
      // the zero timer waits until this call returns and then fires in the next prompt's modal
      // loop.
      QTimer::singleShot(0, [&] { usuario = std::make_unique<Respondedor<QInputDialog>>(cancelar); });
    }
  };
  usuario = std::make_unique<Respondedor<QInputDialog>>(cancelar);
  ventana.findChild<QAction*>(QStringLiteral("mnuOtros2"))->trigger();
  EXPECT_EQ(preguntas, 2);
  EXPECT_EQ(ventana.Datos().MasaMayor, 0);
  EXPECT_EQ(ventana.findChild<QLabel*>(QStringLiteral("lblOkMasas1"))->text(),
            QStringLiteral("OK Masa Planetaria Mayor: 0 Menor: 0"));
}

TEST(DialogosReales, ElFalloSeInformaEnUnaCajaModalEnEspanol) {
  fmrDibujo ventana;
  ventana.show();
  Respondedor<QMessageBox> usuario([&ventana](QMessageBox* caja) {
    EXPECT_EQ(caja->windowTitle(), QStringLiteral("Error aritmético"));
    // The kind first, then the cause in the five values and what to change.
    EXPECT_EQ(caja->text(),
              QStringLiteral("Operación no válida. La distancia entre los cuerpos es 0, y los "
                             "anillos se separan una centésima de ella: no avanzarían. Elija una "
                             "distancia distinta de 0."));
    EnLaFuenteDeLaVentana(caja, ventana);
    EXPECT_EQ(caja->icon(), QMessageBox::Critical);
    QPushButton* aceptar = BotonConTexto(caja, QStringLiteral("Aceptar"));
    ASSERT_NE(aceptar, nullptr);
    aceptar->click();
  });
  // A fresh window has distance 0, so this run fails and shows the box; the window staying visible
  // shows that the failure does not end the program.
  ventana.findChild<QPushButton*>(QStringLiteral("CmdEjecutar"))->click();
  EXPECT_EQ(usuario.Vistos(), 1);
  EXPECT_TRUE(ventana.isVisible());
}

// "Salir" and the close box end the message loop at once, without asking.
TEST(Salida, SalirYLaCajaDeCierreTerminanElPrograma) {
  // Three ways to end the program: the Salir button, the close box, and Return on the Salir
  // button.
  const std::function<void(fmrDibujo&)> formas[] = {
      [](fmrDibujo& v) { v.findChild<QPushButton*>(QStringLiteral("CmdSalir"))->click(); },
      [](fmrDibujo& v) { v.close(); },
      [](fmrDibujo& v) {
        QTest::keyClick(v.findChild<QPushButton*>(QStringLiteral("CmdSalir")), Qt::Key_Return);
      },
  };
  for (const auto& cerrar : formas) {
    DialogosGrabados dialogos;
    fmrDibujo ventana(dialogos.Crear());
    ventana.show();
    // The close is deferred so it happens once exec below is running; an exit requested before the
    // loop starts would not end it.
    QTimer::singleShot(0, &ventana, [&] { cerrar(ventana); });
    QTimer vigilante;
    vigilante.setSingleShot(true);
    // After five seconds, any open dialog is closed and the loop ends with 7, so a program that
    // fails to quit fails the check instead of hanging.
    QObject::connect(&vigilante, &QTimer::timeout, [] {
      if (QWidget* d = QApplication::activeModalWidget()) d->close();
      QCoreApplication::exit(7);
    });
    vigilante.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(ventana.isVisible());
    // No prompt was recorded, so ending the program asked nothing.
    EXPECT_TRUE(dialogos.preguntas.empty());
  }
}

}  // namespace
}  // namespace velindor::prueba
