// The solver through the real model: random states from fixed seeds, scrambled with the
// model's own turns, read, solved and turned back to the picture as built.

#include "puzzle/notation.h"
#include "puzzle/random_source.h"
#include "solve/pocket/pocket_tables.h"
#include "solve/tables/table_file.h"
#include "solve_fixture.h"

namespace {

struct Bound {
  SolvePuzzle puzzle;
  const char* name;
  int most;  // face turns
};

class RoundTrip : public ::testing::TestWithParam<Bound> {};

TEST_P(RoundTrip, RandomStatesSolveWithinTheirBound) {
  const Bound& bound = GetParam();
  const int n = OrderOf(bound.puzzle);
  const bool cylinder = bound.puzzle == SolvePuzzle::Cylinder;
  const auto built = Built(bound.puzzle);
  for (int seed = 1; seed <= kRandomStates; ++seed) {
    SCOPED_TRACE(seed);
    SeededRandom random(static_cast<std::uint64_t>(seed) * 7919);
    const SolveResult scramble = SharedSolver().RandomScramble(bound.puzzle, random);
    ASSERT_EQ(scramble.status, SolveResult::Status::Solved);
    // A scramble has face turns only, and leaves the puzzle standing as it was.
    EXPECT_EQ(scramble.FaceTurns(), static_cast<int>(scramble.turns.size()));
    auto state = Built(bound.puzzle);
    Play(*state, scramble.Moves(), n);

    const SolveResult answer = SharedSolver().Solve(state->ModelGrid, bound.puzzle);
    ASSERT_EQ(answer.status, SolveResult::Status::Solved);
    EXPECT_LE(answer.FaceTurns(), bound.most);
    if (bound.puzzle == SolvePuzzle::Cube2) {
      // Both are optimal: the scramble is the inverse of a walk down the table.
      EXPECT_EQ(answer.FaceTurns(), scramble.FaceTurns());
      EXPECT_GE(answer.FaceTurns(), 4);
    }
    Play(*state, answer.Moves(), n);
    EXPECT_TRUE(SolvedPicture(state->ModelGrid, built->ModelGrid, n, cylinder));
  }
}

INSTANTIATE_TEST_SUITE_P(Puzzles, RoundTrip,
                         ::testing::Values(Bound{SolvePuzzle::Cube2, "Cube2", 11},
                                           Bound{SolvePuzzle::Cube3, "Cube3", 20},
                                           Bound{SolvePuzzle::Cylinder, "Cylinder", 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// The distances of the solver's own 2x2x2 table, read back from its file: the counts of
// states at each distance in face turns are the published ones.
TEST(PocketTables, StatesAtEachDistanceAreThePublishedCounts) {
  const auto built = Built(SolvePuzzle::Cube2);
  ASSERT_EQ(SharedSolver().Solve(built->ModelGrid, SolvePuzzle::Cube2).status,
            SolveResult::Status::Solved);
  std::vector<std::uint8_t> distances(PocketTables::kStates);
  ASSERT_TRUE(ReadTableFile(SharedCacheFolder() / PocketTables::kFileName,
                            PocketTables().FileLayout(), {distances}));
  const std::vector<long> kPublished = {1,     9,      54,     321,     1847,   9992,
                                        50136, 227536, 870072, 1887748, 623800, 2644};
  std::vector<long> counts(kPublished.size() + 1, 0);
  for (std::uint8_t d : distances) ++counts[std::min<std::size_t>(d, kPublished.size())];
  EXPECT_EQ(std::vector<long>(counts.begin(), counts.end() - 1), kPublished);
  EXPECT_EQ(counts.back(), 0);
}

// The cylinder turned as a whole before and while it was scrambled: the answer ends with the
// fewest whole turns that stand it up as built.
TEST(CylinderAnswer, EndsStandingAsBuilt) {
  const char* kPlays[] = {"R U F'", "x R U F'", "y' R U2 x2 B", "z L D' x' y F", "x y z R"};
  const auto built = Built(SolvePuzzle::Cylinder);
  for (const char* play : kPlays) {
    SCOPED_TRACE(play);
    auto state = Built(SolvePuzzle::Cylinder);
    Play(*state, ParseMoves(play, 3).moves, 3);
    const SolveResult answer = SharedSolver().Solve(state->ModelGrid, SolvePuzzle::Cylinder);
    ASSERT_EQ(answer.status, SolveResult::Status::Solved);
    EXPECT_LE(static_cast<int>(answer.turns.size()) - answer.FaceTurns(), 2);
    Play(*state, answer.Moves(), 3);
    EXPECT_TRUE(SolvedPicture(state->ModelGrid, built->ModelGrid, 3, true));
  }
}

TEST(SolverAnswer, SolvedPuzzlesNeedNoTurns) {
  for (SolvePuzzle puzzle : {SolvePuzzle::Cube2, SolvePuzzle::Cube3, SolvePuzzle::Cylinder}) {
    const SolveResult answer = SharedSolver().Solve(Built(puzzle)->ModelGrid, puzzle);
    EXPECT_EQ(answer.status, SolveResult::Status::Solved);
    EXPECT_TRUE(answer.turns.empty());
  }
}

TEST(SolverAnswer, TurnedAsAWholeTheCubeIsSolvedAndTheCylinderStoodUp) {
  auto cube = Built(SolvePuzzle::Cube3);
  auto cylinder = Built(SolvePuzzle::Cylinder);
  Play(*cube, ParseMoves("x y'", 3).moves, 3);
  Play(*cylinder, ParseMoves("x y'", 3).moves, 3);
  EXPECT_TRUE(SharedSolver().Solve(cube->ModelGrid, SolvePuzzle::Cube3).turns.empty());
  const SolveResult standing = SharedSolver().Solve(cylinder->ModelGrid, SolvePuzzle::Cylinder);
  EXPECT_EQ(standing.FaceTurns(), 0);
  EXPECT_EQ(standing.turns.size(), 2u);
}

TEST(SolverAnswer, CancelledBeforeAnAnswer) {
  const std::atomic<bool> cancel{true};
  for (SolvePuzzle puzzle : {SolvePuzzle::Cube2, SolvePuzzle::Cube3, SolvePuzzle::Cylinder}) {
    auto state = Built(puzzle);
    Play(*state, ParseMoves("R U F", OrderOf(puzzle)).moves, OrderOf(puzzle));
    EXPECT_EQ(SharedSolver().Solve(state->ModelGrid, puzzle, &cancel).status,
              SolveResult::Status::Cancelled);
    SeededRandom random(3);
    EXPECT_EQ(SharedSolver().RandomScramble(puzzle, random, &cancel).status,
              SolveResult::Status::Cancelled);
  }
}

}  // namespace
