/*
 * Translates between key presses and notation tokens. KeyLayerPrefix recognises a digit, which the
 * caller hands to KeyToken with the next letter; KeysForToken goes the other way for display.
 */
#include "app/key_notation.h"

#include <Qt>

std::optional<QString> KeyToken(int qt_key, bool shift, int layer_prefix) {
  QString token;
  switch (qt_key) {
    case Qt::Key_R:
    case Qt::Key_L:
    case Qt::Key_U:
    case Qt::Key_D:
    case Qt::Key_F:
    case Qt::Key_B:
      // Qt's letter key codes equal the capital letters' character codes, so the key converts
      // directly.
      token = QChar(qt_key);
      if (layer_prefix > 0) token.prepend(QString::number(layer_prefix));
      break;
    case Qt::Key_M:
    case Qt::Key_E:
    case Qt::Key_S:
      if (layer_prefix > 0) return std::nullopt;
      token = QChar(qt_key);
      break;
    case Qt::Key_X:
    case Qt::Key_Y:
    case Qt::Key_Z:
      if (layer_prefix > 0) return std::nullopt;
      token = QChar(qt_key).toLower();
      break;
    default:
      return std::nullopt;
  }
  if (shift) token += '\'';
  return token;
}

int KeyLayerPrefix(int qt_key) {
  return qt_key >= Qt::Key_2 && qt_key <= Qt::Key_9 ? qt_key - Qt::Key_0 : 0;
}

QString KeysForToken(const QString& token) {
  QString name = token;
  // "2R'" loses its quote, then its digit, and gives "2, dann Umschalt+R".
  const bool inverted = name.endsWith('\'');
  if (inverted) name.chop(1);
  QString prefix;
  if (!name.isEmpty() && name.front().isDigit()) {
    prefix = name.left(1) + ", dann ";
    name = name.mid(1);
  }
  const QString key = name.toUpper();
  return prefix + (inverted ? "Umschalt+" + key : key);
}
