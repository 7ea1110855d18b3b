// zekor --solve --method=layers: one line a stage, "Name: turns", whose turns together solve
// the puzzle, under --solve's batch and status rules, for every puzzle.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/puzzle_input.h"
#include "cli/solve_command.h"
#include "puzzle/notation.h"
#include "solve/pieces/facelets.h"
#include "solve/pieces/model_pieces.h"

namespace {

// Runs the stage-by-stage solver through RunSolve, with string streams for input and output, and
// checks the parsing of its option separately. The solving tests share one path: take the printed
// stage lines, strip the names, append the remaining turns to the scramble, play the whole through
// ModelAfter and look whether the puzzle ends solved. The expected names are fixed tables here, so
// a renamed, dropped or reordered stage fails even where the turns still solve. Puzzles that start
// solved are compared with exact text instead, because nothing may follow their colons.
const SolveOptions kLayers{.method = SolveMethod::Layers};
const std::vector<std::string> kStages = {
    "Kreuz",       "Erste Ebene",          "Mittlere Ebene",   "Kreuz oben",
    "Kanten oben", "Ecken oben einsetzen", "Ecken oben drehen"};
const std::vector<std::string> kPocketStages = {"Erste Ebene", "Ecken oben einsetzen",
                                                "Ecken oben drehen"};

// getline drops the line ends but keeps empty lines, so a lone line end counts as one empty line,
// not as none.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The stage lines of one answer, each checked for its stage's name; their turns joined.
std::string TurnsOfStageLines(const std::vector<std::string>& lines,
                              const std::vector<std::string>& stages) {
  std::string turns;
  // EXPECT, because ASSERT needs a function returning void. The run goes on after a wrong count,
  // so the loop below stops at the shorter of the two lists.
  EXPECT_EQ(lines.size(), stages.size());
  for (std::size_t i = 0; i < lines.size() && i < stages.size(); ++i) {
    const std::string head = stages[i] + ":";
    EXPECT_EQ(lines[i].substr(0, head.size()), head) << lines[i];
    // A stage without turns is exactly as long as its head, and substr then gives an empty string.
    // The added space keeps the last turn of one stage apart from the first of the next.
    turns += lines[i].substr(head.size()) + " ";
  }
  return turns;
}

TEST(LayersMethodLine, StageLinesTogetherSolveTheCubesAndStandTheCylinderUp) {
  for (SolvePuzzle puzzle : {SolvePuzzle::Cube3, SolvePuzzle::Cylinder, SolvePuzzle::Cube2}) {
    const bool pocket = puzzle == SolvePuzzle::Cube2;
    const int n = pocket ? 2 : 3;
    // The second scramble holds the whole turns x and z, so the answer is also tested on a puzzle
    // that has been turned over as a whole.
    for (const std::string scramble : {"R U F' D2 L B' U R2 F", "x F2 D' R L' U2 B R' z D"}) {
      SCOPED_TRACE(scramble);
      Solver solver;
      std::istringstream none;
      std::ostringstream out, err;
      ASSERT_EQ(RunSolve(solver, puzzle, kLayers, scramble, none, out, err), 0) << err.str();
      const std::string answer =
          TurnsOfStageLines(Lines(out.str()), pocket ? kPocketStages : kStages);
      // Scramble and answer form one sequence, so the answer is played on the state the scramble
      // left.
      const ParsedMoves scrambled = ParseMoves(scramble + " " + answer, n);
      ASSERT_TRUE(scrambled.ok()) << answer;
      const auto solved = ModelAfter(puzzle, scrambled.moves);
      // The 2x2x2 read from its down-back-left corner: solved whichever way it stands.
      const PieceReading reading =
          pocket ? ReadCube2(solved->ModelGrid) : ReadCube3(solved->ModelGrid);
      EXPECT_EQ(reading.state, CubeState{}) << answer;
      // For the cubes the piece state is enough. The cylinder must also end with its colours in
      // the places they were built in, so one that is solved but tipped over fails here.
      if (puzzle == SolvePuzzle::Cylinder) {
        EXPECT_EQ(reading.colours.of, BuiltColours().of);
      }
    }
  }
}

// The stages of the 3x3x3 in the same order, with two more in front and two parity stages in
// between. The parity lines are printed even when there is nothing to put right: the solved
// facelet string below expects all eleven names.
const char* const kCube4Stages[] = {"Mitten",
                                    "Kanten paaren",
                                    "Kreuz",
                                    "Erste Ebene",
                                    "Mittlere Ebene",
                                    "Parität: eine Kante gekippt",
                                    "Kreuz oben",
                                    "Parität: zwei Kanten vertauscht",
                                    "Kanten oben",
                                    "Ecken oben einsetzen",
                                    "Ecken oben drehen"};

// Compares each sticker with the first one of its own face, not with a fixed colour, so a cube
// turned as a whole still passes. For n = 4 and s = 37, 37 / 16 is 2 and 2 * 4 * 4 is 32, the
// first sticker of the third face.
bool FacesOneColour(const CubieGrid& model, int n) {
  // A model that gives no sheet counts as not solved.
  const std::optional<FaceletSheet> sheet = SheetOf(model, n);
  if (!sheet) return false;
  for (int s = 0; s < sheet->size(); ++s)
    if (sheet->sticker[s] != sheet->sticker[s / (n * n) * n * n]) return false;
  return true;
}

// The 4x4x4's eleven stage lines, written in block turns, solve it; a batch of two states and a
// facelet string are answered line by line as for the 3x3x3.
TEST(LayersMethodLine, Cube4StageLinesSolveIt) {
  const std::string scramble = "Rw U2 2F' L Bw D' 2R2 F Uw' B2 2L R' Fw2 D 2U'";
  Solver solver;
  std::istringstream in(scramble + "\nR U\n");
  std::ostringstream out, err;
  ASSERT_EQ(RunSolve(solver, SolvePuzzle::Cube4, kLayers, std::nullopt, in, out, err), 0)
      << err.str();
  const std::vector<std::string> lines = Lines(out.str());
  ASSERT_EQ(lines.size(), 2 * std::size(kCube4Stages));
  for (std::size_t answer = 0; answer < 2; ++answer) {
    std::string turns = answer == 0 ? scramble : "R U";
    for (std::size_t i = 0; i < std::size(kCube4Stages); ++i) {
      const std::string& line = lines[answer * std::size(kCube4Stages) + i];
      const std::string head = std::string(kCube4Stages[i]) + ":";
      ASSERT_EQ(line.substr(0, head.size()), head) << line;
      // Given a std::string and one number, append copies from that position to the end. With a
      // char pointer it would copy that many characters from the start, which is the head instead
      // of the turns.
      turns.append(" ").append(line, head.size());
    }
    const ParsedMoves played = ParseMoves(turns, 4);
    ASSERT_TRUE(played.ok()) << turns;
    EXPECT_TRUE(FacesOneColour(ModelAfter(SolvePuzzle::Cube4, played.moves)->ModelGrid, 4))
        << turns;
  }
  // "R U" needs no centres and no pairing: those lines end at their colon.
  EXPECT_EQ(lines[std::size(kCube4Stages)], "Mitten:");
  EXPECT_EQ(lines[std::size(kCube4Stages) + 1], "Kanten paaren:");

  // A copy of kLayers, so the method stays Layers and just the way the input is read changes.
  SolveOptions facelets = kLayers;
  facelets.input = SolveInput::Facelets;
  std::string solved_lines;
  for (const char* stage : kCube4Stages) solved_lines += std::string(stage) + ":\n";
  std::istringstream none;
  std::ostringstream sheet_out, sheet_err;
  EXPECT_EQ(RunSolve(solver, SolvePuzzle::Cube4, facelets, FaceletString(FaceletSheet::Solved(4)),
                     none, sheet_out, sheet_err),
            0);
  EXPECT_EQ(sheet_out.str(), solved_lines);
}

// A solved puzzle: every stage's name and nothing after its colon. In a batch an empty line
// stays empty and a bad one gets a lone "!", with --solve's status; a facelet string is read.
TEST(LayersMethodLine, BatchesAndFaceletsKeepTheirRules) {
  std::string solved_lines;
  for (const std::string& stage : kStages) solved_lines += stage + ":\n";
  Solver solver;
  // Three lines for three outcomes: turns that cancel out, no turns at all, and an unreadable
  // letter.
  std::istringstream in("R R'\n\nQ\n");
  std::ostringstream out, err;
  EXPECT_EQ(RunSolve(solver, SolvePuzzle::Cube3, kLayers, std::nullopt, in, out, err),
            kBadInputExitStatus);
  // Both of the first two lines describe a solved puzzle, but "R R'" gets all seven names and the
  // empty line a single empty one. With the "!" that makes nine lines.
  EXPECT_EQ(out.str(), solved_lines + "\n!\n");
  EXPECT_EQ(err.str(), "zekor: line 3: cannot read 'Q' at position 1\n");

  SolveOptions facelets = kLayers;
  facelets.input = SolveInput::Facelets;
  std::istringstream none;
  std::ostringstream sheet_out, sheet_err;
  EXPECT_EQ(RunSolve(solver, SolvePuzzle::Cube3, facelets,
                     "UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB", none, sheet_out,
                     sheet_err),
            0);
  EXPECT_EQ(sheet_out.str(), solved_lines);

  // The 2x2x2 too: a batch of a solved one, one held another way and a bad line; a facelet
  // string of one scrambled.
  std::string pocket_solved;
  for (const std::string& stage : kPocketStages) pocket_solved += stage + ":\n";
  std::istringstream pocket_in("R R'\nx y\nQ\n");
  std::ostringstream pocket_out, pocket_err;
  EXPECT_EQ(RunSolve(solver, SolvePuzzle::Cube2, kLayers, std::nullopt, pocket_in, pocket_out,
                     pocket_err),
            kBadInputExitStatus);
  // "x y" moves no piece against another, so the cube held another way needs no turns either:
  // three names, three names and the "!".
  EXPECT_EQ(pocket_out.str(), pocket_solved + pocket_solved + "!\n");
  const std::string scramble = "R U F' R2 U'";
  // RunSolve gets the stickers alone and never sees the scramble. The test keeps the scramble to
  // replay it in front of the answer.
  const std::string sheet = FaceletString(
      *SheetOf(ModelAfter(SolvePuzzle::Cube2, ParseMoves(scramble, 2).moves)->ModelGrid, 2));
  std::ostringstream pocket_sheet_out, pocket_sheet_err;
  EXPECT_EQ(RunSolve(solver, SolvePuzzle::Cube2, facelets, sheet, none, pocket_sheet_out,
                     pocket_sheet_err),
            0)
      << pocket_sheet_err.str();
  const std::string turns = TurnsOfStageLines(Lines(pocket_sheet_out.str()), kPocketStages);
  const ParsedMoves played = ParseMoves(scramble + " " + turns, 2);
  ASSERT_TRUE(played.ok());
  EXPECT_EQ(ReadCube2(ModelAfter(SolvePuzzle::Cube2, played.moves)->ModelGrid).state, CubeState{})
      << turns;
}

// Covers the default as well: without --method the solver uses Short. An unknown method name,
// --explain beside layers, and --method without --solve are errors.
TEST(LayersMethodLine, OptionIsReadAndRefusedWhereItDoesNotApply) {
  const struct {
    QStringList arguments;
    CommandLine::Action action;
    // Compared just for rows whose action is Solve; in the error rows the value is a filler.
    SolveMethod method;
  } kCases[] = {
      {{"zekor", "--solve=3x3x3", "--method=layers", "R"},
       CommandLine::Action::Solve,
       SolveMethod::Layers},
      {{"zekor", "--solve=cylinder", "--method=layers"},
       CommandLine::Action::Solve,
       SolveMethod::Layers},
      {{"zekor", "--solve=2x2x2", "--method=short"},
       CommandLine::Action::Solve,
       SolveMethod::Short},
      {{"zekor", "--solve=3x3x3"}, CommandLine::Action::Solve, SolveMethod::Short},
      {{"zekor", "--solve=2x2x2", "--method=layers", "R U"},
       CommandLine::Action::Solve,
       SolveMethod::Layers},
      {{"zekor", "--solve=4x4x4", "--method=layers", "Rw U"},
       CommandLine::Action::Solve,
       SolveMethod::Layers},
      {{"zekor", "--solve=3x3x3", "--method=fast"}, CommandLine::Action::Error, SolveMethod::Short},
      {{"zekor", "--solve=3x3x3", "--method=layers", "--explain"},
       CommandLine::Action::Error,
       SolveMethod::Short},
      {{"zekor", "--method=layers"}, CommandLine::Action::Error, SolveMethod::Short},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action) << line.text.toStdString();
    if (line.action == CommandLine::Action::Solve) {
      EXPECT_EQ(line.solve.method, c.method);
    }
    if (line.action == CommandLine::Action::Error) {
      EXPECT_TRUE(line.text.contains("Usage:"));
    }
  }
}

}  // namespace
