// zekor --solve --optimal: the proven shortest answer a line, under --solve's batch and status
// rules, for the 3x3x3 and the cylinder (standing up as built); refused for the other puzzles
// and beside --method=layers.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/puzzle_input.h"
#include "cli/search_progress.h"
#include "cli/solve_command.h"
#include "puzzle/notation.h"
#include "solve/pieces/model_pieces.h"
#include "support/prebuilt_tables.h"

namespace {

// Checks the shortest-answer solver for length as well as for correctness, then its batch output,
// the option combinations it refuses and its progress text. The solving tests run RunSolve on the
// solver from SolverWithPrebuiltTables, count the face turns in the answer and replay scramble and
// answer to see the puzzle solved. The last two tests call the parser and the text function
// directly and search nothing.
const SolveOptions kOptimal{.method = SolveMethod::Optimal};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Whole turns are free, so "x F2 D' R" counts 3 and an empty answer 0. Reading with >> never
// yields an empty word, which keeps word[0] valid.
int FaceTurnsIn(const std::string& answer) {
  int count = 0;
  std::istringstream words(answer);
  for (std::string word; words >> word;)
    count += word[0] != 'x' && word[0] != 'y' && word[0] != 'z';
  return count;
}

TEST(OptimalMethodLine, EachLineGetsTheShortestAnswerTheCylinderStandingUp) {
  const struct {
    SolvePuzzle puzzle;
    const char* scramble;
    // Exact, so a longer answer fails and so does a wrong figure here. In "U D U' R2 L" the two U
    // turns cancel across D, which turns the opposite face, and D R2 L leaves 3.
    int shortest;
  } kCases[] = {
      {SolvePuzzle::Cube3, "R U F' D2 L", 5},
      {SolvePuzzle::Cube3, "R R' U U' F2 F2", 0},
      {SolvePuzzle::Cube3, "U D U' R2 L", 3},
      {SolvePuzzle::Cylinder, "x F2 D' R", 3},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.scramble);
    std::istringstream none;
    std::ostringstream out, err;
    ASSERT_EQ(RunSolve(SolverWithPrebuiltTables(), c.puzzle, kOptimal, c.scramble, none, out, err),
              0)
        << err.str();
    const std::vector<std::string> lines = Lines(out.str());
    // Holds for the solved case too: its empty answer is still one line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(FaceTurnsIn(lines[0]), c.shortest) << lines[0];
    const ParsedMoves played = ParseMoves(std::string(c.scramble) + " " + lines[0], 3);
    ASSERT_TRUE(played.ok()) << lines[0];
    const PieceReading reading = ReadCube3(ModelAfter(c.puzzle, played.moves)->ModelGrid);
    EXPECT_EQ(reading.state, CubeState{}) << lines[0];
    if (c.puzzle == SolvePuzzle::Cylinder) {
      EXPECT_EQ(reading.colours.of, BuiltColours().of) << lines[0];
    }
  }
}

TEST(OptimalMethodLine, BatchesKeepTheirRules) {
  std::istringstream in("R2 U'\n\nQ\n");
  std::ostringstream out, err;
  EXPECT_EQ(RunSolve(SolverWithPrebuiltTables(), SolvePuzzle::Cube3, kOptimal, std::nullopt, in,
                     out, err),
            kBadInputExitStatus);
  // The inverse in reverse order: U' is undone by U, then R2 by itself.
  EXPECT_EQ(out.str(), "U R2\n\n!\n");
  EXPECT_EQ(err.str(), "zekor: line 3: cannot read 'Q' at position 1\n");
}

TEST(OptimalMethodLine, IsRefusedForOtherPuzzlesAndBesideLayers) {
  const struct {
    QStringList arguments;
    // Compared as the start of the text, so more may follow it.
    const char* message;  // empty: accepted
  } kCases[] = {
      {{"zekor", "--solve=3x3x3", "--optimal", "R"}, ""},
      {{"zekor", "--solve=cylinder", "--optimal", "--facelets"}, ""},
      {{"zekor", "--solve=2x2x2", "--optimal", "R"}, "--optimal solves the 3x3x3 and the cylinder"},
      {{"zekor", "--solve=4x4x4", "--optimal"}, "--optimal solves the 3x3x3 and the cylinder"},
      {{"zekor", "--solve=3x3x3", "--optimal", "--method=layers"},
       "Use either --optimal or --method=layers."},
      {{"zekor", "--optimal", "R"}, "--optimal goes with --solve."},
  };
  for (const auto& c : kCases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    if (*c.message == '\0') {
      EXPECT_EQ(line.action, CommandLine::Action::Solve) << line.text.toStdString();
      EXPECT_EQ(line.solve.method, SolveMethod::Optimal);
    } else {
      EXPECT_EQ(line.action, CommandLine::Action::Error);
      EXPECT_TRUE(line.text.startsWith(c.message)) << line.text.toStdString();
    }
  }
}

// One object is changed step by step, so fields not set again keep their values. The share prints
// as a whole percentage, 0.384 as 38%.
TEST(OptimalMethodLine, ProgressReadsAsTheDepthsSearched) {
  OptimalProgress p;
  p.searched = 17;
  p.depth = 18;
  p.share = 0.384;
  p.best = 19;
  EXPECT_EQ(SearchProgressText(p), "depth 17 searched, depth 18 at 38%, best known 19");
  // At -1, searched and best drop their parts of the text, leaving the current depth and its
  // share.
  p.searched = -1;
  p.depth = 0;
  p.share = 0;
  p.best = -1;
  EXPECT_EQ(SearchProgressText(p), "depth 0 at 0%");
  // With table_share at 0.5 the text is empty, although the depth fields are unchanged.
  p.table_share = 0.5;
  EXPECT_EQ(SearchProgressText(p), "");
}

}  // namespace
