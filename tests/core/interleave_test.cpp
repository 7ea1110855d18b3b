// Clicks that the message pump hands over in the middle of a turn or a playback: a rebuild,
// a scramble, a layer turn between replayed turns, and "Lösung" during a plain turn.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "puzzle/build.h"
#include "rig.h"

namespace {

// What a puzzle selection or reset does to the shared state: clear it and build `target`.
void Rebuild(PuzzleState& state, const PuzzleUnderTest& target) {
  BeginSelection(state);
  if (target.cylinder) {
    BuildCylinder(state);
  } else {
    BuildCube(state, target.kind->n);
  }
}

// The state holds exactly the fresh solved build of `target`, with nothing recorded.
void ExpectFreshBuild(const PuzzleState& state, const PuzzleUnderTest& target) {
  const auto fresh = SolvedState(*target.kind, target.cylinder);
  const int n = target.kind->n;
  EXPECT_TRUE(SameModel(state.ModelGrid, fresh->ModelGrid, n, 0.0, target.cylinder));
  EXPECT_TRUE(SameModel(state.ViewGrid, fresh->ViewGrid, n, 0.0, target.cylinder))
      << "nothing drawn over the new puzzle's view";
  EXPECT_EQ(state.MoveCount, 0);
  EXPECT_TRUE(state.MoveHistory.empty());
  EXPECT_EQ(state.SortMode, 1);
}

TEST(Interleave, RebuildDuringATurnAbandonsIt) {
  struct Row {
    const PuzzleUnderTest* running;
    TurnChoice turn;
    int at_frame;
    const PuzzleUnderTest* rebuilt;
  };
  const Row rows[] = {
      {&kZekor, Layer(Axis::Z, 1), 10, &kMaster},  // a 3x3x3 turn, then a 4x4x4 is chosen
      {&kZekor, Layer(Axis::X, 2), 1, &kZekor},    // reset of the same puzzle
      {&kZekor, Layer(Axis::Y, 3), 40, &kPocket},  // in the last animation frame
      {&kMaster, Whole(Axis::Y), 22, &kPocket},   {&kMaster, Layer(Axis::Z, 3), 7, &kZekor},
      {&kPocket, Layer(Axis::Y, 2), 20, &kWalze}, {&kWalze, Whole(Axis::X), 5, &kZekor},
      {&kWalze, Layer(Axis::Z, 1), 33, &kWalze},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message()
                 << r.running->name << ", " << Describe(r.turn) << ", rebuilt as "
                 << r.rebuilt->name << " at frame " << r.at_frame);
    Rig rig(*r.running);
    rig.pump.on_frame[r.at_frame] = [&] { Rebuild(*rig.state, *r.rebuilt); };
    EXPECT_FALSE(DoTurn(rig, r.turn)) << "the turn reports that it was abandoned";
    EXPECT_EQ(rig.pump.frames, r.at_frame);
    EXPECT_EQ(rig.screen.pictures, r.at_frame) << "no picture after the rebuild";
    EXPECT_FALSE(rig.state->TurnBusy);
    ExpectFreshBuild(*rig.state, *r.rebuilt);

    // The new puzzle turns normally.
    FakeScreen screen(*rig.state, *r.rebuilt->style, r.rebuilt->width);
    ASSERT_TRUE(rig.engine.LayerTurn(*r.rebuilt->kind, screen, Axis::Y, 1));
    EXPECT_EQ(rig.state->MoveHistory, "111");
    EXPECT_EQ(screen.pictures, 41);
    EXPECT_TRUE(SlotsAtRest(rig.state->ModelGrid, r.rebuilt->kind->n));
    EXPECT_TRUE(HistoryUndoesToSolved(*rig.state, *r.rebuilt->kind, r.rebuilt->cylinder));
  }
}

TEST(Interleave, RebuildDuringPlaybackEndsIt) {
  struct Row {
    const PuzzleUnderTest* running;
    int at_frame;    // counted from the start of the playback
    int at_pending;  // used when at_frame is 0
    const PuzzleUnderTest* rebuilt;
    int pictures;
  };
  const Row rows[] = {
      {&kZekor, 50, 0, &kZekor, 41 + 10},    // frame 10 of the second replayed turn
      {&kZekor, 0, 1, &kPocket, 41},         // between the first and the second
      {&kMaster, 3, 0, &kWalze, 3},          // in the first turn, to the cylinder
      {&kWalze, 0, 2, &kMaster, 82},         // the cylinder's playback, between turns
      {&kPocket, 120, 0, &kZekor, 82 + 40},  // the last frame of the third turn
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.running->name << " rebuilt as " << r.rebuilt->name);
    Rig rig(*r.running);
    ASSERT_TRUE(rig.engine.LayerTurn(rig.kind, rig.screen, Axis::Z, 1));
    ASSERT_TRUE(rig.engine.LayerTurn(rig.kind, rig.screen, Axis::Y, 1));
    rig.screen.Forget();
    rig.pump.frames = 0;
    const auto rebuild = [&] { Rebuild(*rig.state, *r.rebuilt); };
    if (r.at_frame > 0) {
      rig.pump.on_frame[r.at_frame] = rebuild;
    } else {
      rig.pump.on_pending[r.at_pending] = rebuild;
    }
    rig.engine.PlaySolution(rig.kind, rig.screen);
    EXPECT_EQ(rig.screen.pictures, r.pictures) << "no turn after the rebuild";
    ASSERT_FALSE(rig.screen.playing.empty());
    EXPECT_FALSE(rig.screen.playing.back()) << "the panel is idle again";
    EXPECT_FALSE(rig.state->SolveRunning);
    EXPECT_FALSE(rig.state->TurnBusy);
    EXPECT_EQ(rig.state->ReplayLayer, 0);
    ExpectFreshBuild(*rig.state, *r.rebuilt);
  }
}

TEST(Interleave, ScrambleDuringATurnIsIgnored) {
  struct Row {
    const PuzzleUnderTest* puzzle;
    TurnChoice turn;
    int at_frame;
    std::string history;
  };
  const Row rows[] = {
      {&kZekor, Layer(Axis::Z, 1), 5, "777"},
      {&kPocket, Layer(Axis::X, 2), 40, "555"},
      {&kMaster, Whole(Axis::Y), 1, "111222333444"},
      {&kWalze, Layer(Axis::Y, 3), 17, "333"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.puzzle->name << ", " << Describe(r.turn));
    Rig rig(*r.puzzle);  // no script and no seed: any draw fails the test
    rig.pump.on_frame[r.at_frame] = [&] { rig.engine.ScrambleCube(rig.kind, rig.screen); };
    ASSERT_TRUE(DoTurn(rig, r.turn));
    EXPECT_TRUE(rig.random.asked.empty());
    EXPECT_EQ(rig.state->MoveHistory, r.history);
    EXPECT_EQ(rig.screen.pictures, 41);
    EXPECT_EQ(rig.screen.counts.size(), r.turn.whole ? 0u : 1u) << "the counter not reset";
    EXPECT_EQ(rig.state->MoveCount, r.turn.whole ? 0 : 1);
    EXPECT_TRUE(rig.Consistent());
  }

  // The same inside a replayed turn: the playback goes on and ends solved.
  Rig rig(kZekor);
  ASSERT_TRUE(rig.engine.LayerTurn(rig.kind, rig.screen, Axis::X, 3));
  rig.pump.on_frame[rig.pump.frames + 60] = [&] { rig.engine.ScrambleCube(rig.kind, rig.screen); };
  rig.engine.PlaySolution(rig.kind, rig.screen);
  EXPECT_TRUE(rig.random.asked.empty());
  EXPECT_TRUE(rig.IsSolved());
  EXPECT_TRUE(rig.Consistent());
}

// A layer button clicked while the playback handles events between two replayed turns is an
// ordinary click: it is recorded, and the playback undoes it as well.
TEST(Interleave, LayerTurnBetweenReplayedTurnsIsUndoneToo) {
  struct Row {
    const PuzzleUnderTest* puzzle;
    std::vector<TurnChoice> before;
    int at_pending;
    TurnChoice click;
    std::string history_after_click;
    int played;  // replayed turns in all
  };
  const Row rows[] = {
      {&kZekor, {Layer(Axis::Z, 1)}, 1, Layer(Axis::Y, 3), "33377", 6},
      {&kZekor, {Layer(Axis::Z, 1), Layer(Axis::X, 2)}, 3, Layer(Axis::Z, 3), "999777", 9},
      {&kMaster, {Layer(Axis::X, 2)}, 2, Layer(Axis::Z, 4), "<<<6", 6},
      {&kPocket, {Whole(Axis::Y)}, 4, Layer(Axis::X, 1), "44422", 9},
      {&kWalze, {Whole(Axis::Y)}, 4, Layer(Axis::X, 1), "44422333", 12},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.puzzle->name << ", " << Describe(r.click)
                                    << " after replayed turn " << r.at_pending);
    Rig rig(*r.puzzle);
    for (const TurnChoice& t : r.before) ASSERT_TRUE(DoTurn(rig, t));
    rig.screen.Forget();
    bool clicked = false;
    rig.pump.on_pending[r.at_pending] = [&] {
      EXPECT_EQ(rig.state->ReplayLayer, 0) << "no layer preset between replayed turns";
      clicked = DoTurn(rig, r.click);
      EXPECT_EQ(rig.state->MoveHistory, r.history_after_click);
      EXPECT_TRUE(rig.Consistent()) << "right after the click";
    };
    rig.engine.PlaySolution(rig.kind, rig.screen);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(rig.screen.pictures, 41 * (r.played + 1));
    EXPECT_EQ(rig.state->MoveCount, r.played + 1) << "the click is counted as well";
    EXPECT_TRUE(rig.state->MoveHistory.empty());
    EXPECT_FALSE(rig.state->SolveRunning);
    EXPECT_EQ(rig.state->ReplayLayer, 0);
    EXPECT_TRUE(rig.IsSolved());
    EXPECT_TRUE(rig.Consistent());
  }
}

TEST(Interleave, LayerTurnDuringAReplayedTurnIsDropped) {
  Rig rig(kZekor);
  ASSERT_TRUE(rig.engine.LayerTurn(rig.kind, rig.screen, Axis::Y, 2));
  rig.screen.Forget();
  rig.pump.frames = 0;
  bool clicked = true;
  rig.pump.on_frame[45] = [&] { clicked = DoTurn(rig, Layer(Axis::Z, 1)); };
  rig.engine.PlaySolution(rig.kind, rig.screen);
  EXPECT_FALSE(clicked);
  EXPECT_EQ(rig.screen.pictures, 3 * 41);
  EXPECT_EQ(rig.state->MoveCount, 3);
  EXPECT_TRUE(rig.IsSolved());
  EXPECT_TRUE(rig.Consistent());
}

// "Lösung" while a plain turn animates starts nothing; it only leaves the panel idle.
TEST(Interleave, SolutionDuringAPlainTurnIsDropped) {
  struct Row {
    const PuzzleUnderTest* puzzle;
    std::vector<TurnChoice> before;
    TurnChoice turn;
    int at_frame;
    std::string history;
    int count;
  };
  const Row rows[] = {
      {&kZekor, {Layer(Axis::Y, 3)}, Layer(Axis::Z, 1), 10, "777333", 2},
      {&kZekor, {}, Layer(Axis::X, 1), 40, "444", 1},
      {&kMaster, {Layer(Axis::Z, 2)}, Whole(Axis::X), 1, "555666777888:::", 1},
      {&kWalze, {Layer(Axis::Y, 1)}, Layer(Axis::Y, 2), 30, "222111", 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.puzzle->name << ", " << Describe(r.turn));
    Rig rig(*r.puzzle);
    for (const TurnChoice& t : r.before) ASSERT_TRUE(DoTurn(rig, t));
    rig.screen.Forget();
    rig.pump.frames = 0;
    rig.pump.on_frame[r.at_frame] = [&] { rig.engine.PlaySolution(rig.kind, rig.screen); };
    ASSERT_TRUE(DoTurn(rig, r.turn));
    EXPECT_EQ(rig.screen.pictures, 41) << "nothing played";
    EXPECT_EQ(rig.pump.pending, 0);
    EXPECT_EQ(rig.state->MoveHistory, r.history);
    EXPECT_EQ(rig.state->MoveCount, r.count);
    EXPECT_EQ(rig.screen.playing, std::vector<bool>{false});
    EXPECT_FALSE(rig.state->SolveRunning);
    EXPECT_EQ(rig.state->ReplayLayer, 0);
    EXPECT_TRUE(rig.Consistent());

    // A "Lösung" after the turn plays everything back.
    rig.engine.PlaySolution(rig.kind, rig.screen);
    EXPECT_TRUE(rig.IsSolved());
    EXPECT_TRUE(rig.state->MoveHistory.empty());
  }
}

}  // namespace
