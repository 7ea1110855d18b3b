#pragma once

#include "puzzle/state.h"

// Writes the base cubie (the cube from 0 to 2 on each axis) into Corner of ViewGrid slot
// (1, 1, 1); the other fields of that slot are left as they are.
void WriteBaseCubie(PuzzleState& state);

// Lays out the N*N*N cubies in ViewGrid from the base cubie in slot (1, 1, 1), centred on the
// origin, so that the puzzle fills -N to +N.
void LayOutCubies(PuzzleState& state, int n);

// Copies ViewGrid into ModelGrid and colours the outer faces there: yellow front, red top,
// blue right, near-white back, orange bottom, green left; inner faces black.
void ColourModel(PuzzleState& state, int n);

// The common start of every puzzle selection: SortMode 1, no moves, an empty history, move log
// and undo and redo lists, no replay, the base cubie written, and a new build epoch so that a
// turn or playback still running on the old puzzle gives up.
void BeginSelection(PuzzleState& state);

// Builds the solved cube of order n (2, 3 or 4) into ModelGrid and ViewGrid and runs the view
// pass.
void BuildCube(PuzzleState& state, int n);
