// When a canvas may leave out a cubie's far faces: only when the six faces, as drawn, show a
// proper cube seen from one side.

#include "raster/far_faces.h"

#include <gtest/gtest.h>

#include <vector>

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

// The screen corners of the faces, in the order given.
template <int N>
void FaceQuads(const Projection& p, const int (&faces)[N], ScreenPoint (&quads)[N][4]) {
  for (int n = 0; n < N; ++n) {
    for (int m = 0; m < 4; ++m) quads[n][m] = p.corner[FaceCorners(faces[n])[m]];
  }
}

bool Hidden(const Projection& p, const int (&order)[6]) {
  ScreenPoint quads[6][4];
  FaceQuads(p, order, quads);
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

// The outline of the last three faces drawn, and what lies within it.
bool Outline(const Projection& p, const int (&faces)[3], NearOutline& outline) {
  ScreenPoint quads[3][4];
  FaceQuads(p, faces, quads);
  return NearFacesOutline(quads, outline);
}

TEST(FarFaces, TheNearFacesOutlineHoldsWhatLiesWithinIt) {
  const Projection solved = SolvedLook();
  NearOutline outline;
  const int near[3] = {3, 2,
                       1};  // right, top, front: faces 1 and 5 list their corners the other way
  ASSERT_TRUE(Outline(solved, near, outline));
  EXPECT_EQ(outline.x0, 100);
  EXPECT_EQ(outline.y0, 70);
  EXPECT_EQ(outline.x1, 240);
  EXPECT_EQ(outline.y1, 200);
  const int reordered[3] = {1, 3, 2};
  EXPECT_TRUE(Outline(solved, reordered, outline));

  struct Case {
    const char* what;
    std::vector<ScreenPoint> points;
    bool within;
  };
  const Case cases[] = {
      {"the back face, behind the near ones", {{140, 170}, {140, 70}, {240, 70}, {240, 170}}, true},
      {"a corner of the outline and points on its edges",
       {{100, 200}, {150, 200}, {240, 120}},
       true},
      {"one point just outside the slanted top-left edge", {{150, 150}, {119, 84}}, false},
      {"one point below the bottom edge", {{150, 150}, {150, 201}}, false},
      {"a line across the whole outline", {{100, 150}, {240, 120}}, true},
  };
  ASSERT_TRUE(Outline(solved, near, outline));
  for (const Case& c : cases) {
    EXPECT_EQ(Within(c.points.data(), static_cast<int>(c.points.size()), outline), c.within)
        << c.what;
  }

  const int far[3] = {4, 5, 6};  // back, bottom, left: a fan around corner 5
  EXPECT_TRUE(Outline(solved, far, outline));
  const int not_a_fan[3] = {1, 4, 2};  // front and back share no corner
  EXPECT_FALSE(Outline(solved, not_a_fan, outline));
  Projection bent = solved;
  bent.corner[3] = {150, 150};  // a near face no longer convex
  EXPECT_FALSE(Outline(bent, near, outline));
  Projection dented = solved;
  dented.corner[2] = {135, 100};  // convex faces, but the outline turns inwards at corner 2
  EXPECT_FALSE(Outline(dented, near, outline));
}

bool Tiled(std::vector<std::vector<ScreenPoint>> polygons, NearOutline& outline) {
  const ScreenPoint* points[3];
  int counts[3];
  for (std::size_t n = 0; n < polygons.size(); ++n) {
    points[n] = polygons[n].data();
    counts[n] = static_cast<int>(polygons[n].size());
  }
  return TiledOutline(points, counts, static_cast<int>(polygons.size()), outline);
}

TEST(FarFaces, TrianglesAndQuadsThatTileTheirHullAreAnOutline) {
  NearOutline outline;
  // A wedge's near faces: a triangle beside a quad, making a pentagon.
  ASSERT_TRUE(Tiled({{{0, 0}, {10, 0}, {0, 10}}, {{10, 0}, {20, 10}, {10, 20}, {0, 10}}}, outline));
  EXPECT_EQ(outline.count, 5);
  EXPECT_TRUE(Within(std::vector<ScreenPoint>{{1, 1}, {19, 10}, {10, 19}}.data(), 3, outline));
  EXPECT_FALSE(Within(std::vector<ScreenPoint>{{1, 1}, {16, 16}}.data(), 2, outline));
  // The solved cube's three near faces, given in general.
  const Projection solved = SolvedLook();
  std::vector<std::vector<ScreenPoint>> near;
  for (int f : {3, 2, 1}) {
    near.emplace_back();
    for (int c : FaceCorners(f)) near.back().push_back(solved.corner[c]);
  }
  ASSERT_TRUE(Tiled(near, outline));
  EXPECT_EQ(outline.count, 6);

  // Not an outline: two squares in an L (a dent in their union), two that overlap, and a
  // square drawn with a far face that its near faces cover.
  EXPECT_FALSE(Tiled({{{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                      {{10, 0}, {20, 0}, {20, 10}, {10, 10}},
                      {{0, 10}, {10, 10}, {10, 20}, {0, 20}}},
                     outline));
  EXPECT_FALSE(
      Tiled({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{5, 0}, {15, 0}, {15, 10}, {5, 10}}}, outline));
  near.back() = {solved.corner[5], solved.corner[6], solved.corner[7], solved.corner[8]};
  EXPECT_FALSE(Tiled(near, outline));
}

}  // namespace
