/*
 * Fills the model grid and derives the view grid from a copy, leaving the model unturned.
 */
#include "render/show.h"

#include "puzzle/build.h"
#include "render/view.h"

void ShowModel(PuzzleState& state, int n) {
  state.ViewGrid = state.ModelGrid;
  PrepareView(state.ViewGrid, n);
}

void BuildCube(PuzzleState& state, int n) {
  WriteBaseCubie(state);
  LayOutCubies(state, n);
  ColourModel(state, n);
  ShowModel(state, n);
}
