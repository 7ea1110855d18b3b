#pragma once

#include "puzzle/cubie.h"
#include "puzzle/state.h"

// Turns a point in place by the fixed view rotation: a little above, in front of and to the
// right of the puzzle. Afterwards x grows to the right, y upwards and z away from the viewer.
void RotateView(TPoint3& p);

// Turns the corners of every cubie of an order-n puzzle in `grid` into the view and recomputes
// Centre and FaceCentre from them. Not idempotent: run it once after each fresh copy.
void PrepareView(CubieGrid& grid, int n);

// Copies ModelGrid into ViewGrid and turns it into the view.
void ShowModel(PuzzleState& state, int n);
