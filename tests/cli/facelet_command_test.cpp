// zekor --state and --solve --facelets as functions over streams, and their options on the
// command line: the strings, the answers, and what a refused string prints and returns.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/solve_command.h"
#include "cli/state_command.h"
#include "puzzle/apply_move.h"
#include "puzzle/notation.h"
#include "support/prebuilt_tables.h"
#include "support/puzzle_checks.h"

namespace {

Solver& FaceletSolver() {
  return SolverWithPrebuiltTables();
}

// --solve --facelets.
const SolveOptions kFacelets{.input = SolveInput::Facelets};

std::string StateOf(SolvePuzzle puzzle, const std::string& notation) {
  std::ostringstream out, err;
  EXPECT_EQ(RunState(puzzle, notation, out, err), 0) << err.str();
  return out.str();
}

TEST(FaceletCommand, StatePrintsTheStringAfterTheTurns) {
  EXPECT_EQ(StateOf(SolvePuzzle::Cube3, "R"),
            "UUFUUFUUFRRRRRRRRRFFDFFDFFDDDBDDBDDBLLLLLLLLLUBBUBBUBB\n");
  EXPECT_EQ(StateOf(SolvePuzzle::Cube2, ""), "UUUURRRRFFFFDDDDLLLLBBBB\n");
  EXPECT_EQ(StateOf(SolvePuzzle::Cylinder, "U"),
            "UUUUUUUUUBBBRRRRRRRRRFFFFFFDDDDDDDDDFFFLLLLLLLLLBBBBBB\n");
  std::ostringstream out, err;
  EXPECT_EQ(RunState(SolvePuzzle::Cube3, "R Q", out, err), kBadInputExitStatus);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "zekor: cannot read 'Q' at position 3\n");
}

// Each answer, played after the turns that made its string, solves the cube.
TEST(FaceletCommand, AnswersSolveTheStringsReadLineByLine) {
  const char* kScrambles[] = {"R U F' D2", "", "x y R U2 B' L"};
  std::string input;
  for (const char* s : kScrambles) input += StateOf(SolvePuzzle::Cube3, s);
  std::istringstream in(input);
  std::ostringstream out, err;
  EXPECT_EQ(RunSolve(FaceletSolver(), SolvePuzzle::Cube3, kFacelets, std::nullopt, in, out, err),
            0);
  EXPECT_EQ(err.str(), "");
  std::istringstream answers(out.str());
  for (const char* s : kScrambles) {
    std::string answer;
    ASSERT_TRUE(std::getline(answers, answer)) << s;
    auto state = SolvedState(kCube3, false);
    for (const Move& m : ParseMoves(std::string(s) + " " + answer, 3).moves)
      ApplyMove(*state, m, 3);
    EXPECT_TRUE(EverySideOneColour(state->ModelGrid, 3)) << s << " / " << answer;
  }
}

TEST(FaceletCommand, RefusedStringsAreNamedAndAnswerNothing) {
  const std::string solved = "UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB";
  std::string flipped = solved, twisted = solved, letter = solved;
  std::swap(flipped[7], flipped[19]);
  twisted[8] = 'F';
  twisted[20] = 'R';
  twisted[9] = 'U';
  letter[30] = 'x';
  const struct {
    std::string text;
    std::string message;
  } kCases[] = {
      {solved.substr(1), "zekor: refused 3x3x3: the string has 53 stickers, the 3x3x3 54\n"},
      {letter, "zekor: refused 3x3x3: 'x' at position 31 is none of U R F D L B\n"},
      {flipped, "zekor: refused 3x3x3: an edge is flipped in place (stickers 8, 20)\n"},
      {twisted, "zekor: refused 3x3x3: a corner is twisted in place (stickers 9, 10, 21)\n"},
  };
  for (const auto& c : kCases) {
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(RunSolve(FaceletSolver(), SolvePuzzle::Cube3, kFacelets, c.text, in, out, err),
              kBadInputExitStatus);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), c.message);
  }
  // In a batch the refused line gets the line no notation reads, and the rest are answered
  // (the solved cube's answer is empty).
  std::istringstream in(flipped + "\n" + solved + "\n");
  std::ostringstream out, err;
  EXPECT_EQ(RunSolve(FaceletSolver(), SolvePuzzle::Cube3, kFacelets, std::nullopt, in, out, err),
            kBadInputExitStatus);
  EXPECT_EQ(out.str(), "!\n\n");
  EXPECT_EQ(err.str(),
            "zekor: line 1: refused 3x3x3: an edge is flipped in place (stickers 8, 20)\n");
}

// A character that is no letter is quoted whole and escaped as --solve quotes its tokens, so
// that the terminal shows what it was and no byte of it acts; its position counts characters.
TEST(FaceletCommand, RefusedCharactersAreQuotedEscapedAndPlacedByCharacter) {
  const std::string rest(52, 'U');  // never read: the first bad character ends the reading
  const struct {
    std::string text;
    const char* quoted;  // between the quotes
    int position;
  } kCases[] = {
      {std::string("UU\0", 3) + rest, "\\x00", 3},
      {"U\x1b[2J" + rest, "\\x1b", 2},
      {"\x7f" + rest, "\\x7f", 1},
      {"UUU\xc3U" + rest, "\\xc3", 4},             // a lone lead byte
      {"UU U\x80" + rest, "\\x80", 5},             // a lone continuation byte
      {"U\xc2\x9b" + rest, "\\xc2\\x9b", 2},       // U+009B, the one-byte CSI
      {"U U\xc3\xa4U" + rest, "\xc3\xa4", 4},      // ä, whole
      {"\xe2\x82\xac" + rest, "\xe2\x82\xac", 1},  // the euro sign, whole
      {"UUUU\xf0\x9f\x8e\xb2" + rest, "\xf0\x9f\x8e\xb2", 5},
      {"\\" + rest, "\\\\", 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.quoted);
    const std::string expected = std::string("refused 3x3x3: '") + c.quoted + "' at position " +
                                 std::to_string(c.position) + " is none of U R F D L B\n";
    std::istringstream none;
    std::ostringstream out, err;
    EXPECT_EQ(RunSolve(FaceletSolver(), SolvePuzzle::Cube3, kFacelets, c.text, none, out, err),
              kBadInputExitStatus);
    EXPECT_EQ(err.str(), "zekor: " + expected);
    // In a batch, the same with the line's number.
    std::istringstream in(c.text + "\n");
    std::ostringstream batch_out, batch_err;
    EXPECT_EQ(RunSolve(FaceletSolver(), SolvePuzzle::Cube3, kFacelets, std::nullopt, in, batch_out,
                       batch_err),
              kBadInputExitStatus);
    EXPECT_EQ(batch_out.str(), "!\n");
    EXPECT_EQ(batch_err.str(), "zekor: line 1: " + expected);
  }
}

TEST(FaceletCommand, OptionsAreRead) {
  const CommandLine state = ParseCommandLine({"zekor", "--state=4x4x4", "Rw", "U"});
  EXPECT_EQ(state.action, CommandLine::Action::State);
  EXPECT_EQ(state.puzzle, "4x4x4");
  EXPECT_EQ(state.notation, "Rw U");
  const CommandLine solve = ParseCommandLine({"zekor", "--solve=2x2x2", "--facelets"});
  EXPECT_EQ(solve.action, CommandLine::Action::Solve);
  EXPECT_EQ(solve.solve.input, SolveInput::Facelets);
  EXPECT_FALSE(solve.notation_given);
  for (const QStringList& wrong :
       {QStringList{"zekor", "--facelets"}, QStringList{"zekor", "--state=5x5x5"},
        QStringList{"zekor", "--state=3x3x3", "--solve=3x3x3"}})
    EXPECT_EQ(ParseCommandLine(wrong).action, CommandLine::Action::Error)
        << wrong.join(' ').toStdString();
}

}  // namespace
