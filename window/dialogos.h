#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "scenario/fallo.h"

class QWidget;

namespace velindor {

// The window's modal conversations with the user, replaceable as a whole so
// that a test can answer them without any dialog on screen.
struct Dialogos {
  // Asks for one value: prompt text and title in, the typed text out, or
  // nothing when the user cancels.
  std::function<std::optional<QString>(const QString& texto, const QString& titulo)> pedirTexto;
  // Tells the user that a computation stopped at an arithmetic fault.
  std::function<void(const FalloEjecucion& fallo)> informarFallo;
};

// The title of the fault report.
inline const QString kTituloFallo = QStringLiteral("Error aritmético");

// A modal input prompt over `padre` with the title, the prompt text, an empty
// field and the buttons "Aceptar" and "Cancelar".
std::optional<QString> PedirTextoModal(QWidget* padre, const QString& texto,
                                       const QString& titulo);

// A modal message box over `padre`, titled "Error aritmético", with the
// fault's report: its kind, its cause in the five values and what to change.
void InformarFalloModal(QWidget* padre, const FalloEjecucion& fallo);

// The real dialogs, over `padre`, for whichever member of `dialogos` is empty.
Dialogos CompletarDialogos(Dialogos dialogos, QWidget* padre);

}  // namespace velindor
