#pragma once

#include <string>

#include "puzzle/move.h"
#include "puzzle/puzzle_kind.h"
#include "puzzle/state.h"

// The move codes that undo `m`, as they go in front of the history: for each of its layers,
// first to last, the layer's code three times for a turn with the button, once against it.
std::string UndoCodes(const PuzzleKind& kind, const Move& m);

// Turns ModelGrid by the exact quarter turn of `m` and moves the turned records to their new
// slots. No animation, picture or books.
void ApplyMove(PuzzleState& state, const Move& m, int n);
