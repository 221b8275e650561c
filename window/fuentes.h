#pragma once

#include <QFont>

class QWidget;

namespace velindor {

class Twips;

// The font of the window's texts: a plain sans-serif face of the desktop,
// at the usual 8 points of dialog text or the largest size below that at
// which the status frame's fixed labels fit their boxes.
QFont FuenteDialogo(const Twips& t);

// The status frame's caption: 8.25 points, bold, italic and underlined.
QFont FuenteMarco(const QFont& dialogo);

// Gives `raiz` and every widget inside it the font `fuente`, set on each one
// so that no font the desktop keeps for a kind of widget (menus, message
// boxes, buttons) takes its place.
void FijarFuente(QWidget* raiz, const QFont& fuente);

}  // namespace velindor
