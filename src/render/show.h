#pragma once

#include "puzzle/state.h"

// Copies ModelGrid into ViewGrid and turns it into the view.
void ShowModel(PuzzleState& state, int n);

// Builds the solved cube of order n (2, 3 or 4) into ModelGrid and ViewGrid and runs the view
// pass.
void BuildCube(PuzzleState& state, int n);
