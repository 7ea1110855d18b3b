#pragma once

// The six ways the two-phase search looks at a state: as it is, turned so that its R-L or its
// F-B axis stands where U-D stood, and the inverse of each. A solution of a view is turned back
// into one of the state itself.

#include <array>
#include <vector>

#include "solve/pieces/cube_state.h"

inline constexpr int kAxisViews = 6;

struct AxisView {
  int rotation = 0;  // 0, 1 or 2 turns of the cube about its URF-DBL diagonal
  bool inverse = false;
};

// The state as view `view` sees it; view v is {v % 3, v >= 3}.
AxisView AxisViewAt(int view);
CubeState ViewOf(const CubeState& state, AxisView view);

// Turns that solve the view, as turns that solve the state.
std::vector<FaceTurn> FromView(const std::vector<FaceTurn>& view_turns, AxisView view);
