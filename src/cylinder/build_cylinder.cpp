/*
 * Builds the solved cylinder as a 3x3x3 cube whose corner columns get wedge shapes before the
 * model is coloured and shown.
 */
#include "cylinder/cylinder.h"
#include "puzzle/build.h"
#include "puzzle/view_grid.h"

void BuildCylinder(PuzzleState& state) {
  constexpr int n = 3;
  WriteBaseCubie(state);
  LayOutCubies(state, n);
  ForEachSlot(n, [&](int i, int j, int k) { state.ViewGrid.at(i, j, k).Shape() = shape::kFull; });
  // Overwrites the full shape just given to the twelve cubies whose j and k are each 1 or 3.
  for (int i = 1; i <= n; ++i) {
    state.ViewGrid.at(i, 3, 1).Shape() = shape::kWedgeCut34;
    state.ViewGrid.at(i, 3, 3).Shape() = shape::kWedgeCut78;
    state.ViewGrid.at(i, 1, 1).Shape() = shape::kWedgeCut12;
    state.ViewGrid.at(i, 1, 3).Shape() = shape::kWedgeCut56;
  }
  ColourModel(state, n);
  ShowModel(state, n);
}
