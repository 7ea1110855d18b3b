// Following a solution: where the way finds the puzzle after turns along it, beside it, half
// made and taken back, and where it resumes on a kept puzzle.
#include "teach/step_way.h"

#include <gtest/gtest.h>

#include "cylinder/cylinder.h"
#include "puzzle/apply_move.h"
#include "puzzle/notation.h"
#include "support/puzzle_checks.h"

namespace {

// Each way is the undoing of its scramble, turn by turn.
struct Case {
  const char* name;
  const PuzzleKind* kind;
  bool cylinder;
  const char* scramble;
};

const Case kCases[] = {
    {"Cube3", &kCube3, false, "R U2 F' M"},
    {"Cube2", &kCube2, false, "R U2 F'"},
    {"Cube4", &kCube4, false, "Rw U2 2F' x"},
    {"Cylinder", &kCylinder, true, "R U2 F' y"},
};

// The turns of `text`, each the quarter turns of one notation turn.
std::vector<std::vector<Move>> TurnsOf(const std::string& text, int n) {
  std::vector<std::vector<Move>> turns;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const ParsedMoves parsed = ParseMoves(text.substr(start, end - start), n);
    EXPECT_TRUE(parsed.ok()) << text;
    turns.push_back(parsed.moves);
    start = end + 1;
  }
  return turns;
}

// The inverse of the turns, as a way back.
std::vector<std::vector<Move>> Undoing(const std::vector<std::vector<Move>>& turns) {
  std::vector<std::vector<Move>> back;
  for (auto t = turns.rbegin(); t != turns.rend(); ++t) {
    std::vector<Move> turn;
    for (auto m = t->rbegin(); m != t->rend(); ++m) turn.push_back(Inverse(*m));
    back.push_back(turn);
  }
  return back;
}

class StepWayTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    const Case& c = GetParam();
    n_ = c.kind->n;
    state_ = SolvedState(*c.kind, c.cylinder);
    for (const auto& turn : TurnsOf(c.scramble, n_))
      for (const Move& m : turn) ApplyMove(*state_, m, n_);
    way_.emplace(state_->ModelGrid, n_, Undoing(TurnsOf(c.scramble, n_)));
  }
  void Play(const std::vector<Move>& moves) {
    for (const Move& m : moves) ApplyMove(*state_, m, n_);
  }

  int n_ = 3;
  std::unique_ptr<PuzzleState> state_;
  std::optional<StepWay> way_;
};

TEST_P(StepWayTest, FollowsEveryTurnAndHalfTurnToTheEnd) {
  const auto solved = SolvedState(*GetParam().kind, GetParam().cylinder);
  ASSERT_TRUE(way_->Follow(state_->ModelGrid));
  EXPECT_EQ(way_->Made(), 0);
  for (int t = 0; t < way_->Turns(); ++t) {
    const std::vector<Move> turn = way_->Turn(t);
    EXPECT_EQ(way_->NextMoves(), turn);
    // A half turn by hand: one quarter, and the way waits for the second.
    Play({turn.front()});
    ASSERT_TRUE(way_->Follow(state_->ModelGrid)) << "turn " << t;
    if (turn.size() == 2) {
      EXPECT_TRUE(way_->HalfMade());
      EXPECT_EQ(way_->NextMoves(), std::vector<Move>{turn.back()});
      Play({turn.back()});
      ASSERT_TRUE(way_->Follow(state_->ModelGrid));
    }
    EXPECT_FALSE(way_->HalfMade());
    EXPECT_EQ(way_->Made(), t + 1);
  }
  EXPECT_TRUE(way_->Done());
  EXPECT_TRUE(SameModel(state_->ModelGrid, solved->ModelGrid, n_, 1e-6, GetParam().cylinder));
}

TEST_P(StepWayTest, LeavesTheWayOnAnotherTurnAndComesBackWhenItIsUndone) {
  Play(way_->Turn(0));
  ASSERT_TRUE(way_->Follow(state_->ModelGrid));
  // A turn that is not the next one: off the way, where it left.
  const Move other = LayerMove(way_->Turn(1).front().axis == Axis::Y ? Axis::X : Axis::Y, 1, +1);
  Play({other});
  EXPECT_FALSE(way_->Follow(state_->ModelGrid));
  EXPECT_FALSE(way_->OnWay());
  EXPECT_EQ(way_->Made(), 1);
  EXPECT_TRUE(way_->NextMoves().empty());
  Play({Inverse(other)});
  EXPECT_TRUE(way_->Follow(state_->ModelGrid));
  EXPECT_EQ(way_->Made(), 1);
  // Taken back along the way, as undo does it.
  Play(way_->BackMoves());
  ASSERT_TRUE(way_->Follow(state_->ModelGrid));
  EXPECT_EQ(way_->Made(), 0);
}

TEST_P(StepWayTest, JumpsToEitherEndAndResumesAtEveryPlace) {
  const PuzzleKey start = way_->StartKey();
  const auto turns = way_->AllTurns();
  for (int t = 0; t <= way_->Turns(); ++t) {
    std::optional<StepWay> resumed = StepWay::Resume(state_->ModelGrid, n_, turns, start);
    ASSERT_TRUE(resumed) << "after " << t << " turns";
    EXPECT_EQ(resumed->Made(), t);
    EXPECT_TRUE(resumed->OnWay());
    if (t < way_->Turns()) Play(way_->Turn(t));
  }
  ASSERT_TRUE(way_->Follow(state_->ModelGrid));
  EXPECT_TRUE(way_->Done());
  Play(way_->MovesToStart());
  ASSERT_TRUE(way_->Follow(state_->ModelGrid));
  EXPECT_EQ(way_->Made(), 0);
  EXPECT_EQ(KeyOf(state_->ModelGrid, n_), start);
  Play(way_->MovesToEnd());
  ASSERT_TRUE(way_->Follow(state_->ModelGrid));
  EXPECT_TRUE(way_->Done());
  // A puzzle that lies nowhere on the way is not resumed.
  Play({LayerMove(Axis::X, 1, +1)});
  EXPECT_FALSE(StepWay::Resume(state_->ModelGrid, n_, turns, start));
}

INSTANTIATE_TEST_SUITE_P(Puzzles, StepWayTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StepWayPasses, ALookMetTwiceIsReadForwardWhenATurnIsMadeForward) {
  // U then U' passes the start's look again: made forward, the way goes on, not back.
  const auto state = SolvedState(kCube3);
  StepWay way(state->ModelGrid, 3,
              {{LayerMove(Axis::X, 3, +1)},
               {LayerMove(Axis::Y, 3, +1)},
               {LayerMove(Axis::Y, 3, -1)},
               {LayerMove(Axis::Z, 1, +1)}});
  for (int t = 0; t < way.Turns(); ++t) {
    for (const Move& m : way.NextMoves()) ApplyMove(*state, m, 3);
    ASSERT_TRUE(way.Follow(state->ModelGrid));
    EXPECT_EQ(way.Made(), t + 1);
  }
  EXPECT_TRUE(way.Done());
}

TEST(PuzzleKey, TellsLooksApartButNotTheRoundingOfCorners) {
  const auto a = SolvedState(kCube3);
  const auto b = SolvedState(kCube3);
  EXPECT_EQ(KeyOf(a->ModelGrid, 3), KeyOf(b->ModelGrid, 3));
  // Four quarter turns bring the look back, whatever the corners' last bits say.
  for (int q = 0; q < 4; ++q) ApplyMove(*b, LayerMove(Axis::X, 3, +1), 3);
  EXPECT_EQ(KeyOf(a->ModelGrid, 3), KeyOf(b->ModelGrid, 3));
  // The whole puzzle turned looks different from the front.
  ApplyMove(*b, WholeMove(Axis::Y, 3, +1), 3);
  EXPECT_NE(KeyOf(a->ModelGrid, 3), KeyOf(b->ModelGrid, 3));
}

}  // namespace
