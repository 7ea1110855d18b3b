// The fixed view rotation, the view pass and the mapping of turned points to pixels.

#include "render/view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <set>

#include "cylinder/cylinder.h"
#include "puzzle/build.h"
#include "render/painter.h"
#include "render/recording_canvas.h"

namespace {

// Follows points from model coordinates to pixels: ViewScaleFor derives the scale from the paint
// box height, RotateView applies the fixed view rotation, and ScreenMap turns the result into a
// whole pixel. Turned wraps the in-place RotateView and works on a copy, so single points can be
// compared with what PrepareView stores in ViewGrid. States are set up with BeginSelection and
// then a builder, which leaves ViewGrid already rotated once; another PrepareView rotates it
// again.
TPoint3 Turned(TPoint3 p) {
  RotateView(p);
  return p;
}

TEST(ViewScale, FollowsThePaintBoxHeight) {
  struct Row {
    int height, factor;
    bool even;
    int scale;
  };
  // The scale is height * factor / 696, rounded with halves to the even neighbour, so at height
  // 696 it equals the factor. With `even` set an odd result goes up by one; only the first row
  // needs that, 59 to 60, as 46 and 16 are even already.
  const Row rows[] = {
      {667, 62, true, 60},   // 59.42 rounds to 59, made even
      {667, 80, false, 77},  // 76.67
      {667, 45, false, 43},  // 43.1
      {696, 62, true, 62},  {696, 80, false, 80}, {696, 45, false, 45},
      {522, 62, true, 46},  // exactly 46.5: the half goes to the even 46
      {174, 62, true, 16},  // exactly 15.5: rounds to 16
      {0, 62, true, 0},     {0, 80, false, 0},    {0, 45, false, 0},
      {667, 60, false, 58},  // the cylinder: 57.5 rounds to 58, no evening needed
      {696, 60, false, 60}, {1, 60, false, 0},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(ViewScaleFor(r.height, r.factor, r.even), r.scale)
        << "height " << r.height << ", factor " << r.factor;
  }
}

TEST(ViewScale, EachPaintSetsItFromItsOwnFactor) {
  struct Row {
    const PictureStyle* style;
    int scale;
  };
  const Row rows[] = {
      {&kCube2Picture, 77}, {&kCube3Picture, 60}, {&kCube4Picture, 43}, {&kCylinderPicture, 58}};
  for (const Row& r : rows) {
    // A new state for each style, so that the 64 checked below cannot be left over from an earlier
    // paint.
    auto state = std::make_unique<PuzzleState>();
    BeginSelection(*state);
    if (r.style == &kCylinderPicture) {
      BuildCylinder(*state);
    } else {
      BuildCube(*state, r.style->n);
    }
    EXPECT_EQ(state->ViewScale, 64) << "before the first paint";
    RecordingCanvas canvas;
    PaintPicture(*r.style, *state, canvas, 815, 667);
    // The values are those of the table above for height 667: factors 80, 62, 45 and 60 give 77,
    // 60, 43 and 58.
    EXPECT_EQ(state->ViewScale, r.scale) << "factor " << r.style->factor;
  }
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  // std::round would send halves away from zero, 0.5 to 1 and 2.5 to 3. The negative rows show
  // that the rule is the same below zero: -1.5 goes to -2 but -0.5 to 0.
  const struct {
    double v;
    int r;
  } rows[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},  {-0.5, 0}, {-1.5, -2},  {-2.5, -2},
              {46.5, 46}, {15.5, 16}, {0.49, 0}, {0.51, 1}, {-0.51, -1}, {519.7, 520}};
  for (const auto& row : rows) EXPECT_EQ(RoundHalfEven(row.v), row.r) << row.v;
}

TEST(ScreenMap, OriginLandsOnTheIntegerHalvesOfTheSurface) {
  // Integer division puts the centre at 815 / 2 = 407, 774 / 2 = 387 and 667 / 2 = 333. The scale
  // must not shift it, not even a scale of 0.
  for (int scale : {0, 43, 58, 60, 77}) {
    EXPECT_EQ(ScreenMap::For(815, 667, scale).ToScreen({0, 0, 0}), (ScreenPoint{407, 333}));
    EXPECT_EQ(ScreenMap::For(774, 667, scale).ToScreen({0, 0, 0}), (ScreenPoint{387, 333}));
  }
  // Scale 0: every point falls on the centre.
  const ScreenMap flat = ScreenMap::For(815, 0, ViewScaleFor(0, 62, true));
  EXPECT_EQ(flat.ToScreen(Turned({3, -3, 3})), (ScreenPoint{407, 0}));
  EXPECT_EQ(flat.ToScreen(Turned({-4, 4, -4})), (ScreenPoint{407, 0}));
}

TEST(ScreenMap, OuterCornersOfTheCubeAtScale60) {
  // Opposite corners lie equally far from the centre (407, 333): (3, 3, -3) is 113 to the right
  // and 85 up, (-3, -3, 3) is 113 to the left and 85 down.
  const ScreenMap map = ScreenMap::For(815, 667, 60);
  EXPECT_EQ(map.ToScreen(Turned({3, 3, -3})), (ScreenPoint{520, 248}));
  EXPECT_EQ(map.ToScreen(Turned({-3, -3, 3})), (ScreenPoint{294, 418}));
  EXPECT_EQ(map.ToScreen(Turned({3, -3, -3})), (ScreenPoint{520, 583}));
  // y grows upwards on the screen: a higher point has a smaller pixel row.
  EXPECT_LT(map.ToScreen(Turned({0, 1, 0})).y, 333);
}

TEST(RotateView, SendsTheUnitVectorsToTheViewDirections) {
  struct Row {
    TPoint3 in, out;
  };
  // The expected values have two decimals, hence the tolerance of 0.005. The unit y vector gets no
  // x component, which is why vertical edges stay vertical on the screen.
  const Row rows[] = {{{1, 0, 0}, {0.95, -0.12, -0.30}},
                      {{0, 1, 0}, {0.00, 0.93, -0.36}},
                      {{0, 0, 1}, {0.32, 0.34, 0.88}}};
  for (const Row& r : rows) {
    const TPoint3 t = Turned(r.in);
    EXPECT_NEAR(t.x, r.out.x, 0.005);
    EXPECT_NEAR(t.y, r.out.y, 0.005);
    EXPECT_NEAR(t.z, r.out.z, 0.005);
    EXPECT_NEAR(t.x * t.x + t.y * t.y + t.z * t.z, 1.0, 1e-12) << "a rotation keeps lengths";
  }
}

TEST(PrepareView, OuterCornersOfEachCubeLandInTheWindowsPixelRanges) {
  struct Row {
    int n, width, scale;
    int x_min, x_max, y_min, y_max;
  };
  // The ranges lie evenly about the centre: for order 3 they are 407 - 228 to 407 + 228 and 333 -
  // 250 to 333 + 250.
  const Row rows[] = {{3, 815, 60, 179, 635, 83, 583},
                      {2, 815, 77, 212, 602, 119, 547},
                      {4, 774, 43, 169, 605, 94, 572}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "order " << r.n);
    auto state = std::make_unique<PuzzleState>();
    BeginSelection(*state);
    BuildCube(*state, r.n);
    const ScreenMap map = ScreenMap::For(r.width, 667, r.scale);
    // Starting from the opposite extremes lets the first corner set all four bounds.
    int x_min = INT_MAX, x_max = INT_MIN, y_min = INT_MAX, y_max = INT_MIN;
    ForEachSlot(r.n, [&](int i, int j, int k) {
      for (int c = 1; c <= 8; ++c) {
        const ScreenPoint p = map.ToScreen(state->ViewGrid.at(i, j, k).Corner(c));
        x_min = std::min(x_min, p.x);
        x_max = std::max(x_max, p.x);
        y_min = std::min(y_min, p.y);
        y_max = std::max(y_max, p.y);
      }
    });
    EXPECT_EQ(x_min, r.x_min);
    EXPECT_EQ(x_max, r.x_max);
    EXPECT_EQ(y_min, r.y_min);
    EXPECT_EQ(y_max, r.y_max);
  }

  // The two ends of each vertical outer edge of the 3x3x3 share their pixel column.
  const ScreenMap map = ScreenMap::For(815, 667, 60);
  // A set, so that two edges falling on one column would leave fewer than four entries and fail
  // the comparison.
  std::set<int> columns;
  for (double x : {-3.0, 3.0}) {
    for (double z : {-3.0, 3.0}) {
      const ScreenPoint bottom = map.ToScreen(Turned({x, -3, z}));
      const ScreenPoint top = map.ToScreen(Turned({x, 3, z}));
      EXPECT_EQ(bottom.x, top.x) << "edge at x " << x << ", z " << z;
      columns.insert(bottom.x);
    }
  }
  EXPECT_EQ(columns, (std::set<int>{179, 294, 520, 635}));
}

TEST(PrepareView, CentresComeFromTheTurnedCorners) {
  for (int n : {2, 3, 4}) {
    SCOPED_TRACE(testing::Message() << "order " << n);
    auto state = std::make_unique<PuzzleState>();
    BeginSelection(*state);
    BuildCube(*state, n);
    // Outward normals of faces 1..6: front, top, right, back, bottom, left.
    const TPoint3 normal[6] = {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {-1, 0, 0}};
    ForEachSlot(n, [&](int i, int j, int k) {
      const TCubie& c = state->ViewGrid.at(i, j, k);
      // Cubies are 2 wide and the puzzle is centred on the origin: order 3 has centres at -2, 0
      // and 2, order 4 at -3, -1, 1 and 3. Note that j gives x and i gives y.
      const TPoint3 centre{2.0 * j - n - 1, 2.0 * i - n - 1, 2.0 * k - n - 1};
      const TPoint3 t = Turned(centre);
      EXPECT_NEAR(c.Centre().x, t.x, 1e-12);
      EXPECT_NEAR(c.Centre().y, t.y, 1e-12);
      EXPECT_NEAR(c.Centre().z, t.z, 1e-12);
      for (int f = 1; f <= 6; ++f) {
        const TPoint3& d = normal[f - 1];
        // A face's centre lies one unit, half a cubie, from the cubie's centre. The step is added
        // before turning, since the normals are in model directions.
        const TPoint3 fc = Turned({centre.x + d.x, centre.y + d.y, centre.z + d.z});
        EXPECT_NEAR(c.FaceCentre(f).x, fc.x, 1e-12) << "face " << f;
        EXPECT_NEAR(c.FaceCentre(f).y, fc.y, 1e-12) << "face " << f;
        EXPECT_NEAR(c.FaceCentre(f).z, fc.z, 1e-12) << "face " << f;
      }
    });
  }
}

TEST(PrepareView, TurnsAgainOnEveryCallAndOnlyTheSlotsInUse) {
  auto state = std::make_unique<PuzzleState>();
  BeginSelection(*state);
  // The larger cube is built first because it uses slot (4, 4, 4), which lies outside the order 3
  // that is built and prepared next.
  BuildCube(*state, 4);
  BeginSelection(*state);
  BuildCube(*state, 3);
  const auto once = std::make_unique<PuzzleState>(*state);
  PrepareView(state->ViewGrid, 3);
  // The snapshot already holds corners turned once by the build, so turning one of them again
  // gives what the extra PrepareView must produce. A caller that wants a single rotation has to
  // copy the model into the view grid first.
  const TPoint3 twice = Turned(once->ViewGrid.at(1, 1, 1).Corner(1));
  EXPECT_NEAR(state->ViewGrid.at(1, 1, 1).Corner(1).x, twice.x, 1e-12);
  EXPECT_NEAR(state->ViewGrid.at(1, 1, 1).Corner(1).y, twice.y, 1e-12);
  EXPECT_NEAR(state->ViewGrid.at(1, 1, 1).Corner(1).z, twice.z, 1e-12);
  // A slot of the 4x4x4 that the 3x3x3 does not use is left as it was.
  EXPECT_EQ(state->ViewGrid.at(4, 4, 4).Corner(7).x, once->ViewGrid.at(4, 4, 4).Corner(7).x);
  // Compared exactly, since a slot outside the order must not be written at all, neither its
  // corners nor its centre.
  EXPECT_EQ(state->ViewGrid.at(4, 4, 4).Centre().z, once->ViewGrid.at(4, 4, 4).Centre().z);
}

}  // namespace
