// The dispatcher's queue, the speed-up of waiting turns, turns against the buttons, and undo
// and redo, on all four puzzles.
#include "play/dispatcher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>

#include "puzzle/apply_move.h"
#include "puzzle/build.h"
#include "rig.h"

namespace {

const PuzzleUnderTest* const kAll[] = {&kPocket, &kZekor, &kMaster, &kWalze};

// A rig with a dispatcher on it.
struct DispatchRig : Rig {
  explicit DispatchRig(const PuzzleUnderTest& p) : Rig(p), dispatcher(*state, engine) {
    dispatcher.Show(kind, screen);
  }
  Dispatcher dispatcher;
};

// A mixed sequence for an order-n puzzle: layer turns both ways, a wide turn and whole turns.
std::vector<Move> Mixed(int n) {
  return {LayerMove(Axis::X, n, -1), LayerMove(Axis::Y, n, +1), LayerMove(Axis::Z, 1, +1),
          WholeMove(Axis::Y, n, -1), LayerMove(Axis::X, 1, -1), Move{Axis::Z, n - 1, n, +1},
          WholeMove(Axis::X, n, +1), LayerMove(Axis::Y, 1, -1), WholeMove(Axis::Z, n, -1)};
}

bool SameBits(const CubieGrid& a, const CubieGrid& b) {
  return std::memcmp(&a, &b, sizeof(CubieGrid)) == 0;
}

// The model and the pictures at rest (the last picture of each turn) of the moves played one
// by one on a fresh puzzle.
struct Alone {
  CubieGrid model;
  std::vector<Picture> at_rest;
};
Alone PlayAlone(const PuzzleUnderTest& p, const std::vector<Move>& moves) {
  DispatchRig rig(p);
  Alone out;
  for (const Move& m : moves) {
    rig.dispatcher.Turn(m);
    out.at_rest.push_back(rig.screen.last);
  }
  out.model = rig.state->ModelGrid;
  return out;
}

}  // namespace

TEST(Dispatcher, BurstMidTurnPlaysInOrderWithTheSamePicturesAtRest) {
  for (const PuzzleUnderTest* p : kAll) {
    SCOPED_TRACE(p->name);
    const std::vector<Move> moves = Mixed(p->kind->n);
    DispatchRig rig(*p);
    rig.screen.keep_pictures = true;
    // Every picture followed by a frame's events is an animation frame; the others are at rest.
    std::set<int> frames;
    rig.pump.every_frame = [&] { frames.insert(rig.screen.pictures); };
    rig.pump.on_frame[3] = [&] {
      for (std::size_t m = 1; m < moves.size(); ++m) EXPECT_TRUE(rig.dispatcher.Turn(moves[m]));
      EXPECT_EQ(rig.dispatcher.Waiting(), moves.size() - 1);
    };
    rig.dispatcher.Turn(moves[0]);
    EXPECT_TRUE(rig.dispatcher.Idle());

    std::vector<Picture> at_rest;
    for (int n = 1; n <= rig.screen.pictures; ++n) {
      if (!frames.contains(n)) at_rest.push_back(rig.screen.all[n - 1]);
    }
    const Alone alone = PlayAlone(*p, moves);
    EXPECT_TRUE(SameBits(rig.state->ModelGrid, alone.model));
    ASSERT_EQ(at_rest.size(), alone.at_rest.size());
    for (std::size_t m = 0; m < at_rest.size(); ++m)
      EXPECT_TRUE(SamePicture(at_rest[m], alone.at_rest[m])) << "turn " << m + 1;
    EXPECT_TRUE(rig.Consistent());
    EXPECT_EQ(rig.state->MoveLog, moves);
  }
}

TEST(Dispatcher, WaitingTurnsTakeFewerFramesAndALoneTurnAllForty) {
  DispatchRig rig(kZekor);
  rig.dispatcher.Turn(LayerMove(Axis::X, 3, -1));
  EXPECT_EQ(rig.pump.frames, 40);

  // Twenty typed at once: over within 3 seconds of 12 ms frames, however they are paced.
  rig.pump.frames = 0;
  rig.pump.on_frame[1] = [&] {
    for (int m = 0; m < 19; ++m) rig.dispatcher.Turn(LayerMove(Axis::Y, 1 + m % 3, m % 2 ? 1 : -1));
  };
  rig.dispatcher.Turn(LayerMove(Axis::Z, 1, -1));
  EXPECT_EQ(rig.state->MoveLog.size(), 21u);
  EXPECT_LE(rig.pump.frames * 12, 3000) << rig.pump.frames << " frames";
  EXPECT_GT(rig.pump.frames, 20 * 4) << "every turn still animates";
}

TEST(Dispatcher, RefusesPastTheBoundAndPlaysWhatItTook) {
  DispatchRig rig(kPocket);
  std::size_t taken = 0, refused = 0;
  rig.pump.on_frame[1] = [&] {
    for (int m = 0; m < 250; ++m)
      (rig.dispatcher.Turn(LayerMove(Axis::X, 1, +1)) ? taken : refused)++;
  };
  rig.dispatcher.Turn(LayerMove(Axis::X, 1, +1));
  EXPECT_EQ(taken, Dispatcher::kMaxWaiting);
  EXPECT_EQ(refused, 250 - Dispatcher::kMaxWaiting);
  EXPECT_EQ(rig.state->MoveCount, static_cast<int>(taken) + 1);
  EXPECT_TRUE(rig.Consistent());
}

TEST(Dispatcher, ClearEmptiesTheQueueAndScrambleMidTurnIsIgnored) {
  DispatchRig rig(kZekor);
  rig.random.seeded.emplace(7);
  rig.pump.on_frame[2] = [&] {
    rig.dispatcher.Turn(LayerMove(Axis::Y, 3, +1));
    rig.dispatcher.Turn(LayerMove(Axis::Y, 3, +1));
    rig.dispatcher.Scramble();  // empties the queue; ignored while the turn animates
  };
  rig.dispatcher.Turn(LayerMove(Axis::Z, 1, +1));
  EXPECT_EQ(rig.state->MoveLog.size(), 1u);
  EXPECT_EQ(rig.state->MoveHistory, "777");
  EXPECT_TRUE(rig.random.asked.empty());
}

TEST(Dispatcher, TurnsAgainstTheButtonCountOnceAndRecordTheirCodeOnce) {
  struct Case {
    const PuzzleUnderTest* p;
    Move move;
    const char* history;
    int count;
  };
  const Case cases[] = {
      {&kZekor, LayerMove(Axis::X, 3, -1), "6", 1},         // R
      {&kZekor, LayerMove(Axis::Z, 1, +1), "777", 1},       // F', as "vorn"
      {&kMaster, LayerMove(Axis::Z, 2, -1), ":", 1},        // 2F
      {&kMaster, Move{Axis::X, 3, 4, -1}, "78", 1},         // Rw
      {&kPocket, WholeMove(Axis::Y, 2, -1), "12", 0},       // y'
      {&kWalze, WholeMove(Axis::X, 3, +1), "444555666", 0}  // as "senkrecht"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p->name);
    DispatchRig rig(*c.p);
    rig.dispatcher.Turn(c.move);
    EXPECT_EQ(rig.state->MoveHistory, c.history);
    EXPECT_EQ(rig.state->MoveCount, c.count);
    rig.dispatcher.Solution();
    EXPECT_TRUE(rig.IsSolved());
    EXPECT_TRUE(rig.state->MoveHistory.empty());
  }
}

TEST(Dispatcher, UndoToTheBuildAndRedoToTheEnd) {
  for (const PuzzleUnderTest* p : kAll) {
    SCOPED_TRACE(p->name);
    DispatchRig rig(*p);
    rig.random.seeded.emplace(11);
    const auto solved = SolvedState(rig.kind, p->cylinder);
    const std::vector<Move> moves = Mixed(rig.kind.n);
    rig.dispatcher.Turns({moves.begin(), moves.begin() + 4});
    rig.dispatcher.Scramble();
    rig.dispatcher.Turns({moves.begin() + 4, moves.end()});
    const auto done = std::make_unique<PuzzleState>(*rig.state);
    ASSERT_EQ(rig.state->UndoList.size(), moves.size() + 1);

    // Undo everything, and once more: nothing older than the build.
    for (std::size_t u = 0; u <= moves.size() + 1; ++u) rig.dispatcher.Undo();
    EXPECT_TRUE(SameModel(rig.state->ModelGrid, solved->ModelGrid, rig.kind.n, 1e-9, true));
    EXPECT_TRUE(rig.state->MoveHistory.empty());
    EXPECT_TRUE(rig.state->MoveLog.empty());
    EXPECT_EQ(rig.state->MoveCount, 0);

    for (std::size_t r = 0; r <= moves.size() + 1; ++r) rig.dispatcher.Redo();
    EXPECT_TRUE(SameModel(rig.state->ModelGrid, done->ModelGrid, rig.kind.n, 1e-9, true));
    EXPECT_EQ(rig.state->MoveHistory, done->MoveHistory);
    EXPECT_EQ(rig.state->MoveLog, done->MoveLog);
    EXPECT_EQ(rig.state->MoveCount, done->MoveCount);
    EXPECT_TRUE(rig.Consistent());
  }
}

TEST(Dispatcher, UndoAndRedoOfSingleStepsKeepTheBooks) {
  DispatchRig rig(kZekor);
  rig.random.seeded.emplace(3);
  rig.dispatcher.Turn(LayerMove(Axis::X, 3, -1));
  rig.dispatcher.Scramble();
  const auto scrambled = std::make_unique<PuzzleState>(*rig.state);
  rig.dispatcher.Turn(LayerMove(Axis::Y, 3, +1));
  EXPECT_EQ(rig.state->MoveCount, 1);

  rig.dispatcher.Undo();  // the turn, animated
  EXPECT_TRUE(SameModel(rig.state->ModelGrid, scrambled->ModelGrid, 3));
  EXPECT_EQ(rig.state->MoveCount, 0);
  const int frames = rig.pump.frames;
  rig.dispatcher.Undo();  // the scramble, at once
  EXPECT_EQ(rig.pump.frames, frames);
  EXPECT_EQ(rig.state->MoveHistory, "6");
  EXPECT_EQ(rig.state->MoveCount, 1);

  // A new turn empties the redo list.
  rig.dispatcher.Turn(LayerMove(Axis::Z, 1, -1));
  EXPECT_TRUE(rig.state->RedoList.empty());
  const auto now = std::make_unique<PuzzleState>(*rig.state);
  rig.dispatcher.Redo();
  EXPECT_TRUE(SameBits(rig.state->ModelGrid, now->ModelGrid));
  EXPECT_EQ(rig.state->MoveHistory, now->MoveHistory);
  EXPECT_TRUE(rig.Consistent());
}

TEST(Dispatcher, TurnsAskedDuringThePlaybackPlayBetweenAndAreUndoneToo) {
  for (const PuzzleUnderTest* p : kAll) {
    SCOPED_TRACE(p->name);
    DispatchRig rig(*p);
    const std::vector<Move> moves = Mixed(rig.kind.n);
    rig.dispatcher.Turns(moves);
    // Mid-way through the second replayed turn, two turns and an undo are asked for.
    rig.pump.frames = 0;
    rig.pump.on_frame[50] = [&] {
      rig.dispatcher.Turn(moves[0]);
      rig.dispatcher.Undo();
      rig.dispatcher.Turn(moves[5]);
    };
    rig.dispatcher.Solution();
    EXPECT_TRUE(rig.dispatcher.Idle());
    EXPECT_TRUE(rig.IsSolved());
    EXPECT_TRUE(rig.state->MoveHistory.empty());
  }
}

// A sequence asked for as one step: played and counted turn by turn like typed turns, one
// undo step undone and redone at once; typed turns around it stay steps of their own.
TEST(Dispatcher, TurnsAsOneStepAreOneUndoStepUndoneAtOnce) {
  for (const PuzzleUnderTest* p : kAll) {
    SCOPED_TRACE(p->name);
    DispatchRig rig(*p);
    const std::vector<Move> moves = Mixed(rig.kind.n);
    const Move before = LayerMove(Axis::Y, 1, +1), after = LayerMove(Axis::Z, 1, -1);
    rig.dispatcher.Turn(before);
    const auto typed = std::make_unique<PuzzleState>(*rig.state);
    const int frames_before = rig.pump.frames;
    // Whatever keeps the puzzle after each turn finds the sequence one step at every turn.
    std::vector<std::size_t> steps_at_rest;
    rig.engine.at_rest = [&] { steps_at_rest.push_back(rig.state->UndoList.size()); };
    rig.dispatcher.TurnsAsOneStep(moves);
    EXPECT_EQ(steps_at_rest, std::vector<std::size_t>(moves.size(), 2));
    rig.engine.at_rest = nullptr;
    EXPECT_GE(rig.pump.frames - frames_before, 5 * static_cast<int>(moves.size()))
        << "each turn animates, faster while the rest waits";
    const auto pasted = std::make_unique<PuzzleState>(*rig.state);
    rig.dispatcher.Turn(after);
    ASSERT_EQ(rig.state->UndoList.size(), 3u);
    EXPECT_EQ(rig.state->UndoList[1].moves, moves);
    int layer_turns = 0;
    for (const Move& m : moves) layer_turns += IsWhole(m, rig.kind.n) ? 0 : 1;
    EXPECT_EQ(rig.state->MoveCount, typed->MoveCount + layer_turns + 1);

    rig.dispatcher.Undo();
    rig.dispatcher.Undo();
    EXPECT_TRUE(SameModel(rig.state->ModelGrid, typed->ModelGrid, rig.kind.n, 1e-9, true))
        << "the step undid it all";
    EXPECT_EQ(rig.state->MoveHistory, typed->MoveHistory);
    EXPECT_EQ(rig.state->MoveLog, typed->MoveLog);
    EXPECT_EQ(rig.state->MoveCount, typed->MoveCount);
    const int frames_undone = rig.pump.frames;
    rig.dispatcher.Redo();
    EXPECT_EQ(rig.pump.frames, frames_undone) << "redone at once";
    EXPECT_TRUE(SameModel(rig.state->ModelGrid, pasted->ModelGrid, rig.kind.n, 1e-9, true));
    EXPECT_EQ(rig.state->MoveHistory, pasted->MoveHistory);
    EXPECT_EQ(rig.state->MoveCount, pasted->MoveCount);
    EXPECT_TRUE(rig.Consistent());
  }
}

// Stop in the middle of a sequence: the turn animating ends its quarter turn, nothing else
// that waited plays, and the turns played are one step; a turn asked for after the stop plays
// and is a step of its own.
TEST(Dispatcher, StopEndsTheTurnAnimatingAndLeavesWhatPlayedAsOneStep) {
  struct Case {
    int stop_in_turn;      // 1-based: the turn of the sequence animating at the stop
    bool turn_after_stop;  // a turn asked for in the same frame, after the stop
    std::size_t steps;     // undo steps left
  };
  for (const Case c : {Case{3, false, 1}, Case{1, false, 1}, Case{2, true, 2}}) {
    SCOPED_TRACE(c.stop_in_turn);
    DispatchRig rig(kZekor);
    const std::vector<Move> moves = Mixed(3);
    const Move extra = LayerMove(Axis::Y, 2, +1);
    bool stopped = false;
    rig.pump.every_frame = [&] {
      if (stopped || rig.state->MoveLog.size() != static_cast<std::size_t>(c.stop_in_turn)) return;
      stopped = true;
      rig.dispatcher.Turn(extra);  // waits, and is thrown away
      rig.dispatcher.Stop();
      if (c.turn_after_stop) rig.dispatcher.Turn(extra);
    };
    rig.dispatcher.TurnsAsOneStep(moves);
    EXPECT_TRUE(rig.dispatcher.Idle());
    std::vector<Move> played(moves.begin(), moves.begin() + c.stop_in_turn);
    if (c.turn_after_stop) played.push_back(extra);
    EXPECT_EQ(rig.state->MoveLog, played);
    ASSERT_EQ(rig.state->UndoList.size(), c.steps);
    EXPECT_EQ(rig.state->UndoList[0].moves.size(), static_cast<std::size_t>(c.stop_in_turn));
    EXPECT_TRUE(rig.Consistent());
    for (std::size_t s = 0; s < c.steps; ++s) rig.dispatcher.Undo();
    EXPECT_TRUE(rig.IsSolved());
    EXPECT_TRUE(rig.state->MoveHistory.empty());
  }
}

// A turn read off the puzzle while a whole turn animates or waits, or while the undo of one
// waits, turns the cubies it was read on: the puzzle ends as if it had turned at once.
TEST(Dispatcher, GrabbedTurnFollowsTheWholeTurnsMadeBeforeItPlays) {
  struct Case {
    const char* what;
    std::vector<Move> done;     // played before
    std::vector<Move> running;  // the first animates, the others wait
    bool undo_twice = false;    // then two undos wait
    std::vector<Move> truth;    // the same cubies turned: the grab at its reading, in order
  };
  const Move R = LayerMove(Axis::X, 3, -1), D = LayerMove(Axis::Y, 1, -1);
  const Move y = WholeMove(Axis::Y, 3, -1), x = WholeMove(Axis::X, 3, -1);
  const Case cases[] = {
      {"a whole turn animating", {}, {y}, false, {R, y}},
      {"a whole turn waiting", {}, {D, x, y}, false, {D, R, x, y}},
      {"the undo of a whole turn waiting", {D, y}, {D}, true, {D, y, R, Inverse(y)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DispatchRig rig(kZekor);
    for (const Move& m : c.done) rig.dispatcher.Turn(m);
    rig.pump.frames = 0;
    rig.pump.on_frame[3] = [&] {
      for (std::size_t m = 1; m < c.running.size(); ++m) rig.dispatcher.Turn(c.running[m]);
      if (c.undo_twice) {
        rig.dispatcher.Undo();
        rig.dispatcher.Undo();
      }
      rig.dispatcher.TurnGrabbed(R);
    };
    rig.dispatcher.Turn(c.running[0]);
    EXPECT_TRUE(rig.dispatcher.Idle());
    auto truth = SolvedState(kCube3);
    for (const Move& m : c.truth) ApplyMove(*truth, m, 3);
    EXPECT_TRUE(SameModel(rig.state->ModelGrid, truth->ModelGrid, 3));
    EXPECT_TRUE(rig.Consistent());
  }
}

// Every change of the puzzle bumps its change count; a request that changes nothing does not.
TEST(Dispatcher, EveryChangeOfThePuzzleBumpsTheChangeCount) {
  DispatchRig rig(kMaster);
  rig.random.seeded.emplace(5);
  const int n = 4;
  struct Action {
    const char* what;
    std::function<void()> act;
    bool changes;
  };
  const Action actions[] = {
      {"layer turn", [&] { rig.dispatcher.Turn(LayerMove(Axis::X, 2, +1)); }, true},
      {"whole turn", [&] { rig.dispatcher.Turn(WholeMove(Axis::Z, n, -1)); }, true},
      {"one-step sequence", [&] { rig.dispatcher.TurnsAsOneStep(Mixed(n)); }, true},
      {"scramble", [&] { rig.dispatcher.Scramble(); }, true},
      {"undo of the scramble", [&] { rig.dispatcher.Undo(); }, true},
      {"undo of the sequence", [&] { rig.dispatcher.Undo(); }, true},
      {"undo of the whole turn", [&] { rig.dispatcher.Undo(); }, true},
      {"redo", [&] { rig.dispatcher.Redo(); }, true},
      {"playback", [&] { rig.dispatcher.Solution(); }, true},
      {"undo with nothing to undo", [&] { rig.dispatcher.Undo(); }, false},
      {"playback of nothing", [&] { rig.dispatcher.Solution(); }, false},
      {"build, as a choice or reset makes it",
       [&] {
         BeginSelection(*rig.state);
         BuildCube(*rig.state, n);
       },
       true},
  };
  for (const Action& a : actions) {
    const std::uint64_t before = rig.state->ChangeCount;
    a.act();
    if (a.changes) {
      EXPECT_GT(rig.state->ChangeCount, before) << a.what;
    } else {
      EXPECT_EQ(rig.state->ChangeCount, before) << a.what;
    }
  }
}
