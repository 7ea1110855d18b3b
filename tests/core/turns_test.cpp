// Animated layer and whole-puzzle turns: where records and stickers go, what is recorded and
// counted, the frames drawn, and the guard against a second turn.

#include "puzzle/turns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/view.h"
#include "rig.h"

namespace {

// Turns layers and whole puzzles on a fresh Rig and compares the model, the history, the counter,
// the sort mode and the pictures with expectations worked out here. For a slot of the model,
// LayerOf picks its layer, NextInPlane moves its in-plane pair one step, PlaneSlot makes a slot of
// that pair again and TurnedFacing says where a sticker then points. Records are marked through
// Shape(), which travels with them. Callbacks on the rig's pump run while a turn is still going
// on, so a test sets them before it asks for the turn.
struct SlotIndex {
  int i, j, k;
};

// The slot of the axis' layer L whose in-plane indices are (p, q): (i, j) for z turns, (i, k)
// for x turns and (j, k) for y turns.
SlotIndex PlaneSlot(Axis axis, int layer, int p, int q) {
  // The order of p and q has to match the pairs taken apart in
  // RecordsAndStickersGoWhereTheButtonTurnsThem, or records would seem to land in mirrored slots.
  // Axis X, layer 3 and the pair (1, 2) give the slot (1, 3, 2).
  switch (axis) {
    case Axis::Z:
      return {p, q, layer};
    case Axis::X:
      return {p, layer, q};
    case Axis::Y:
    default:
      return {layer, p, q};
  }
}

// Index i counts layers along y, j along x and k along z, so the slot (1, 3, 2) lies in layer 3 of
// X, layer 1 of Y and layer 2 of Z.
int LayerOf(Axis axis, const SlotIndex& s) {
  return axis == Axis::Z ? s.k : axis == Axis::X ? s.j : s.i;
}

// Where a button quarter turn takes the record in (p, q) of its layer, as cycles per order.
std::pair<int, int> NextInPlane(int n, int p, int q) {
  using Cycle = std::vector<std::pair<int, int>>;
  // One table serves all three axes, because PlaneSlot orders each axis' pair so that its button
  // turn runs the same way round. Every step takes (p, q) to (q, n + 1 - p): in order 3 (1, 2)
  // goes to (2, 3), in order 4 (2, 4) goes to (4, 3). A new cycle has to keep to this rule.
  static const std::map<int, std::vector<Cycle>> kCycles{
      {2, {{{1, 1}, {1, 2}, {2, 2}, {2, 1}}}},
      {3, {{{1, 1}, {1, 3}, {3, 3}, {3, 1}}, {{1, 2}, {2, 3}, {3, 2}, {2, 1}}}},
      {4,
       {{{1, 1}, {1, 4}, {4, 4}, {4, 1}},
        {{1, 2}, {2, 4}, {4, 3}, {3, 1}},
        {{1, 3}, {3, 4}, {4, 2}, {2, 1}},
        {{2, 2}, {2, 3}, {3, 3}, {3, 2}}}},
  };
  // An order without a table makes at() throw. No pair stands in two cycles of the same order, so
  // the first match is the answer.
  for (const Cycle& cycle : kCycles.at(n)) {
    for (std::size_t m = 0; m < cycle.size(); ++m) {
      // The remainder closes the cycle: in order 3 the last corner (3, 1) goes back to (1, 1).
      if (cycle[m] == std::pair{p, q}) return cycle[(m + 1) % cycle.size()];
    }
  }
  // Only (2, 2) of order 3 gets here; the cycles of orders 2 and 4 hold all their 4 and 16 pairs.
  return {p, q};  // the middle of an odd layer
}

// Which way a sticker faces after the button turn of the axis.
Facing TurnedFacing(Axis axis, Facing d) {
  // The two facings along the axis fall to the default and stay: front and back for Z, right and
  // left for X, top and bottom for Y. The result holds for records in a turning layer only, so the
  // caller has to decide that first.
  switch (axis) {
    case Axis::Z:  // right -> top -> left -> bottom -> right
      switch (d) {
        case Facing::Right:
          return Facing::Top;
        case Facing::Top:
          return Facing::Left;
        case Facing::Left:
          return Facing::Bottom;
        case Facing::Bottom:
          return Facing::Right;
        default:
          return d;
      }
    case Axis::X:  // top -> front -> bottom -> back -> top
      switch (d) {
        case Facing::Top:
          return Facing::Front;
        case Facing::Front:
          return Facing::Bottom;
        case Facing::Bottom:
          return Facing::Back;
        case Facing::Back:
          return Facing::Top;
        default:
          return d;
      }
    case Axis::Y:  // right -> front -> left -> back -> right
    default:
      switch (d) {
        case Facing::Right:
          return Facing::Front;
        case Facing::Front:
          return Facing::Left;
        case Facing::Left:
          return Facing::Back;
        case Facing::Back:
          return Facing::Right;
        default:
          return d;
      }
  }
}

constexpr Facing kAllFacings[] = {Facing::Front, Facing::Top,    Facing::Right,
                                  Facing::Back,  Facing::Bottom, Facing::Left};

// Indices run from 1 to 4 here, so no two slots share a number and a failure shows the origin in
// its digits: 231 came from (2, 3, 1).
int Tag(int i, int j, int k) {
  return 100 * i + 10 * j + k;
}

// Every record of the turned layers goes round its cycle and its stickers turn with the axis;
// every other record stays put, untouched.
TEST(Turns, RecordsAndStickersGoWhereTheButtonTurnsThem) {
  for (const PuzzleUnderTest* puzzle : {&kPocket, &kZekor, &kMaster}) {
    const int n = puzzle->kind->n;
    // Whole turns are tried about Y and X, single layers about all three axes, which makes 2 + 3 *
    // n turns: 8, 11 and 14 for the orders 2, 3 and 4.
    std::vector<TurnChoice> turns{Whole(Axis::Y), Whole(Axis::X)};
    for (Axis axis : {Axis::Z, Axis::X, Axis::Y})
      for (int layer = 1; layer <= n; ++layer) turns.push_back(Layer(axis, layer));
    for (const TurnChoice& t : turns) {
      SCOPED_TRACE(testing::Message() << puzzle->name << ", " << Describe(t));
      Rig rig(*puzzle);
      // The numbers go in before the snapshot and the turn, so that afterwards Shape() tells which
      // slot a record came from.
      ForEachSlot(
          n, [&](int i, int j, int k) { rig.state->ModelGrid.at(i, j, k).Shape() = Tag(i, j, k); });
      // A copy of the whole state, because the turn changes rig.state in place; `after` below is a
      // reference to that changed grid.
      const auto before = std::make_unique<PuzzleState>(*rig.state);
      ASSERT_TRUE(DoTurn(rig, t));
      EXPECT_TRUE(rig.Consistent());
      const CubieGrid& after = rig.state->ModelGrid;
      ForEachSlot(n, [&](int i, int j, int k) {
        SlotIndex to{i, j, k};
        const bool turned = t.whole || LayerOf(t.axis, to) == t.layer;
        if (turned) {
          // A whole turn moves each slot within its own layer, so the layer comes from the slot;
          // t.layer is compared only for single-layer turns.
          const int layer = LayerOf(t.axis, to);
          // Worked through for X, layer 3, order 3: the record in (3, 3, 1) has the pair (3, 1),
          // NextInPlane gives (1, 1), and PlaneSlot makes that (1, 3, 1).
          const auto [p, q] = t.axis == Axis::Z   ? std::pair{i, j}
                              : t.axis == Axis::X ? std::pair{i, k}
                                                  : std::pair{j, k};
          const auto [p2, q2] = NextInPlane(n, p, q);
          to = PlaneSlot(t.axis, layer, p2, q2);
        }
        SCOPED_TRACE(testing::Message() << "record from (" << i << "," << j << "," << k << ") to ("
                                        << to.i << "," << to.j << "," << to.k << ")");
        // A failed ASSERT leaves only this lambda, so the stickers of a wrong record are not
        // compared but the remaining slots are still checked.
        ASSERT_EQ(after.at(to.i, to.j, to.k).Shape(), Tag(i, j, k));
        for (Facing d : kAllFacings) {
          // A sticker that faced d in the old slot has to face d2 in the new one: after a Z turn
          // the right sticker of a turned record is looked up at the top.
          const Facing d2 = turned ? TurnedFacing(t.axis, d) : d;
          EXPECT_EQ(StickerFacing(after, n, to.i, to.j, to.k, d2),
                    StickerFacing(before->ModelGrid, n, i, j, k, d))
              << "facing " << static_cast<int>(d);
        }
        if (!turned) {
          // Compared without a tolerance: a resting record must not pass through any rotation, not
          // even one by zero that might leave rounding behind.
          for (int c = 1; c <= 8; ++c) {
            EXPECT_EQ(after.at(i, j, k).Corner(c).x, before->ModelGrid.at(i, j, k).Corner(c).x);
            EXPECT_EQ(after.at(i, j, k).Corner(c).y, before->ModelGrid.at(i, j, k).Corner(c).y);
            EXPECT_EQ(after.at(i, j, k).Corner(c).z, before->ModelGrid.at(i, j, k).Corner(c).z);
          }
        }
      });
    }
  }
}

// The landing slots are spelled out instead of taken from NextInPlane, so a mistake shared by that
// table and the general test above would still show here.
TEST(Turns, NamedMovesOfSingleRecords) {
  struct Row {
    const PuzzleUnderTest* puzzle;
    TurnChoice turn;
    SlotIndex from, to;
  };
  const Row rows[] = {
      {&kZekor, Layer(Axis::Z, 1), {1, 1, 1}, {1, 3, 1}},  // "vorn"
      {&kZekor, Layer(Axis::Z, 1), {1, 2, 1}, {2, 3, 1}},
      {&kZekor, Layer(Axis::Z, 1), {2, 2, 1}, {2, 2, 1}},
      {&kZekor, Layer(Axis::Y, 3), {3, 1, 1}, {3, 1, 3}},  // "oben"
      {&kZekor, Layer(Axis::Y, 3), {3, 3, 1}, {3, 1, 1}},
      {&kZekor, Layer(Axis::X, 3), {3, 3, 1}, {1, 3, 1}},  // "rechts"
      {&kZekor, Layer(Axis::Y, 2), {2, 2, 2}, {2, 2, 2}},  // "mitte": the very centre stays
      {&kZekor, Whole(Axis::Y), {1, 1, 1}, {1, 1, 3}},     // "waagerecht"
      {&kZekor, Whole(Axis::Y), {1, 3, 1}, {1, 1, 1}},
      {&kZekor, Whole(Axis::X), {3, 1, 1}, {1, 1, 1}},      // "senkrecht"
      {&kMaster, Layer(Axis::Z, 2), {2, 2, 2}, {2, 3, 2}},  // "2.E": the inner cycle too
      {&kMaster, Layer(Axis::Z, 2), {2, 3, 2}, {3, 3, 2}},
      {&kMaster, Layer(Axis::Z, 2), {3, 3, 2}, {3, 2, 2}},
      {&kMaster, Layer(Axis::Z, 2), {3, 2, 2}, {2, 2, 2}},
      {&kPocket, Layer(Axis::Z, 2), {1, 1, 2}, {1, 2, 2}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.puzzle->name << ", " << Describe(r.turn));
    Rig rig(*r.puzzle);
    // One marked record per rig. Where from and to are the same slot, the row checks that the
    // centre of the layer does not leave its place.
    rig.state->ModelGrid.at(r.from.i, r.from.j, r.from.k).Shape() = 999;
    ASSERT_TRUE(DoTurn(rig, r.turn));
    EXPECT_EQ(rig.state->ModelGrid.at(r.to.i, r.to.j, r.to.k).Shape(), 999);
  }
}

TEST(Turns, CylinderWedgesTravelWithTheirRecords) {
  {
    Rig rig(kWalze);  // "vorn": the front wedges go round the corners and lie on their side
    ASSERT_TRUE(rig.engine.LayerTurn(rig.kind, rig.screen, Axis::Z, 1));
    const CubieGrid& g = rig.state->ModelGrid;
    // Shape() is not overwritten here and still holds the wedge's own kind. The kinds 3 of column
    // j = 1 and 5 of column j = 3 end up in rows: (1, 1, 1) goes to (1, 3, 1) and takes its 3
    // along, while (1, 3, 1) goes to (3, 3, 1) with its 5.
    EXPECT_EQ(g.at(1, 3, 1).Shape(), 3);
    EXPECT_EQ(g.at(3, 3, 1).Shape(), 5);
    EXPECT_EQ(g.at(3, 1, 1).Shape(), 5);
    EXPECT_EQ(g.at(1, 1, 1).Shape(), 3);
    EXPECT_EQ(g.at(2, 2, 1).Shape(), 6);
    // The cut edge 1-2 of the wedge now in (1,3,1) is horizontal.
    EXPECT_NEAR(g.at(1, 3, 1).Corner(1).y, g.at(1, 3, 1).Corner(2).y, 1e-9);
    EXPECT_EQ(rig.state->MoveHistory, "777");
    EXPECT_EQ(rig.state->MoveCount, 1);
    EXPECT_TRUE(rig.Consistent());
  }
  {
    Rig rig(kWalze);  // "oben": the front-right wedge's cut edge goes to the outer corner
    ASSERT_TRUE(rig.engine.LayerTurn(rig.kind, rig.screen, Axis::Y, 3));
    // The wedge came from (3, 3, 1). Its new slot reaches from -3 to -1 in both x and z, so x = z
    // = -3 is the outer vertical edge of the puzzle.
    const TCubie& w = rig.state->ModelGrid.at(3, 1, 1);
    EXPECT_EQ(w.Shape(), 5);
    for (int c : {3, 4}) {
      EXPECT_NEAR(w.Corner(c).x, -3, 1e-9) << "corner " << c;
      EXPECT_NEAR(w.Corner(c).z, -3, 1e-9) << "corner " << c;
    }
    EXPECT_TRUE(rig.Consistent());
  }
  {
    Rig rig(kWalze);  // "waagerecht"
    ASSERT_TRUE(rig.engine.WholeTurn(rig.kind, rig.screen, Axis::Y));
    // The 5 came from (1, 3, 1), the front right slot of the same layer.
    EXPECT_EQ(rig.state->ModelGrid.at(1, 1, 1).Shape(), 5);
    EXPECT_EQ(rig.state->MoveCount, 0);
    EXPECT_TRUE(rig.screen.counts.empty());
    EXPECT_TRUE(rig.Consistent());
  }
}

TEST(Turns, HistoryCounterAndSortMode) {
  struct Row {
    const PuzzleUnderTest* puzzle;
    TurnChoice turn;
    std::string history;
    int sort_mode;
  };
  // A layer adds its code character three times, a whole turn does so for each layer in rising
  // order. Codes count on from '0' through Y, X and Z: for kMaster Y has 1 to 4, X has 5 to 8 and
  // Z goes on past '9' in character order, so layer 2 of Z is code 10, ':'. kPocket keeps three
  // codes per axis for its two layers, which is why its X starts at '4' and 3 never appears.
  const Row rows[] = {
      {&kZekor, Layer(Axis::Z, 1), "777", 1},        {&kZekor, Layer(Axis::X, 2), "555", 2},
      {&kZekor, Layer(Axis::Y, 3), "333", 3},        {&kPocket, Layer(Axis::Z, 2), "888", 1},
      {&kPocket, Layer(Axis::X, 1), "444", 2},       {&kPocket, Layer(Axis::Y, 2), "222", 3},
      {&kMaster, Layer(Axis::Z, 2), ":::", 1},       {&kMaster, Layer(Axis::Z, 3), ";;;", 1},
      {&kMaster, Layer(Axis::Z, 4), "<<<", 1},       {&kMaster, Layer(Axis::X, 1), "555", 2},
      {&kMaster, Layer(Axis::Y, 4), "444", 3},       {&kWalze, Layer(Axis::Z, 3), "999", 1},
      {&kWalze, Layer(Axis::X, 1), "444", 2},        {&kZekor, Whole(Axis::Y), "111222333", 1},
      {&kZekor, Whole(Axis::X), "444555666", 1},     {&kPocket, Whole(Axis::Y), "111222", 1},
      {&kPocket, Whole(Axis::X), "444555", 1},       {&kMaster, Whole(Axis::Y), "111222333444", 1},
      {&kMaster, Whole(Axis::X), "555666777888", 1}, {&kWalze, Whole(Axis::Y), "111222333", 1},
      {&kWalze, Whole(Axis::X), "444555666", 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.puzzle->name << ", " << Describe(r.turn));
    Rig rig(*r.puzzle);
    // No row expects 9, so the turn itself must have set the mode, also where the result is 1.
    rig.state->SortMode = 9;
    EXPECT_TRUE(DoTurn(rig, r.turn));
    EXPECT_EQ(rig.state->MoveHistory, r.history);
    EXPECT_EQ(rig.state->SortMode, r.sort_mode);
    EXPECT_FALSE(rig.state->TurnBusy);
    if (r.turn.whole) {
      EXPECT_EQ(rig.state->MoveCount, 0) << "a whole turn is not counted";
      EXPECT_TRUE(rig.screen.counts.empty());
    } else {
      EXPECT_EQ(rig.state->MoveCount, 1);
      EXPECT_EQ(rig.screen.counts, std::vector<std::int32_t>{1});
    }
    EXPECT_TRUE(rig.Consistent());
  }

  // Newest first, and the counter goes on.
  Rig rig(kZekor);
  // The history grows at its front: "777", then "444555666777", then "333444555666777". The whole
  // turn in the middle neither raises the counter nor reports it to the screen, so the counts run
  // 1, 2.
  ASSERT_TRUE(rig.engine.LayerTurn(rig.kind, rig.screen, Axis::Z, 1));
  ASSERT_TRUE(rig.engine.WholeTurn(rig.kind, rig.screen, Axis::X));
  ASSERT_TRUE(rig.engine.LayerTurn(rig.kind, rig.screen, Axis::Y, 3));
  EXPECT_EQ(rig.state->MoveHistory, "333444555666777");
  EXPECT_EQ(rig.screen.counts, (std::vector<std::int32_t>{1, 2}));
  EXPECT_TRUE(rig.Consistent());
}

TEST(Turns, ReplayLayerPresetTurnsThatLayerAndRecordsNothing) {
  struct Row {
    const PuzzleUnderTest* puzzle;
    Axis axis;
    int replay;
    SlotIndex from, to;  // a record of the preset layer
    SlotIndex still;     // a record of the button's layer, which stays
  };
  const Row rows[] = {
      {&kZekor, Axis::Z, 2, {1, 1, 2}, {1, 3, 2}, {1, 1, 1}},
      {&kMaster, Axis::X, 3, {1, 3, 1}, {1, 3, 4}, {1, 1, 1}},
      {&kPocket, Axis::Y, 2, {2, 1, 1}, {2, 1, 2}, {1, 1, 1}},
      {&kWalze, Axis::Z, 3, {1, 1, 3}, {1, 3, 3}, {1, 1, 1}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.puzzle->name);
    Rig rig(*r.puzzle);
    // A history that the preset turn leaves alone: the preset layer's own code three times
    // keeps it undoing the model once the turn is made.
    const std::string history(
        3, static_cast<char>('0' + r.puzzle->kind->codes_per_row * static_cast<int>(r.axis) +
                             r.replay));
    // By the codes of HistoryCounterAndSortMode this is "888" for layer 2 of kZekor's Z and "777"
    // for layer 3 of kMaster's X.
    rig.state->MoveHistory = history;
    // The preset wins over the layer passed to LayerTurn, which is 1 in every row.
    rig.state->ReplayLayer = r.replay;
    rig.state->ModelGrid.at(r.from.i, r.from.j, r.from.k).Shape() = 901;
    rig.state->ModelGrid.at(r.still.i, r.still.j, r.still.k).Shape() = 902;
    ASSERT_TRUE(rig.engine.LayerTurn(rig.kind, rig.screen, r.axis, 1));
    EXPECT_EQ(rig.state->ModelGrid.at(r.to.i, r.to.j, r.to.k).Shape(), 901);
    EXPECT_EQ(rig.state->ModelGrid.at(r.still.i, r.still.j, r.still.k).Shape(), 902);
    EXPECT_EQ(rig.state->MoveHistory, history);
    // Only the history is spared: the preset turn still counts as a move and is reported to the
    // screen.
    EXPECT_EQ(rig.state->MoveCount, 1);
    EXPECT_EQ(rig.screen.counts, std::vector<std::int32_t>{1});
    EXPECT_TRUE(SlotsAtRest(rig.state->ModelGrid, rig.kind.n));
  }
}

// 40 frames at 0, +-0.04, ..., +-1.56 drawn from the unchanged model, then the final
// picture at rest.
TEST(Turns, FortyFramesAndAFinalPicture) {
  struct Row {
    const PuzzleUnderTest* puzzle;
    TurnChoice turn;
  };
  const Row rows[] = {
      {&kZekor, Layer(Axis::Z, 1)},  {&kZekor, Layer(Axis::X, 3)},  {&kZekor, Layer(Axis::Y, 2)},
      {&kPocket, Layer(Axis::Y, 1)}, {&kMaster, Layer(Axis::X, 2)}, {&kWalze, Layer(Axis::Z, 2)},
      {&kZekor, Whole(Axis::Y)},     {&kMaster, Whole(Axis::X)},    {&kWalze, Whole(Axis::Y)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.puzzle->name << ", " << Describe(r.turn));
    Rig rig(*r.puzzle);
    const int n = rig.kind.n;
    const auto before = std::make_unique<PuzzleState>(*rig.state);
    // Button turns about Z go by positive angles, those about X and Y by negative ones.
    const int sign = r.turn.axis == Axis::Z ? 1 : -1;
    // The same sort mode the turn leaves behind, needed because the expected pictures are painted
    // from separate copies of the state.
    const int mode = r.turn.whole ? 1 : r.turn.axis == Axis::Z ? 1 : r.turn.axis == Axis::X ? 2 : 3;
    rig.screen.keep_pictures = true;
    auto expected = std::make_unique<PuzzleState>(*before);
    rig.pump.every_frame = [&] {
      // Frames count from 1, so frame 1 shows angle 0 and frame 40 shows 39 * 0.04 = 1.56. That is
      // just short of a quarter turn, about 1.5708; the final picture covers the rest.
      const int frame = rig.pump.frames;
      EXPECT_TRUE(SameModel(rig.state->ModelGrid, before->ModelGrid, n, 0.0, true))
          << "the model is unchanged during frame " << frame;
      EXPECT_TRUE(rig.state->TurnBusy);
      // Each frame starts again from the resting model and turns by the full angle so far. Turning
      // the previous frame's grid by that angle would add up: 0.04 + 0.08 by frame 3 instead of
      // 0.08.
      expected->ViewGrid = before->ModelGrid;
      for (int layer = 1; layer <= n; ++layer) {
        if (r.turn.whole || layer == r.turn.layer)
          TurnLayerCorners(expected->ViewGrid, r.turn.axis, layer, sign * 0.04 * (frame - 1), n);
      }
      // Has to follow the layer turns, which work about the model's own axes; after the view
      // rotation the layers no longer line up with them.
      PrepareView(expected->ViewGrid, n);
      EXPECT_TRUE(SameModel(rig.state->ViewGrid, expected->ViewGrid, n, 1e-9))
          << "frame " << frame << " shows the turn at " << sign * 0.04 * (frame - 1);
    };
    ASSERT_TRUE(DoTurn(rig, r.turn));
    EXPECT_EQ(rig.pump.frames, 40);
    EXPECT_EQ(rig.pump.pending, 0);
    // One picture for each of the 40 frames and one at rest.
    ASSERT_EQ(rig.screen.pictures, 41);
    EXPECT_TRUE(SamePicture(rig.screen.all.front(),
                            PaintOf(*before, *r.puzzle->style, mode, r.puzzle->width)))
        << "the first frame shows the puzzle unturned";
    auto rest = std::make_unique<PuzzleState>(*rig.state);
    rest->ViewGrid = rest->ModelGrid;
    PrepareView(rest->ViewGrid, n);
    EXPECT_TRUE(
        SamePicture(rig.screen.all.back(), PaintOf(*rest, *r.puzzle->style, mode, r.puzzle->width)))
        << "the final picture shows the turned puzzle at rest";
    // Guards the two comparisons above: they would mean little if the start and the end looked
    // alike.
    EXPECT_FALSE(SamePicture(rig.screen.all.front(), rig.screen.all.back()));
  }
}

// Four equal quarter turns give back the start within rounding; nothing snaps the corners
// back to whole numbers in between.
TEST(Turns, FourEqualTurnsGiveBackTheStart) {
  struct Row {
    const PuzzleUnderTest* puzzle;
    TurnChoice turn;
    std::string history;
  };
  // Each layer turn adds three characters, so four make 12; a whole turn adds three per layer, 9
  // for kZekor and 12 for kMaster, so four make 36 and 48.
  const Row rows[] = {
      {&kZekor, Layer(Axis::Z, 1), std::string(12, '7')},
      {&kZekor, Layer(Axis::X, 2), std::string(12, '5')},
      {&kPocket, Layer(Axis::Y, 2), std::string(12, '2')},
      {&kMaster, Layer(Axis::Z, 3), std::string(12, ';')},
      {&kWalze, Layer(Axis::Y, 3), std::string(12, '3')},
      {&kZekor, Whole(Axis::Y), "111222333111222333111222333111222333"},
      {&kMaster, Whole(Axis::X), "555666777888555666777888555666777888555666777888"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.puzzle->name << ", " << Describe(r.turn));
    Rig rig(*r.puzzle);
    const int n = rig.kind.n;
    const auto start = std::make_unique<PuzzleState>(*rig.state);
    for (int t = 1; t <= 4; ++t) {
      ASSERT_TRUE(DoTurn(rig, r.turn));
      EXPECT_TRUE(rig.Consistent()) << "after turn " << t;
      if (t == 1) {
        // The largest distance of a corner coordinate from a whole number. At rest corners sit on
        // whole numbers, so exactly 0 after a turn would mean they had been snapped, while a
        // larger error than rounding would mean a wrong angle.
        double off = 0;
        ForEachSlot(n, [&](int i, int j, int k) {
          for (int c = 1; c <= 8; ++c) {
            const TPoint3& p = rig.state->ModelGrid.at(i, j, k).Corner(c);
            for (double v : {p.x, p.y, p.z}) off = std::max(off, std::fabs(v - std::round(v)));
          }
        });
        EXPECT_GT(off, 0.0) << "the corners keep the rounding of cos and sin";
        EXPECT_LT(off, 1e-14);
      }
    }
    EXPECT_TRUE(SameModel(rig.state->ModelGrid, start->ModelGrid, n, 1e-14, true));
    EXPECT_EQ(rig.state->MoveHistory, r.history);
  }
}

// A second turn asked for while one animates (a click handled by the pump) is dropped.
TEST(Turns, SecondTurnWhileBusyIsDropped) {
  struct Row {
    const PuzzleUnderTest* puzzle;
    TurnChoice first, second;
    int at_frame;
    std::string history;
    int count;
  };
  const Row rows[] = {
      {&kZekor, Layer(Axis::X, 1), Layer(Axis::X, 1), 3, "444", 1},
      {&kZekor, Layer(Axis::X, 1), Layer(Axis::X, 1), 40, "444", 1},
      {&kZekor, Layer(Axis::Z, 1), Whole(Axis::X), 12, "777", 1},
      {&kMaster, Whole(Axis::Y), Layer(Axis::Z, 2), 1, "111222333444", 0},
      {&kPocket, Whole(Axis::X), Whole(Axis::Y), 20, "444555", 0},
      {&kWalze, Layer(Axis::Y, 2), Layer(Axis::Z, 3), 25, "222", 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.puzzle->name << ", " << Describe(r.first) << " then "
                                    << Describe(r.second) << " at frame " << r.at_frame);
    Rig rig(*r.puzzle);
    // Starts at -1 so that a callback that never ran is not mistaken for a turn that was refused,
    // which gives 0.
    int second_result = -1;
    // Runs inside the first DoTurn, on the same rig and state, so the second request meets a turn
    // still in progress. The rows cover the first and the last frame, 1 and 40, as well as frames
    // between.
    rig.pump.on_frame[r.at_frame] = [&] { second_result = DoTurn(rig, r.second); };
    ASSERT_TRUE(DoTurn(rig, r.first));
    EXPECT_EQ(second_result, 0) << "the second turn returned false";
    EXPECT_EQ(rig.state->MoveHistory, r.history);
    EXPECT_EQ(rig.state->MoveCount, r.count);
    EXPECT_EQ(static_cast<int>(rig.screen.counts.size()), r.count);
    // The same totals as for one turn alone: the dropped request draws nothing and waits for no
    // frame of its own.
    EXPECT_EQ(rig.screen.pictures, 41);
    EXPECT_EQ(rig.pump.frames, 40);
    EXPECT_FALSE(rig.state->TurnBusy);
    EXPECT_TRUE(rig.Consistent());
  }
}

}  // namespace
