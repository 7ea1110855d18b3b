// When a canvas may leave out a cubie's far faces: only when the six faces, as drawn, show a
// proper cube seen from one side.

#include "render/far_faces.h"

#include <gtest/gtest.h>

#include "puzzle/cubie.h"

namespace {

// A cube's corners on the screen as the solved puzzle shows it: the front face (corners 1-4)
// below and left of the back one (5-8), top to the top (y down), right to the right.
struct Projection {
  ScreenPoint corner[9];  // 1..8
};

Projection SolvedLook() {
  Projection p{};
  const ScreenPoint front[4] = {{100, 200}, {100, 100}, {200, 100}, {200, 200}};  // 1 2 3 4
  for (int c = 0; c < 4; ++c) {
    p.corner[c + 1] = front[c];
    p.corner[c + 5] = {front[c].x + 40, front[c].y - 30};  // 5 6 7 8 behind 1 2 3 4
  }
  return p;
}

// The faces far first, as the painter draws the solved cube: back, bottom, left, then right,
// top, front.
constexpr int kSolvedOrder[6] = {4, 5, 6, 3, 2, 1};

bool Hidden(const Projection& p, const int (&order)[6]) {
  ScreenPoint quads[6][4];
  for (int n = 0; n < 6; ++n) {
    for (int m = 0; m < 4; ++m) quads[n][m] = p.corner[FaceCorners(order[n])[m]];
  }
  return FarFacesHidden(quads, order);
}

TEST(FarFaces, HiddenOnlyForAProperCubeDrawnFarFirst) {
  const Projection solved = SolvedLook();
  EXPECT_TRUE(Hidden(solved, kSolvedOrder));

  const int near_first[6] = {1, 2, 3, 6, 5, 4};
  EXPECT_FALSE(Hidden(solved, near_first)) << "the near faces must come last";
  const int mixed[6] = {4, 5, 3, 6, 2, 1};
  EXPECT_FALSE(Hidden(solved, mixed)) << "a near face among the first three";
  const int repeated[6] = {4, 5, 6, 3, 2, 2};
  EXPECT_FALSE(Hidden(solved, repeated));

  // Seen straight from the front: the side faces are edge-on lines, and nothing is left out.
  Projection flat = solved;
  for (int c = 5; c <= 8; ++c) flat.corner[c] = flat.corner[c - 4];
  EXPECT_FALSE(Hidden(flat, kSolvedOrder));

  // A wedge's face with two corners in one place.
  Projection wedge = solved;
  wedge.corner[7] = wedge.corner[6];
  EXPECT_FALSE(Hidden(wedge, kSolvedOrder));

  // A face bent out of convexity by rounding.
  Projection bent = solved;
  bent.corner[3] = {150, 150};
  EXPECT_FALSE(Hidden(bent, kSolvedOrder));
}

}  // namespace
