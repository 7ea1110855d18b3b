#pragma once

#include <QString>

#include "solve/pieces/facelets.h"

// The German words of the colour entry: colours, sides, stickers and what is wrong.

// The colour that face (0..5, U R F D L B) shows on the puzzle as built: "Rot", "Blau", ...;
// "leer" for FaceletSheet::kEmpty.
QString ColourName(int colour);
// The side: "oben", "rechts", "vorne", "unten", "links", "hinten".
QString SideName(int face);
// "oben, Reihe 1, Spalte 2: Rot".
QString StickerName(const FaceletSheet& sheet, int index);
// One line saying what is wrong with the sheet; empty when nothing is.
QString FaultMessage(const FaceletSheet& sheet, const FaceletCheck& check);
