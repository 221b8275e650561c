/*
 * Reads the primary screen's logical dpi, falling back to 96 dpi when there is no screen or either
 * value is not positive.
 */
#include "window/twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace velindor {

Twips Twips::DePantalla() {
  if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
    const double x = pantalla->logicalDotsPerInchX();
    const double y = pantalla->logicalDotsPerInchY();
    if (x > 0 && y > 0) return Twips(x, y);
  }
  return Twips(96.0, 96.0);
}

}  // namespace velindor
