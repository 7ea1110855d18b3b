// zekor --solve --explain: each answer one turn a line, numbered, in the words of the turns,
// under --solve's batch and status rules.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/answer_text.h"
#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/solve_command.h"
#include "puzzle/notation.h"
#include "support/prebuilt_tables.h"

namespace {

const SolveOptions kExplain{.style = AnswerStyle::Explained};

constexpr char kUp[] =
    "1  U'  die obere Seite eine Vierteldrehung gegen den Uhrzeigersinn (von oben gesehen)\n";
constexpr char kRight[] =
    "2  R'  die rechte Seite eine Vierteldrehung gegen den Uhrzeigersinn (von rechts gesehen)\n";

// R U is undone by U' R' alone: the known lines of a known scramble.
TEST(Explain, AKnownScrambleGivesTheKnownLines) {
  std::istringstream none;
  std::ostringstream out, err;
  EXPECT_EQ(
      RunSolve(SolverWithPrebuiltTables(), SolvePuzzle::Cube2, kExplain, "R U", none, out, err), 0)
      << err.str();
  EXPECT_EQ(out.str(), std::string(kUp) + kRight);
}

// In a batch each answer's turns are numbered from 1; a solved line still gets an empty line
// and a bad one a lone "!", with the status of --solve.
TEST(Explain, BatchesKeepTheirRules) {
  std::istringstream in("R U\n\nM\nR R'\nR U\n");
  std::ostringstream out, err;
  EXPECT_EQ(RunSolve(SolverWithPrebuiltTables(), SolvePuzzle::Cube2, kExplain, std::nullopt, in,
                     out, err),
            kBadInputExitStatus);
  EXPECT_EQ(out.str(), std::string(kUp) + kRight + "\n!\n\n" + kUp + kRight);
  EXPECT_EQ(err.str(), "zekor: line 3: cannot read 'M' at position 1\n");
}

// Every turn of an answer, half turns and the cylinder's closing whole turns too, is one line.
TEST(Explain, EachTurnOfTheAnswerIsALine) {
  SolveResult result;
  for (const char* turn : {"F2", "2L'", "x2"}) result.turns.push_back(ParseMoves(turn, 4).moves);
  EXPECT_EQ(AnswerText(result, 4, AnswerStyle::Explained),
            "1  F2  die vordere Seite eine halbe Drehung\n"
            "2  2L'  beim Master-Cube die zweite Ebene von links eine Vierteldrehung gegen den "
            "Uhrzeigersinn (von links gesehen)\n"
            "3  x2  das ganze Puzzle wie R2 drehen, die Vorderseite nach hinten");
  EXPECT_EQ(AnswerText(result, 4, AnswerStyle::Turns), "F2 2L' x2");
  EXPECT_EQ(AnswerText(SolveResult{}, 3, AnswerStyle::Explained), "");
}

TEST(Explain, OptionIsRead) {
  const CommandLine turns = ParseCommandLine({"zekor", "--solve=3x3x3", "--explain", "R", "U"});
  EXPECT_EQ(turns.action, CommandLine::Action::Solve);
  EXPECT_EQ(turns.solve.style, AnswerStyle::Explained);
  EXPECT_EQ(turns.solve.input, SolveInput::Turns);
  EXPECT_EQ(turns.notation, "R U");
  const CommandLine facelets =
      ParseCommandLine({"zekor", "--solve=2x2x2", "--facelets", "--explain"});
  EXPECT_EQ(facelets.solve.style, AnswerStyle::Explained);
  EXPECT_EQ(facelets.solve.input, SolveInput::Facelets);
  EXPECT_EQ(ParseCommandLine({"zekor", "--solve=2x2x2"}).solve.style, AnswerStyle::Turns);
  EXPECT_EQ(ParseCommandLine({"zekor", "--explain"}).action, CommandLine::Action::Error);
  EXPECT_EQ(ParseCommandLine({"zekor", "--scramble=2x2x2", "--explain"}).action,
            CommandLine::Action::Error);
}

}  // namespace
