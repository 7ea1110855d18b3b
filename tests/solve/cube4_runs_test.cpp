// The 4x4x4's answer lengths in outer block turns, and the rewrite of runs of turns about one
// axis: never longer in that metric, and the puzzle ends as the turns leave it (up to a turn of
// the whole puzzle where the rewrite may leave one).

#include "solve/reduction/cube4_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "puzzle/random_source.h"
#include "solve/pieces/cube4_geometry.h"

namespace {

// Turns from their names in the program's notation ("R", "Rw2", "2L'").
std::vector<Cube4Turn> TurnsNamed(const std::string& play) {
  std::vector<Cube4Turn> turns;
  std::istringstream words(play);
  for (std::string word; words >> word;) {
    const std::size_t before = turns.size();
    for (int t = 0; t < kCube4Turns; ++t)
      if (TurnText(Cube4Turn::FromIndex(t)) == word) turns.push_back(Cube4Turn::FromIndex(t));
    EXPECT_EQ(turns.size(), before + 1) << "no single turn named " << word;
  }
  return turns;
}

Facelets Played(Facelets f, const std::vector<Cube4Turn>& turns) {
  for (const Cube4Turn& turn : turns) f = Turned(f, turn.Index());
  return f;
}

// The puzzle in each of its 24 orientations: turned whole about x and y.
std::vector<Facelets> Orientations(const Facelets& f) {
  const std::vector<Cube4Turn> x = TurnsNamed("Rw Lw'"), y = TurnsNamed("Uw Dw'");
  std::vector<Facelets> seen{f};
  for (std::size_t head = 0; head < seen.size(); ++head)
    for (const auto* whole : {&x, &y}) {
      const Facelets next = Played(seen[head], *whole);
      if (std::find(seen.begin(), seen.end(), next) == seen.end()) seen.push_back(next);
    }
  return seen;
}

TEST(Cube4Runs, OuterBlockTurnsCountAnInnerLayerAloneTwice) {
  const struct {
    const char* play;
    int block, outer_block;
  } kCases[] = {
      {"", 0, 0},
      {"R", 1, 1},
      {"Rw2 L'", 2, 2},
      {"2R", 1, 2},
      {"2U2 Fw' B", 3, 4},
      {"2R 2L' 2F2", 3, 6},
      {"R Uw 2F' L2 Dw' 2B U' F 2L2 B' Rw2 2D", 12, 16},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.play);
    const std::vector<Cube4Turn> turns = TurnsNamed(c.play);
    EXPECT_EQ(static_cast<int>(turns.size()), c.block);
    EXPECT_EQ(OuterBlockTurns(turns), c.outer_block);
  }
}

// Runs that are shorter in outer block turns when the puzzle may end turned whole: slices of
// the middle layers are the turns about the axis of the outer layers the other way.
TEST(Cube4Runs, ARunMayLeaveThePuzzleTurnedWholeWhenThatIsShorter) {
  const struct {
    const char* play;
    int exact, turning_whole;
  } kCases[] = {
      {"2R 2L'", 4, 2},          {"R 2R 2L L", 2, 1},   {"2U", 2, 2},
      {"Uw Dw'", 2, 0},          {"2F2 2B2", 4, 2},     {"2R 2L' U 2R' 2L", 9, 5},
      {"Rw Lw' F Rw' Lw", 5, 1}, {"U D' 2U 2D'", 2, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.play);
    const std::vector<Cube4Turn> turns = TurnsNamed(c.play);
    const std::vector<Cube4Turn> exact = ShortenRuns(turns);
    const std::vector<Cube4Turn> whole = ShortenRunsTurningWhole(turns);
    EXPECT_EQ(OuterBlockTurns(exact), c.exact);
    EXPECT_EQ(OuterBlockTurns(whole), c.turning_whole);
    const Facelets start = Played(SolvedFacelets(), TurnsNamed("R Uw 2F' L2 Dw' 2B U' F"));
    EXPECT_EQ(Played(start, exact), Played(start, turns));
    const std::vector<Facelets> ends = Orientations(Played(start, turns));
    EXPECT_NE(std::find(ends.begin(), ends.end(), Played(start, whole)), ends.end());
  }
}

// Random sequences, with long runs about one axis among them: both rewrites are never longer in
// outer block turns (the whole-turning one never longer than the exact one), the exact one
// leaves the puzzle as the turns do, the other the same puzzle turned whole.
TEST(Cube4Runs, RewrittenRandomTurnsAreNoLongerAndEndTheSame) {
  SeededRandom random(4404);
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(trial);
    std::vector<Cube4Turn> turns;
    const int length = random.Next(30);
    for (int i = 0; i < length; ++i) {
      Cube4Turn turn = Cube4Turn::FromIndex(random.Next(kCube4Turns));
      // Half the time about the axis of the turn before, so that runs are long.
      if (!turns.empty() && random.Next(2) == 0)
        turn.face = static_cast<Face>(turns.back().Axis() + 3 * random.Next(2));
      turns.push_back(turn);
    }
    const std::vector<Cube4Turn> exact = ShortenRuns(turns);
    const std::vector<Cube4Turn> whole = ShortenRunsTurningWhole(turns);
    EXPECT_LE(OuterBlockTurns(exact), OuterBlockTurns(turns));
    EXPECT_LE(OuterBlockTurns(whole), OuterBlockTurns(exact));
    const Facelets start = Played(SolvedFacelets(), TurnsNamed("R Uw 2F' L2 Dw' 2B U' F"));
    const Facelets end = Played(start, turns);
    EXPECT_EQ(Played(start, exact), end);
    const std::vector<Facelets> ends = Orientations(end);
    EXPECT_NE(std::find(ends.begin(), ends.end(), Played(start, whole)), ends.end());
  }
}

}  // namespace
