/*
 * Builds a solved cube in steps that each read what the one before wrote: one base cubie, its
 * copies laid out in ViewGrid, then the coloured copy in ModelGrid, with the view pass last. The
 * books and counters are reset separately in BeginSelection, which BuildCube does not call itself.
 */
#include "puzzle/build.h"

#include "puzzle/view_grid.h"

namespace {

constexpr TPoint3 kBaseCorners[8] = {{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0},
                                     {0, 0, 2}, {0, 2, 2}, {2, 2, 2}, {2, 0, 2}};

}  // namespace

void WriteBaseCubie(PuzzleState& state) {
  TCubie& base = state.ViewGrid.at(1, 1, 1);
  for (int c = 1; c <= 8; ++c) base.Corner(c) = kBaseCorners[c - 1];
}

void LayOutCubies(PuzzleState& state, int n) {
  CubieGrid& g = state.ViewGrid;
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      // Slot (1, 1, 1) supplies z and the other fields, and the centring below shifts it too, so
      // the base cubie must be written again before every new layout.
      g.at(i, j, 1) = g.at(1, 1, 1);
      for (int c = 1; c <= 8; ++c) {
        g.at(i, j, 1).Corner(c).y = kBaseCorners[c - 1].y + 2 * (i - 1);
        g.at(i, j, 1).Corner(c).x = kBaseCorners[c - 1].x + 2 * (j - 1);
      }
    }
  }
  for (int k = 2; k <= n; ++k) {
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) {
        g.at(i, j, k) = g.at(i, j, 1);
        for (int c = 1; c <= 8; ++c)
          g.at(i, j, k).Corner(c).z = g.at(i, j, 1).Corner(c).z + 2 * (k - 1);
      }
    }
  }
  // Moves the span 0..2n to -n..n: for n = 3, layer 3 goes from 4..6 to 1..3.
  ForEachSlot(n, [&](int i, int j, int k) {
    for (int c = 1; c <= 8; ++c) {
      TPoint3& p = g.at(i, j, k).Corner(c);
      p.x -= n;
      p.y -= n;
      p.z -= n;
    }
  });
}

void ColourModel(PuzzleState& state, int n) {
  state.ModelGrid = state.ViewGrid;
  ForEachSlot(n, [&](int i, int j, int k) {
    TCubie& c = state.ModelGrid.at(i, j, k);
    // Black goes first, so that the outer faces below overwrite it and inner faces keep it.
    for (int f = 1; f <= 6; ++f) c.FaceColour(f) = colours::kBlack;
    if (k == 1) c.FaceColour(1) = colours::kYellow;
    if (i == n) c.FaceColour(2) = colours::kRed;
    if (j == n) c.FaceColour(3) = colours::kBlue;
    if (k == n) c.FaceColour(4) = colours::kNearWhite;
    if (i == 1) c.FaceColour(5) = colours::kOrange;
    if (j == 1) c.FaceColour(6) = colours::kGreen;
  });
}

void BeginSelection(PuzzleState& state) {
  state.SortMode = 1;
  state.MoveCount = 0;
  state.MoveHistory.clear();
  state.MoveLog.clear();
  state.UndoList.clear();
  state.RedoList.clear();
  state.Marks = BookMarks{};
  state.BooksTrimmed = false;
  state.ReplayLayer = 0;
  WriteBaseCubie(state);
  ++state.BuildEpoch;
  ++state.ChangeCount;
}

void BuildCube(PuzzleState& state, int n) {
  WriteBaseCubie(state);
  LayOutCubies(state, n);
  ColourModel(state, n);
  ShowModel(state, n);
}
