#pragma once

#include <string>

#include "store/kept_state.h"

// The checks a kept state passes before any of it reaches the model. Each returns an empty
// string when the state passes, otherwise one short sentence saying what is wrong.

// Counts, sort mode, history codes, move log and undo and redo lists: every limit, every move
// a turn the puzzle has, every code one of its codes, and the undo steps' codes, newest first,
// the front of the history.
std::string CheckBooks(const KeptState& kept);
// The same but for the last relation: each entry on its own.
std::string CheckBookEntries(const KeptState& kept);

// The cubies form a position of the puzzle: each a cube of edge 2 (the cylinder's wedges
// included) turned rigidly onto the slot it is kept in, only the puzzle's colours, coloured
// faces outwards, and every cubie of the solved puzzle there exactly once.
std::string CheckPosition(const KeptState& kept);

// The books agree with the cubies: the history undoes them to the solved puzzle, the move log
// replayed from the solved puzzle gives them, and every undo and redo step's codes undo its
// turns.
std::string CheckReplays(const KeptState& kept);

// All of the above, cheapest first.
std::string CheckKept(const KeptState& kept);
