// The solved builds: corner coordinates, colours and shape codes of every slot.

#include <gtest/gtest.h>

#include <memory>

#include "cylinder/cylinder.h"
#include "puzzle/build.h"
#include "puzzle/colour.h"
#include "support/puzzle_checks.h"

namespace {

// Corner n of the cube from 0 to 2 on each axis.
constexpr TPoint3 kBase[8] = {{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0},
                              {0, 0, 2}, {0, 2, 2}, {2, 2, 2}, {2, 0, 2}};

// The colour face f of slot (i, j, k) gets in the solved order-n cube: the side it lies on if
// that side is outside, otherwise black.
Colour SolvedColour(int n, int i, int j, int k, int f) {
  // Each face is tested against one index only: faces 1 and 4 against the low and high end of k,
  // faces 5 and 2 against those of i, faces 6 and 3 against those of j. A slot at a corner of the
  // cube therefore gets several colours; slot (1,1,1) of order 3 is yellow on face 1, orange on
  // face 5 and green on face 6.
  switch (f) {
    case 1:
      return k == 1 ? colours::kYellow : colours::kBlack;
    case 2:
      return i == n ? colours::kRed : colours::kBlack;
    case 3:
      return j == n ? colours::kBlue : colours::kBlack;
    case 4:
      return k == n ? colours::kNearWhite : colours::kBlack;
    case 5:
      return i == 1 ? colours::kOrange : colours::kBlack;
    default:
      return j == 1 ? colours::kGreen : colours::kBlack;
  }
}

// Compares with plain == and no tolerance, because it has to show that a record was left alone or
// copied as it was, not computed again to nearly the same values.
bool SameRecord(const TCubie& a, const TCubie& b) {
  const auto same = [](const TPoint3& p, const TPoint3& q) {
    return p.x == q.x && p.y == q.y && p.z == q.z;
  };
  for (int c = 1; c <= 8; ++c)
    if (!same(a.Corner(c), b.Corner(c))) return false;
  for (int f = 1; f <= 6; ++f)
    if (a.FaceColour(f) != b.FaceColour(f) || !same(a.FaceCentre(f), b.FaceCentre(f))) return false;
  return same(a.Centre(), b.Centre()) && a.Shape() == b.Shape();
}

// Takes the two steps of a puzzle selection, BeginSelection and then BuildCube, on a new state of
// its own, so that builds of different orders can be held side by side.
std::unique_ptr<PuzzleState> Built(int n) {
  auto state = std::make_unique<PuzzleState>();
  BeginSelection(*state);
  BuildCube(*state, n);
  return state;
}

class BuildCubeTest : public ::testing::TestWithParam<int> {};

TEST_P(BuildCubeTest, EverySlotHoldsItsCubeWithItsColours) {
  const int n = GetParam();
  const auto state = Built(n);
  int coloured = 0;
  ForEachSlot(n, [&](int i, int j, int k) {
    SCOPED_TRACE(testing::Message() << "slot (" << i << "," << j << "," << k << ")");
    const TCubie& c = state->ModelGrid.at(i, j, k);
    // Index i moves a cubie along y and j along x, not the other way round. Cubies are 2 wide and
    // the cube runs from -n to n: for n = 3, slot 1 starts at 2 - 3 - 2 = -3 and slot 3 ends at 1
    // + 2 = 3. These are whole numbers, so exact comparison holds.
    const double x0 = 2 * j - n - 2, y0 = 2 * i - n - 2, z0 = 2 * k - n - 2;
    for (int m = 1; m <= 8; ++m) {
      EXPECT_EQ(c.Corner(m).x, kBase[m - 1].x + x0) << "corner " << m;
      EXPECT_EQ(c.Corner(m).y, kBase[m - 1].y + y0) << "corner " << m;
      EXPECT_EQ(c.Corner(m).z, kBase[m - 1].z + z0) << "corner " << m;
    }
    for (int f = 1; f <= 6; ++f) {
      EXPECT_EQ(c.FaceColour(f), SolvedColour(n, i, j, k, f)) << "face " << f;
      if (c.FaceColour(f) != colours::kBlack) ++coloured;
    }
  });
  // Six sides of n * n stickers, 54 for n = 3. The total also guards SolvedColour itself, which
  // could otherwise agree with a wrong build slot by slot.
  EXPECT_EQ(coloured, 6 * n * n);
  EXPECT_TRUE(SlotsAtRest(state->ModelGrid, n));
}

INSTANTIATE_TEST_SUITE_P(Orders, BuildCubeTest, ::testing::Values(2, 3, 4));

// Uses literal numbers instead of kBase, SolvedColour and the colour constants, so a mistake
// shared by those and the build still shows. The literals hold red in the low byte and blue in the
// high one.
TEST(BuildCube, NamedSlotsOfEachOrder) {
  const auto cube3 = Built(3);
  const TCubie& corner = cube3->ModelGrid.at(1, 1, 1);
  EXPECT_EQ(corner.Corner(1).x, -3);
  EXPECT_EQ(corner.Corner(1).y, -3);
  EXPECT_EQ(corner.Corner(1).z, -3);
  EXPECT_EQ(corner.Corner(7).x, -1);
  EXPECT_EQ(corner.Corner(7).y, -1);
  EXPECT_EQ(corner.Corner(7).z, -1);
  EXPECT_EQ(corner.FaceColour(1), 0x00FFFFu);
  EXPECT_EQ(corner.FaceColour(5), 0x12A5FFu);
  EXPECT_EQ(corner.FaceColour(6), 0x008000u);
  for (int f : {2, 3, 4}) EXPECT_EQ(corner.FaceColour(f), 0u) << "face " << f;
  for (int f = 1; f <= 6; ++f) {
    EXPECT_EQ(cube3->ModelGrid.at(2, 2, 2).FaceColour(f), 0u) << "centre cubie, face " << f;
    EXPECT_EQ(cube3->ModelGrid.at(2, 2, 1).FaceColour(f) != 0u, f == 1)
        << "front centre, face " << f;
  }

  // With n = 2, slot 2 starts at 4 - 2 - 2 = 0, so corner 1 of slot (2,2,2) is the middle of the
  // puzzle and corner 7 its outer tip.
  const auto cube2 = Built(2);
  const TCubie& top = cube2->ModelGrid.at(2, 2, 2);
  EXPECT_EQ(top.Corner(1).x, 0);
  EXPECT_EQ(top.Corner(7).x, 2);
  EXPECT_EQ(top.Corner(7).y, 2);
  EXPECT_EQ(top.Corner(7).z, 2);
  EXPECT_EQ(top.FaceColour(2), 0x0000FFu);
  EXPECT_EQ(top.FaceColour(3), 0xFF0000u);
  EXPECT_EQ(top.FaceColour(4), 0xF0F0F0u);
  // In order 2 each index is either 1 or n, so a slot lies on exactly three outer sides.
  ForEachSlot(2, [&](int i, int j, int k) {
    int faces = 0;
    for (int f = 1; f <= 6; ++f) faces += cube2->ModelGrid.at(i, j, k).FaceColour(f) != 0;
    EXPECT_EQ(faces, 3) << "slot (" << i << "," << j << "," << k << ")";
  });

  const auto cube4 = Built(4);
  EXPECT_EQ(cube4->ModelGrid.at(1, 1, 1).Corner(1).x, -4);
  EXPECT_EQ(cube4->ModelGrid.at(1, 1, 1).Corner(1).z, -4);
  EXPECT_EQ(cube4->ModelGrid.at(4, 4, 4).Corner(7).y, 4);
  // Adding one to indices 1 and 2 gives 2 and 3, the inner block that touches no outer side.
  ForEachSlot(2, [&](int i, int j, int k) {
    for (int f = 1; f <= 6; ++f)
      EXPECT_EQ(cube4->ModelGrid.at(i + 1, j + 1, k + 1).FaceColour(f), 0u)
          << "inner slot (" << i + 1 << "," << j + 1 << "," << k + 1 << ")";
  });
}

TEST(BuildCube, SmallerBuildLeavesTheLargerPuzzlesOuterSlotsAlone) {
  auto state = Built(4);
  // The copy has to be taken before the rebuild, which works on the same state in place.
  const auto before = std::make_unique<PuzzleState>(*state);
  BeginSelection(*state);
  BuildCube(*state, 2);
  int checked = 0;
  ForEachSlot(4, [&](int i, int j, int k) {
    if (i <= 2 && j <= 2 && k <= 2) return;
    SCOPED_TRACE(testing::Message() << "slot (" << i << "," << j << "," << k << ")");
    ++checked;
    EXPECT_TRUE(SameRecord(state->ViewGrid.at(i, j, k), before->ViewGrid.at(i, j, k)));
    // ModelGrid is filled by a whole-grid copy of ViewGrid, so it carries the same records.
    EXPECT_TRUE(SameRecord(state->ModelGrid.at(i, j, k), before->ViewGrid.at(i, j, k)));
  });
  // Eight of the 64 slots belong to the new puzzle; the count shows that the early return let the
  // other 56 through to the checks.
  EXPECT_EQ(checked, 64 - 8);
  const auto fresh = Built(2);
  EXPECT_TRUE(SameModel(state->ModelGrid, fresh->ModelGrid, 2, 0.0));
}

TEST(BuildCylinder, ShapesColoursAndGeometry) {
  auto state = std::make_unique<PuzzleState>();
  BeginSelection(*state);
  BuildCylinder(*state);
  int wedges = 0;
  ForEachSlot(3, [&](int i, int j, int k) {
    SCOPED_TRACE(testing::Message() << "slot (" << i << "," << j << "," << k << ")");
    // The expected code depends on j and k alone, so each layer i has the same four corner columns
    // with a code other than 6. Three layers of four make the 12 wedges counted below.
    int expected = 6;
    if (j == 1 && k == 1) expected = 3;
    if (j == 1 && k == 3) expected = 2;
    if (j == 3 && k == 1) expected = 5;
    if (j == 3 && k == 3) expected = 4;
    EXPECT_EQ(state->ModelGrid.at(i, j, k).Shape(), expected);
    EXPECT_EQ(state->ViewGrid.at(i, j, k).Shape(), expected);
    wedges += expected != 6;
    for (int f = 1; f <= 6; ++f)
      EXPECT_EQ(state->ModelGrid.at(i, j, k).FaceColour(f), SolvedColour(3, i, j, k, f));
  });
  EXPECT_EQ(wedges, 12);
  const auto cube = Built(3);
  EXPECT_TRUE(SameModel(state->ModelGrid, cube->ModelGrid, 3, 0.0));
  EXPECT_EQ(state->MoveCount, 0);
  EXPECT_TRUE(state->MoveHistory.empty());
}

}  // namespace
