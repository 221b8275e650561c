// Velindor: for two celestial bodies, maps where each one's gravitational
// pull is the larger and draws both to scale.
#include <QApplication>
#include <QIcon>

#include "window/fmr_dibujo.h"

int main(int argc, char** argv) {
  QApplication aplicacion(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velindor"));
  QGuiApplication::setDesktopFileName(QStringLiteral("velindor"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/velindor/velindor.png")));

  velindor::fmrDibujo ventana;
  ventana.show();
  return QApplication::exec();
}
