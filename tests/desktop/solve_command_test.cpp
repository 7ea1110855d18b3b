// zekor --solve and --scramble as functions over streams: the answers solve, lines stay aligned
// with their input whatever it holds, and the exit statuses say what went wrong.

#include "app/solve_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cylinder/cylinder.h"
#include "puzzle/apply_move.h"
#include "puzzle/notation.h"
#include "support/puzzle_checks.h"

namespace {

// One solver for the whole binary, so that each table is built once.
Solver& SharedSolver() {
  static Solver solver;
  return solver;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Named {
  SolvePuzzle puzzle;
  int n;
  bool cylinder;
};
const Named kPuzzles[] = {{SolvePuzzle::Cube2, 2, false},
                          {SolvePuzzle::Cube3, 3, false},
                          {SolvePuzzle::Cylinder, 3, true}};

// The scramble and then the answer, played on the solved puzzle, solve it.
::testing::AssertionResult Solves(const Named& p, const std::string& scramble,
                                  const std::string& answer) {
  const ParsedMoves first = ParseMoves(scramble, p.n);
  const ParsedMoves second = ParseMoves(answer, p.n);
  if (!first.ok() || !second.ok()) return ::testing::AssertionFailure() << "unreadable";
  const PuzzleKind& kind = p.cylinder ? kCylinder : p.n == 2 ? kCube2 : p.n == 4 ? kCube4 : kCube3;
  auto state = SolvedState(kind, p.cylinder);
  const auto solved = SolvedState(kind, p.cylinder);
  for (const Move& m : first.moves) ApplyMove(*state, m, p.n);
  for (const Move& m : second.moves) ApplyMove(*state, m, p.n);
  // The cubes may end turned as a whole; the cylinder stands as it was built.
  if (p.cylinder) return LooksSolvedCylinder(state->ModelGrid, solved->ModelGrid);
  return EverySideOneColour(state->ModelGrid, p.n);
}

TEST(SolveCommand, ScramblesComeBackSolved) {
  SeededRandom random(20261217);
  for (const Named& p : kPuzzles) {
    std::ostringstream scrambles, err;
    ASSERT_EQ(RunScramble(SharedSolver(), p.puzzle, 3, random, scrambles, err), 0) << err.str();
    const std::vector<std::string> lines = Lines(scrambles.str());
    ASSERT_EQ(lines.size(), 3u);
    std::istringstream in(scrambles.str());
    std::ostringstream answers;
    ASSERT_EQ(RunSolve(SharedSolver(), p.puzzle, std::nullopt, in, answers, err), 0) << err.str();
    const std::vector<std::string> solved = Lines(answers.str());
    ASSERT_EQ(solved.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE(lines[i] + " / " + solved[i]);
      EXPECT_FALSE(lines[i].empty());
      EXPECT_TRUE(Solves(p, lines[i], solved[i]));
    }
  }
}

TEST(SolveCommand, BadLinesGetEmptyAnswersAndAMessage) {
  // Empty, bad, binary, overlong, and a last line without its end.
  const std::string kInput = std::string("R U\n\nR Q U\n") + std::string("\x01\xff\x00R\n", 5) +
                             std::string(20000, 'R') + "\n" + "F2 (R U)2\nF";
  std::istringstream in(kInput);
  std::ostringstream out, err;
  EXPECT_EQ(RunSolve(SharedSolver(), SolvePuzzle::Cube3, std::nullopt, in, out, err), 2);
  const std::vector<std::string> lines = Lines(out.str());
  ASSERT_EQ(lines.size(), 7u) << out.str();
  const Named p = kPuzzles[1];
  EXPECT_TRUE(Solves(p, "R U", lines[0]));
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "");
  EXPECT_TRUE(Solves(p, "F2 (R U)2", lines[5]));
  EXPECT_TRUE(Solves(p, "F", lines[6]));
  const std::string messages = err.str();
  EXPECT_NE(messages.find("line 3: cannot read 'Q' at position 3"), std::string::npos) << messages;
  EXPECT_NE(messages.find("line 4: "), std::string::npos) << messages;
  EXPECT_NE(messages.find("line 5: "), std::string::npos) << messages;
  EXPECT_EQ(messages.find("line 2"), std::string::npos) << messages;
}

TEST(SolveCommand, OneStateFromTheCommandLine) {
  std::istringstream none;
  std::ostringstream out, err;
  EXPECT_EQ(RunSolve(SharedSolver(), SolvePuzzle::Cube3, "R U R' U'", none, out, err), 0);
  ASSERT_EQ(Lines(out.str()).size(), 1u);
  EXPECT_TRUE(Solves(kPuzzles[1], "R U R' U'", Lines(out.str())[0]));
  // A solved puzzle gets an empty answer; a bad one no answer and status 2.
  std::ostringstream solved_out, bad_out, bad_err;
  EXPECT_EQ(RunSolve(SharedSolver(), SolvePuzzle::Cube2, "", none, solved_out, err), 0);
  EXPECT_EQ(solved_out.str(), "\n");
  EXPECT_EQ(RunSolve(SharedSolver(), SolvePuzzle::Cube2, "M", none, bad_out, bad_err), 2);
  EXPECT_EQ(bad_out.str(), "");
  EXPECT_NE(bad_err.str().find("cannot read 'M'"), std::string::npos) << bad_err.str();
}

// The 4x4x4 answers as the other puzzles do: a scramble it made, read back, is answered with
// turns that leave every face one colour.
TEST(SolveCommand, FourByFourScramblesAndAnswers) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "tables too slow to build under a sanitizer";
#endif
  SeededRandom random(4);
  std::ostringstream scrambled, err;
  ASSERT_EQ(RunScramble(SharedSolver(), SolvePuzzle::Cube4, 1, random, scrambled, err), 0);
  std::istringstream in(scrambled.str() + "\n");
  std::ostringstream out;
  ASSERT_EQ(RunSolve(SharedSolver(), SolvePuzzle::Cube4, std::nullopt, in, out, err), 0)
      << err.str();
  const std::string answer = out.str().substr(0, out.str().find('\n'));
  EXPECT_EQ(out.str(), answer + "\n\n");  // the empty line answered empty
  EXPECT_TRUE(Solves({SolvePuzzle::Cube4, 4, false}, scrambled.str(), answer));
}

}  // namespace
