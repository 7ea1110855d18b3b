// The dispatcher's queue, the speed-up of waiting turns, turns against the buttons, and undo
// and redo, on all four puzzles.
#include "play/dispatcher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "puzzle/apply_move.h"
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
