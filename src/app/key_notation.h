#pragma once

#include <QString>
#include <optional>

// The notation token that a key press types, or nothing for keys that turn nothing.
// R L U D F B turn those faces, M E S the middle layers, X Y Z the whole puzzle; with Shift
// the other way. `layer_prefix` is a digit typed before (2 for "2R"), or 0.
std::optional<QString> KeyToken(int qt_key, bool shift, int layer_prefix);

// The digit 2..9 that a key press types as a layer prefix, or 0.
int KeyLayerPrefix(int qt_key);

// How to type a notation token, for tooltips and help: "R'" gives "Umschalt+R", "2L" gives
// "2, dann L", "x" gives "X".
QString KeysForToken(const QString& token);
