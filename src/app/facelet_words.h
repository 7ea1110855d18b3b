#pragma once

#include <QString>

#include "solve/pieces/facelets.h"

// The German words of the colour entry: colours, sides, stickers, how to hold the puzzle and
// what is wrong.

// The colour that face (0..5, U R F D L B) shows on the puzzle as built: "Rot", "Blau", ...;
// "leer" for FaceletSheet::kEmpty.
QString ColourName(int colour);
// The side: "oben", "rechts", "vorn", "unten", "links", "hinten".
QString SideName(int face);
// "oben, Reihe 1, Spalte 2: Rot".
QString StickerName(const FaceletSheet& sheet, int index);
// The one sentence for each fault of the pieces: "Eine Ecke ist in sich verdreht.", ...
QString FaultSentence(FaceletFault fault);
// "Diesen Zustand erreicht keine Folge von Drehungen: eine Ecke ist in sich verdreht." for a
// solver's fault, with FaultSentence's words; the first part alone for a fault it does not
// name.
QString UnreachableMessage(SolveFault fault);
// One line saying what is wrong with the sheet; empty when nothing is.
QString FaultMessage(const FaceletSheet& sheet, const FaceletCheck& check);
// How to hold the real puzzle while painting `sheet` (the puzzle as the net shows it): by its
// up and front centres where they are fixed, otherwise by the corner the net shows up, front
// and left; and which row of each side is its first.
QString HoldingHint(const FaceletSheet& sheet, bool centres_fixed);
