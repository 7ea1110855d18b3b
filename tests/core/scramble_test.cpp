// The three-phase scramble: its draws, the codes it writes, the way it turns, and the
// solution that undoes it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "puzzle/colour.h"
#include "puzzle/history.h"
#include "rig.h"

namespace {

const PuzzleUnderTest* const kAll[] = {&kPocket, &kZekor, &kMaster, &kWalze};

int CountChoices(const PuzzleUnderTest& p, int phase) {
  return p.cylinder && phase == 0 ? 30 : 20;
}
int CountMin(const PuzzleUnderTest& p, int phase) {
  return p.cylinder && phase == 0 ? 10 : 5;
}

// The numbers of turns the three phases made, read from the draws: each phase draws its
// count and then one layer per turn.
std::vector<int> TurnsPerPhase(const TestRandom& random, const PuzzleUnderTest& p) {
  std::vector<int> turns;
  std::size_t at = 0;
  for (int phase = 0; phase < 3; ++phase) {
    if (at >= random.asked.size()) break;
    EXPECT_EQ(random.asked[at], CountChoices(p, phase)) << "phase " << phase + 1;
    ++at;
    int t = 0;
    while (at < random.asked.size() && random.asked[at] == p.kind->n) {
      ++at;
      ++t;
    }
    turns.push_back(t);
  }
  EXPECT_EQ(at, random.asked.size());
  return turns;
}

TEST(Scramble, DrawsItsCountsAndLayers) {
  for (const PuzzleUnderTest* p : kAll) {
    for (bool longest : {false, true}) {
      SCOPED_TRACE(testing::Message() << p->name << (longest ? ", longest" : ", shortest"));
      Rig rig(*p);
      std::vector<int> expected;
      for (int phase = 0; phase < 3; ++phase) {
        const int draw = longest ? CountChoices(*p, phase) - 1 : 0;
        rig.random.script.push_back(draw);
        const int t = draw + CountMin(*p, phase);
        expected.push_back(t);
        for (int turn = 0; turn < t; ++turn) rig.random.script.push_back(turn % p->kind->n);
      }
      rig.engine.ScrambleCube(rig.kind, rig.screen);
      EXPECT_TRUE(rig.random.script.empty()) << "every scripted number drawn";
      EXPECT_EQ(TurnsPerPhase(rig.random, *p), expected);
      EXPECT_TRUE(rig.Consistent());
    }
  }
}

// One scramble phase at a time turns layer 1 once; the others cancel out. The code it
// writes and the way the colours went show the phase's direction and copies.
TEST(Scramble, CodesAndDirectionPerPhase) {
  struct Row {
    const PuzzleUnderTest* puzzle;
    int direction[3];  // sign of the quarter turn of phases y, x, z
    int copies[3];
  };
  const Row rows[] = {
      {&kZekor, {+1, +1, +1}, {1, 1, 3}},
      {&kWalze, {+1, +1, +1}, {1, 1, 3}},
      {&kPocket, {-1, -1, +1}, {3, 3, 3}},
      {&kMaster, {-1, -1, +1}, {3, 3, 3}},
  };
  const Axis axes[3] = {Axis::Y, Axis::X, Axis::Z};
  for (const Row& r : rows) {
    const PuzzleUnderTest& p = *r.puzzle;
    const int n = p.kind->n;
    for (int active = 0; active < 3; ++active) {
      SCOPED_TRACE(testing::Message() << p.name << ", phase " << active + 1);
      Rig rig(p);
      for (int phase = 0; phase < 3; ++phase) {
        // The active phase turns layer 1 once and layer 2 a multiple of four times; the
        // others turn layer 2 a multiple of four times.
        int t = CountMin(p, phase);
        while (t % 4 != (phase == active ? 1 : 0)) ++t;
        rig.random.script.push_back(t - CountMin(p, phase));
        for (int turn = 0; turn < t; ++turn)
          rig.random.script.push_back(phase == active && turn == 0 ? 0 : 1);
      }
      rig.engine.ScrambleCube(rig.kind, rig.screen);
      ASSERT_TRUE(rig.random.script.empty());

      const char code = MoveCodeChar(*p.kind, axes[active], 1);
      EXPECT_EQ(rig.state->MoveHistory, std::string(r.copies[active], code));
      EXPECT_TRUE(rig.Consistent());

      // Where the colours of layer 1 went: a quarter turn by +pi/2 takes the front to the
      // right (y) or the top (x) and the right to the top (z); -pi/2 the other way.
      const bool plus = r.direction[active] > 0;
      const CubieGrid& g = rig.state->ModelGrid;
      for (int m = 1; m <= n; ++m) {
        SCOPED_TRACE(testing::Message() << "slot " << m << " along the layer");
        switch (axes[active]) {
          case Axis::Y:
            EXPECT_EQ(plus ? StickerFacing(g, n, 1, n, m, Facing::Right)
                           : StickerFacing(g, n, 1, 1, m, Facing::Left),
                      colours::kYellow);
            break;
          case Axis::X:
            EXPECT_EQ(plus ? StickerFacing(g, n, n, 1, m, Facing::Top)
                           : StickerFacing(g, n, 1, 1, m, Facing::Bottom),
                      colours::kYellow);
            break;
          case Axis::Z:
            EXPECT_EQ(plus ? StickerFacing(g, n, n, m, 1, Facing::Top)
                           : StickerFacing(g, n, 1, m, 1, Facing::Bottom),
                      colours::kBlue);
            break;
        }
      }
    }
  }
}

TEST(Scramble, HistoryLayoutCounterAndPictures) {
  struct Row {
    const PuzzleUnderTest* puzzle;
    std::vector<int> script;
    std::string history;  // after a "vorn" and the scramble
    std::string last_phase;
  };
  const Row rows[] = {
      // y: layers 1,1,1,1,2; x: 1,3,3,3,3,3; z: 1,2,3,3,3.
      {&kZekor,
       {0, 0, 0, 0, 0, 1, 1, 0, 2, 2, 2, 2, 2, 0, 0, 1, 2, 2, 2},
       "9888777"
       "64"
       "2"
       "777",
       "9888777"},
      // y: layer 4 five times; x: 1,2,3,4,4; z: 2,3,4,1,1.
      {&kMaster,
       {0, 3, 3, 3, 3, 3, 0, 0, 1, 2, 3, 3, 0, 1, 2, 3, 0, 0},
       "<<<;;;:::99"
       "88777666555"
       "444"
       "999",
       "<<<;;;:::99"},
      // Phase 1 of the cylinder: ten turns, layers 1 eight times, then 2 and 3.
      {&kWalze,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 1, 0, 2, 2, 2, 2, 2},
       "999"
       "5"
       "32"
       "777",
       "999"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.puzzle->name);
    Rig rig(*r.puzzle);
    ASSERT_TRUE(rig.engine.LayerTurn(rig.kind, rig.screen, Axis::Z, 1));
    rig.screen.Forget();
    const int frames = rig.pump.frames;
    rig.state->SortMode = 2;
    rig.random.script.assign(r.script.begin(), r.script.end());
    rig.engine.ScrambleCube(rig.kind, rig.screen);
    EXPECT_TRUE(rig.random.script.empty());
    EXPECT_EQ(rig.state->MoveHistory, r.history);
    EXPECT_EQ(rig.state->ScrambleLog, r.last_phase);
    EXPECT_EQ(rig.state->MoveCount, 0);
    EXPECT_EQ(rig.screen.counts, std::vector<std::int32_t>{0});
    EXPECT_EQ(rig.screen.pictures, 3) << "one picture per phase";
    EXPECT_EQ(rig.pump.frames, frames) << "no events pumped";
    EXPECT_EQ(rig.pump.pending, 0) << "no events pumped";
    EXPECT_EQ(rig.state->SortMode, 2) << "left as it was";
    EXPECT_EQ(rig.state->ReplayLayer, 0);
    EXPECT_FALSE(rig.state->TurnBusy);
    EXPECT_TRUE(rig.Consistent());
    // The last picture shows the model as it now is.
    auto rest = std::make_unique<PuzzleState>(*rig.state);
    rest->ViewGrid = rest->ModelGrid;
    PrepareView(rest->ViewGrid, rig.kind.n);
    EXPECT_TRUE(SamePicture(rig.screen.last, PaintOf(*rest, *r.puzzle->style, 2, r.puzzle->width)));
    // The next turn counts from 1 again.
    ASSERT_TRUE(rig.engine.LayerTurn(rig.kind, rig.screen, Axis::Y, 1));
    EXPECT_EQ(rig.screen.counts.back(), 1);
  }
}

// Random scrambles: each phase's codes appear at most three times, highest first, the z row
// in front; the turn counts stay in their ranges; the history undoes the model.
TEST(Scramble, SeededScramblesStayInTheirBounds) {
  for (const PuzzleUnderTest* p : kAll) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(testing::Message() << p->name << ", seed " << seed);
      Rig rig(*p);
      rig.random.seeded.emplace(seed);
      rig.engine.ScrambleCube(rig.kind, rig.screen);
      const std::string& h = rig.state->MoveHistory;
      EXPECT_LE(h.size(), static_cast<std::size_t>(9 * p->kind->n));
      EXPECT_TRUE(std::is_sorted(h.rbegin(), h.rend())) << h;
      for (char c : h) {
        EXPECT_LE(std::count(h.begin(), h.end(), c), 3) << h;
        const int code = c - '0';
        EXPECT_GE(code, 1);
        EXPECT_LE(code, 3 * p->kind->codes_per_row);
        EXPECT_LE(DecodeMove(*p->kind, c).layer, p->kind->n) << h;
      }
      const std::vector<int> turns = TurnsPerPhase(rig.random, *p);
      ASSERT_EQ(turns.size(), 3u);
      for (int phase = 0; phase < 3; ++phase) {
        EXPECT_GE(turns[phase], CountMin(*p, phase));
        EXPECT_LT(turns[phase], CountMin(*p, phase) + CountChoices(*p, phase));
      }
      EXPECT_EQ(rig.state->MoveCount, 0);
      EXPECT_TRUE(rig.Consistent());
    }
  }
}

// Plays the solution and checks that it ends solved, with one counted, animated turn per
// code left after the reduction.
void SolveAndCheck(Rig& rig) {
  std::string reduced = rig.state->MoveHistory;
  RemoveFullTurns(reduced);
  rig.screen.Forget();
  rig.engine.PlaySolution(rig.kind, rig.screen);
  EXPECT_TRUE(rig.IsSolved());
  EXPECT_TRUE(rig.state->MoveHistory.empty());
  EXPECT_EQ(rig.state->MoveCount, static_cast<int>(reduced.size()));
  EXPECT_EQ(rig.screen.pictures, 41 * static_cast<int>(reduced.size()));
  std::vector<std::int32_t> counts;
  for (int c = 1; c <= static_cast<int>(reduced.size()); ++c) counts.push_back(c);
  EXPECT_EQ(rig.screen.counts, counts);
  EXPECT_EQ(rig.screen.playing, (std::vector<bool>{true, false}));
  EXPECT_FALSE(rig.state->SolveRunning);
  EXPECT_EQ(rig.state->ReplayLayer, 0);
  EXPECT_TRUE(rig.Consistent());
}

TEST(Scramble, SolutionBringsBackTheSolvedPuzzle) {
  for (const PuzzleUnderTest* p : kAll) {
    for (std::uint64_t seed : {7u, 8u}) {
      SCOPED_TRACE(testing::Message() << p->name << ", seed " << seed);
      Rig rig(*p);
      rig.random.seeded.emplace(seed);
      rig.engine.ScrambleCube(rig.kind, rig.screen);
      ASSERT_FALSE(rig.IsSolved());
      SolveAndCheck(rig);
    }
  }
}

TEST(Scramble, TwoScramblesThenSolution) {
  for (const PuzzleUnderTest* p : kAll) {
    SCOPED_TRACE(p->name);
    Rig rig(*p);
    rig.random.seeded.emplace(21);
    rig.engine.ScrambleCube(rig.kind, rig.screen);
    const std::string first = rig.state->MoveHistory;
    rig.engine.ScrambleCube(rig.kind, rig.screen);
    const std::string& both = rig.state->MoveHistory;
    ASSERT_GE(both.size(), first.size());
    EXPECT_EQ(both.substr(both.size() - first.size()), first) << "the first scramble's codes last";
    EXPECT_TRUE(rig.Consistent());
    SolveAndCheck(rig);
  }
}

TEST(Scramble, TurnThenScrambleThenSolution) {
  for (const PuzzleUnderTest* p : kAll) {
    SCOPED_TRACE(p->name);
    Rig rig(*p);
    rig.random.seeded.emplace(5);
    ASSERT_TRUE(rig.engine.LayerTurn(rig.kind, rig.screen, Axis::Z, 1));  // "vorn"
    rig.engine.ScrambleCube(rig.kind, rig.screen);
    const std::string& h = rig.state->MoveHistory;
    ASSERT_GE(h.size(), 3u);
    EXPECT_EQ(h.substr(h.size() - 3), std::string(3, MoveCodeChar(rig.kind, Axis::Z, 1)));
    EXPECT_TRUE(rig.Consistent());
    SolveAndCheck(rig);
  }
}

}  // namespace
