#pragma once

#include "puzzle/puzzle_kind.h"
#include "puzzle/state.h"
#include "render/painter.h"

// Shape codes of the cylinder's cubies. A wedge is the half of its cubie left when the cubie
// is cut along the vertical diagonal plane next to one vertical edge; the code names that edge.
namespace shape {
inline constexpr int kFull = 6;
inline constexpr int kWedgeCut34 = 5;  // front-right column at rest
inline constexpr int kWedgeCut78 = 4;  // back-right
inline constexpr int kWedgeCut12 = 3;  // front-left
inline constexpr int kWedgeCut56 = 2;  // back-left
}  // namespace shape

// Builds the solved cylinder: the 3x3x3 cube with the four vertical corner columns made
// wedges, so that seen from above it is an octagon.
void BuildCylinder(PuzzleState& state);

// Draws the cylinder like the 3x3x3 cube, with wedges drawn from five fixed polygons.
void DrawCylinder(Canvas& canvas, const CubieGrid& view, int n, int sort_mode,
                  const ScreenMap& map);

inline constexpr PictureStyle kCylinderPicture{3, 60, false, DrawCylinder, true};
