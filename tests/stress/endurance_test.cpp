// Numeric endurance of the turns: long runs of exact quarter turns must leave every corner on
// the lattice (the corners are never rounded back) and the recorded history must still undo
// every turn.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "cylinder/cylinder.h"
#include "play/puzzle_screen.h"
#include "play/turn_engine.h"
#include "puzzle/history.h"
#include "puzzle/random_source.h"
#include "puzzle/turns.h"
#include "support/puzzle_checks.h"

namespace {

struct Puzzle {
  const char* name;
  const PuzzleKind* kind;
  bool cylinder;
};

void PrintTo(const Puzzle& p, std::ostream* os) {
  *os << p.name;
}

const Puzzle kPuzzles[] = {
    {"Cube2", &kCube2, false},
    {"Cube3", &kCube3, false},
    {"Cube4", &kCube4, false},
    {"Cylinder", &kCylinder, true},
};

// The turn engine without a window: nothing is drawn and no events are handled.
class BlindScreen final : public PuzzleScreen {
 public:
  void Paint() override {}
  void ShowMoveCount(std::int32_t count) override { shown_count = count; }
  void ShowPlaying(bool playing) override { playing_shown = playing; }
  std::int32_t shown_count = 0;
  bool playing_shown = false;
};

class SilentPump final : public EventPump {
 public:
  void FrameShown() override {}
  void ProcessPending() override {}
};

Axis RandomAxis(std::mt19937& rng) {
  return static_cast<Axis>(std::uniform_int_distribution<int>(0, 2)(rng));
}

class Endurance : public ::testing::TestWithParam<Puzzle> {};

// 100,000 quarter turns in the buttons' directions straight through the turn primitives, each
// recorded as the engine records a click: its code three times in front of the history.
TEST_P(Endurance, HundredThousandQuarterTurnsStayOnTheLatticeAndUndo) {
  constexpr int kTurns = 100'000;
  const Puzzle& p = GetParam();
  const int n = p.kind->n;
  auto state = SolvedState(*p.kind, p.cylinder);
  std::mt19937 rng(20240601u + static_cast<unsigned>(n) + (p.cylinder ? 100u : 0u));
  std::uniform_int_distribution<int> layer_of(1, n);

  // Built oldest first and turned round at the end: prepending 300,000 times would copy the
  // whole string every time.
  std::string oldest_first;
  oldest_first.reserve(3 * kTurns);
  for (int t = 0; t < kTurns; ++t) {
    const Axis axis = RandomAxis(rng);
    const int layer = layer_of(rng);
    const int s = ButtonDirection(axis);
    TurnLayerCorners(state->ModelGrid, axis, layer, s * kQuarterTurn, n);
    SettleLayer(*state, axis, layer, n, s);
    oldest_first.append(3, MoveCodeChar(*p.kind, axis, layer));
  }
  state->MoveHistory.assign(oldest_first.rbegin(), oldest_first.rend());

  EXPECT_TRUE(SlotsAtRest(state->ModelGrid, n));
  EXPECT_TRUE(HistoryUndoesToSolved(*state, *p.kind, p.cylinder));
}

// The same through the turn engine itself (animation frames, slot moves, recording, the
// scramble and finally the playback), with a screen that draws nothing. Shorter: every turn
// still computes its 40 frames.
TEST_P(Endurance, EngineTurnsScramblesAndPlaybackKeepTheModelExact) {
  constexpr int kActions = 2'000;
  const Puzzle& p = GetParam();
  const int n = p.kind->n;
  auto state = SolvedState(*p.kind, p.cylinder);
  BlindScreen screen;
  SilentPump pump;
  SeededRandom scramble_random(7u + static_cast<unsigned>(n));
  TurnEngine engine(*state, pump, scramble_random);
  std::mt19937 rng(99u + static_cast<unsigned>(n) + (p.cylinder ? 100u : 0u));
  std::uniform_int_distribution<int> layer_of(1, n);
  std::uniform_int_distribution<int> action_of(0, 99);

  for (int a = 0; a < kActions; ++a) {
    const int roll = action_of(rng);
    if (roll < 2) {
      engine.ScrambleCube(*p.kind, screen);
    } else if (roll < 8) {
      ASSERT_TRUE(engine.WholeTurn(*p.kind, screen, roll < 5 ? Axis::Y : Axis::X));
    } else {
      ASSERT_TRUE(engine.LayerTurn(*p.kind, screen, RandomAxis(rng), layer_of(rng)));
    }
  }
  EXPECT_TRUE(SlotsAtRest(state->ModelGrid, n));
  ASSERT_TRUE(HistoryUndoesToSolved(*state, *p.kind, p.cylinder));

  engine.PlaySolution(*p.kind, screen);

  EXPECT_TRUE(state->MoveHistory.empty());
  EXPECT_GT(state->MoveCount, 0);
  EXPECT_EQ(screen.shown_count, state->MoveCount);
  EXPECT_FALSE(state->SolveRunning);
  EXPECT_FALSE(state->TurnBusy);
  EXPECT_FALSE(screen.playing_shown);
  const auto solved = SolvedState(*p.kind, p.cylinder);
  EXPECT_TRUE(SameModel(state->ModelGrid, solved->ModelGrid, n, 1e-9, p.cylinder));
}

INSTANTIATE_TEST_SUITE_P(AllPuzzles, Endurance, ::testing::ValuesIn(kPuzzles),
                         [](const ::testing::TestParamInfo<Puzzle>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
