/*
 * Implements the real modal dialogs behind Dialogos: a text prompt and a critical message box.
 * Both are application-modal and take the parent window's font, or the screen's dialog font when
 * there is no parent. CompletarDialogos fills only the members a caller left empty, so a test can
 * supply one and keep the other real.
 */
#include "window/dialogos.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "window/fuentes.h"
#include "window/twips.h"

namespace velindor {

namespace {

// A dialog speaks in the window's font: the one of its labels.
void FuenteDeLaVentana(QWidget* dialogo, QWidget* padre) {
  // This takes the top-level window's font rather than padre's own, so a dialog raised from any
  // child control matches the window.
  FijarFuente(dialogo, padre != nullptr ? padre->window()->font()
                                        : FuenteDialogo(Twips::DePantalla()));
}

}  // namespace

std::optional<QString> PedirTextoModal(QWidget* padre, const QString& texto,
                                       const QString& titulo) {
  QInputDialog dialogo(padre);
  dialogo.setObjectName(QStringLiteral("PedirValor"));
  dialogo.setInputMode(QInputDialog::TextInput);
  dialogo.setWindowTitle(titulo);
  dialogo.setLabelText(texto);
  dialogo.setTextValue(QString());
  dialogo.setOkButtonText(QStringLiteral("Aceptar"));
  dialogo.setCancelButtonText(QStringLiteral("Cancelar"));
  dialogo.setWindowModality(Qt::ApplicationModal);
  FuenteDeLaVentana(&dialogo, padre);
  // Cancelling or closing the dialog gives nullopt. An accepted empty field gives an empty string,
  // not nullopt.
  if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
  return dialogo.textValue();
}

void InformarFalloModal(QWidget* padre, const FalloEjecucion& fallo) {
  QMessageBox caja(QMessageBox::Critical, kTituloFallo,
                   QString::fromStdString(InformeFallo(fallo)), QMessageBox::NoButton, padre);
  caja.setObjectName(QStringLiteral("InformeFallo"));
  caja.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
  caja.setWindowModality(Qt::ApplicationModal);
  FuenteDeLaVentana(&caja, padre);
  caja.exec();
}

Dialogos CompletarDialogos(Dialogos dialogos, QWidget* padre) {
  if (!dialogos.pedirTexto) {
    dialogos.pedirTexto = [padre](const QString& texto, const QString& titulo) {
      return PedirTextoModal(padre, texto, titulo);
    };
  }
  if (!dialogos.informarFallo) {
    dialogos.informarFallo = [padre](const FalloEjecucion& fallo) {
      InformarFalloModal(padre, fallo);
    };
  }
  return dialogos;
}

}  // namespace velindor
