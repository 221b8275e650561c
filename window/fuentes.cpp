/*
 * Builds the window's fonts: FuenteDialogo tries sizes from 8 points down to 6 in quarter-point
 * steps until every fixed status label fits its width, FuenteMarco derives the caption style from
 * that font, and FijarFuente sets one font on a whole widget tree.
 */
#include "window/fuentes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QString>
#include <QWidget>

#include "window/twips.h"

namespace velindor {

namespace {

// The labels of fixed width whose text must not be cut, with that width.
struct TextoFijo {
  const char* texto;
  int anchoTwips;
};
// Widths are in twips and are turned into pixels by the Twips passed in; at 96 dpi, 1815 twips
// give 1815 * 96 / 1440 = 121 pixels.
constexpr TextoFijo kTextosFijos[] = {
    {"Distancia entre Cuerpos:", 1815},
    {"Dimensiones:", 975},
    {"Masas:", 615},
};

bool Caben(const QFont& fuente, const Twips& t) {
  const QFontMetrics medida(fuente);
  for (const TextoFijo& fijo : kTextosFijos) {
    if (medida.horizontalAdvance(QString::fromUtf8(fijo.texto)) > t.X(fijo.anchoTwips)) {
      return false;
    }
  }
  return true;
}

}  // namespace

QFont FuenteDialogo(const Twips& t) {
  QFont fuente = QApplication::font();
  QStringList familias{QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                       QStringLiteral("Nimbus Sans")};
  familias += fuente.families();
  familias += fuente.family();
  fuente.setFamilies(familias);
  // If no size fits, the loop ends after trying 6 points, so the font keeps that size.
  for (double puntos = 8.0; puntos >= 6.0; puntos -= 0.25) {
    fuente.setPointSizeF(puntos);
    if (Caben(fuente, t)) break;
  }
  fuente.setBold(false);
  fuente.setItalic(false);
  fuente.setUnderline(false);
  return fuente;
}

QFont FuenteMarco(const QFont& dialogo) {
  QFont fuente = dialogo;
  fuente.setPointSizeF(8.25);
  fuente.setBold(true);
  fuente.setItalic(true);
  fuente.setUnderline(true);
  return fuente;
}

void FijarFuente(QWidget* raiz, const QFont& fuente) {
  raiz->setFont(fuente);
  for (QWidget* hijo : raiz->findChildren<QWidget*>()) hijo->setFont(fuente);
}

}  // namespace velindor
