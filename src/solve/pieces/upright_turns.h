#pragma once

// The whole-puzzle turns that stand a puzzle back the way it was built.

#include <vector>

#include "solve/pieces/model_stickers.h"

// The fewest whole turns (indices into WholeTurnMoves: x, x2, x', y, ...) after which the faces
// show their colours as built, for a puzzle whose faces now show `colours`.
std::vector<int> UprightTurns(const FaceColours& colours);

// Where the whole turn `index` carries the colours of the faces.
FaceColours AfterWholeTurn(const FaceColours& colours, int index);
