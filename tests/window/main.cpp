#include <QApplication>

#include <gtest/gtest.h>

namespace {

// The offscreen platform warns of window hints it cannot pass on; nothing a
// test looks at depends on them.
QtMessageHandler anterior = nullptr;

void FiltrarMensajes(QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensaje) {
  if (mensaje.contains(QLatin1String("does not support propagateSizeHints"))) return;
  anterior(tipo, contexto, mensaje);
}

}  // namespace

int main(int argc, char** argv) {
  anterior = qInstallMessageHandler(FiltrarMensajes);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication aplicacion(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
