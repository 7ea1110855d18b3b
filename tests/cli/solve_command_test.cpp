// zekor --solve and --scramble as functions over streams: the answers solve, lines stay aligned
// with their input whatever it holds, and the exit statuses say what went wrong.

#include "cli/solve_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/exit_status.h"
#include "cli/input_lines.h"
#include "cli/printable_bytes.h"
#include "cli/puzzle_names.h"
#include "cylinder/cylinder.h"
#include "puzzle/apply_move.h"
#include "puzzle/notation.h"
#include "support/prebuilt_tables.h"
#include "support/puzzle_checks.h"

namespace {

// One solver for the whole binary, so that each table is built once.
Solver& SharedSolver() {
  return SolverWithPrebuiltTables();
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
    ASSERT_EQ(RunSolve(SharedSolver(), p.puzzle, {}, std::nullopt, in, answers, err), 0)
        << err.str();
    const std::vector<std::string> solved = Lines(answers.str());
    ASSERT_EQ(solved.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE(lines[i] + " / " + solved[i]);
      EXPECT_FALSE(lines[i].empty());
      EXPECT_TRUE(Solves(p, lines[i], solved[i]));
    }
  }
}

TEST(SolveCommand, BadLinesGetTheNoAnswerLineAndAMessage) {
  // Empty, bad, binary, overlong, and a last line without its end.
  const std::string kInput = std::string("R U\n\nR Q U\n") + std::string("\x01\xff\x00R\n", 5) +
                             std::string(20000, 'R') + "\n" + "F2 (R U)2\nF";
  std::istringstream in(kInput);
  std::ostringstream out, err;
  EXPECT_EQ(RunSolve(SharedSolver(), SolvePuzzle::Cube3, {}, std::nullopt, in, out, err), 2);
  const std::vector<std::string> lines = Lines(out.str());
  ASSERT_EQ(lines.size(), 7u) << out.str();
  const Named p = kPuzzles[1];
  EXPECT_TRUE(Solves(p, "R U", lines[0]));
  EXPECT_EQ(lines[1], "") << "the solved puzzle: no turns";
  EXPECT_EQ(lines[2], kNoAnswerLine);
  EXPECT_EQ(lines[3], kNoAnswerLine);
  EXPECT_EQ(lines[4], kNoAnswerLine);
  EXPECT_TRUE(Solves(p, "F2 (R U)2", lines[5]));
  EXPECT_TRUE(Solves(p, "F", lines[6]));
  const std::string messages = err.str();
  EXPECT_NE(messages.find("line 3: cannot read 'Q' at position 3"), std::string::npos) << messages;
  EXPECT_NE(messages.find("line 4: "), std::string::npos) << messages;
  EXPECT_NE(messages.find("line 5: "), std::string::npos) << messages;
  EXPECT_EQ(messages.find("line 2"), std::string::npos) << messages;
}

// The line for "no answer" is one that no puzzle's notation reads: not even as no turns, as a
// comment or an empty line would be.
TEST(SolveCommand, TheNoAnswerLineReadsAsNoTurns) {
  EXPECT_STRNE(kNoAnswerLine, "");
  for (int n : {2, 3, 4}) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(ParseMoves(kNoAnswerLine, n).ok());
    EXPECT_TRUE(ParseMoves("", n).ok());
  }
}

// A bad line's message quotes the line's bytes with control bytes written out, never raw: a NUL
// or an escape sequence on the terminal hides what was wrong or moves the cursor.
TEST(SolveCommand, MessagesQuoteControlBytesEscaped) {
  const struct {
    std::string line;
    const char* quoted;  // what the message has between quotes
  } kCases[] = {
      {std::string("\0R", 2), "\\x00"},
      {"\x1b[2J", "\\x1b"},
      {"R \x7f", "\\x7f"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(PrintableBytes(c.line));
    std::istringstream in(c.line + "\n");
    std::ostringstream out, err;
    EXPECT_EQ(RunSolve(SharedSolver(), SolvePuzzle::Cube3, {}, std::nullopt, in, out, err), 2);
    const std::string message = err.str();
    EXPECT_TRUE(message.starts_with("zekor: line 1: cannot read '")) << message;
    EXPECT_NE(message.find(c.quoted), std::string::npos) << message;
    // One line, every byte of it printable.
    ASSERT_TRUE(message.ends_with('\n'));
    for (char ch : message.substr(0, message.size() - 1))
      EXPECT_TRUE(ch >= 0x20 && ch != 0x7f) << "byte " << static_cast<int>(ch) << " in " << message;
  }
}

TEST(SolveCommand, PrintableBytesEscapesWhatATerminalWouldNotShow) {
  const struct {
    std::string bytes, printed;
  } kCases[] = {
      {"R U2 (R' U)3", "R U2 (R' U)3"},
      {std::string("\0", 1), "\\x00"},
      {"a\nb\rc\td", "a\\x0ab\\x0dc\\x09d"},
      {"\x1b[31m", "\\x1b[31m"},
      {"\x7f", "\\x7f"},
      {"back\\slash", "back\\\\slash"},
      // UTF-8 stays: ü, ×, the euro sign, an emoji.
      {"\xc3\xbc \xc3\x97 \xe2\x82\xac \xf0\x9f\x8e\xb2",
       "\xc3\xbc \xc3\x97 \xe2\x82\xac \xf0\x9f\x8e\xb2"},
      // C1 controls (U+009B, the one-byte CSI) and bytes that are no UTF-8: a lone continuation,
      // a cut sequence, an overlong slash, a surrogate, beyond U+10FFFF, FF.
      {"\xc2\x9b", "\\xc2\\x9b"},
      {"\x80", "\\x80"},
      {"\xe2\x82", "\\xe2\\x82"},
      {"\xc0\xaf", "\\xc0\\xaf"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"\xff", "\\xff"},
  };
  for (const auto& c : kCases) EXPECT_EQ(PrintableBytes(c.bytes), c.printed);
}

TEST(SolveCommand, OneStateFromTheCommandLine) {
  std::istringstream none;
  std::ostringstream out, err;
  EXPECT_EQ(RunSolve(SharedSolver(), SolvePuzzle::Cube3, {}, "R U R' U'", none, out, err), 0);
  ASSERT_EQ(Lines(out.str()).size(), 1u);
  EXPECT_TRUE(Solves(kPuzzles[1], "R U R' U'", Lines(out.str())[0]));
  // A solved puzzle gets an empty answer; a bad one no answer and status 2.
  std::ostringstream solved_out, bad_out, bad_err;
  EXPECT_EQ(RunSolve(SharedSolver(), SolvePuzzle::Cube2, {}, "", none, solved_out, err), 0);
  EXPECT_EQ(solved_out.str(), "\n");
  EXPECT_EQ(RunSolve(SharedSolver(), SolvePuzzle::Cube2, {}, "M", none, bad_out, bad_err), 2);
  EXPECT_EQ(bad_out.str(), "");
  EXPECT_NE(bad_err.str().find("cannot read 'M'"), std::string::npos) << bad_err.str();
}

// Standard output that takes the first `room` bytes and then fails, as a full disk or a pipe
// whose reader has gone does; `failed` runs at the first failure.
class FailingBuffer : public std::streambuf {
 public:
  FailingBuffer(std::size_t room, std::function<void()> failed)
      : room_(room), failed_(std::move(failed)) {}
  std::string taken;

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* s, std::streamsize count) override {
    const std::size_t n = std::min(static_cast<std::size_t>(count), room_ - taken.size());
    taken.append(s, n);
    if (n < static_cast<std::size_t>(count) && failed_) std::exchange(failed_, nullptr)();
    return static_cast<std::streamsize>(n);
  }

 private:
  std::size_t room_;
  std::function<void()> failed_;
};

// Counts the numbers drawn: one scramble draws several.
class CountingRandom final : public RandomSource {
 public:
  int Next(int n) override {
    ++draws;
    return seeded_.Next(n);
  }
  long draws = 0;

 private:
  SeededRandom seeded_{3};
};

// Output that cannot be written stops the run at once (nothing more read or searched), with
// one line on standard error and a status of its own, whether the answers are for arguments,
// for standard input or scrambles.
TEST(SolveCommand, AnOutputThatFailsEndsTheRunAtOnce) {
  auto in = std::make_shared<std::istringstream>("R\nU\nF\nL\nD\nB\nR U\nU F\nF L\nL D\n");
  auto random = std::make_shared<CountingRandom>();
  const struct {
    const char* label;
    std::size_t room;
    std::function<int(std::ostream&, std::ostream&)> run;
    std::function<long()> progress;  // how far the run has read or drawn
  } kCases[] = {
      {"one state", 0,
       [](std::ostream& out, std::ostream& err) {
         std::istringstream none;
         return RunSolve(SharedSolver(), SolvePuzzle::Cube2, {}, "R U", none, out, err);
       },
       [] { return 0L; }},
      {"standard input", 4,
       [in](std::ostream& out, std::ostream& err) {
         return RunSolve(SharedSolver(), SolvePuzzle::Cube2, {}, std::nullopt, *in, out, err);
       },
       [in] { return static_cast<long>(in->rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in)); }},
      {"scrambles", 10,
       [random](std::ostream& out, std::ostream& err) {
         return RunScramble(SharedSolver(), SolvePuzzle::Cube2, 50, *random, out, err);
       },
       [random] { return random->draws; }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    long progress_at_failure = -1;
    FailingBuffer buffer(c.room, [&] { progress_at_failure = c.progress(); });
    std::ostream out(&buffer);
    std::ostringstream err;
    EXPECT_EQ(c.run(out, err), kWriteFailedExitStatus);
    EXPECT_EQ(buffer.taken.size(), c.room);
    EXPECT_EQ(c.progress(), progress_at_failure) << "it went on after the failed write";
    EXPECT_TRUE(err.str().starts_with("zekor: could not write the output")) << err.str();
    EXPECT_EQ(Lines(err.str()).size(), 1u) << err.str();
  }
}

// A search that finds nothing says so, names the folder of the tables to delete, and has a
// status of its own; a state that no turns reach says why. The solver does not fail on
// request, so the results are made here.
TEST(SolveCommand, AnswerlessResultsAreToldApart) {
  SolveResult failed;
  failed.status = SolveResult::Status::Failed;
  SolveResult no_room;
  no_room.status = SolveResult::Status::Failed;
  no_room.memory_needed = 95 * 1024 * 1024 + 1;
  SolveResult twisted;
  twisted.status = SolveResult::Status::Unreachable;
  twisted.fault = SolveFault::CornerTwist;
  const struct {
    const SolveResult& result;
    SolvePuzzle puzzle;
    int line;
    std::filesystem::path folder;
    int status;
    const char* message;
  } kCases[] = {
      {failed, SolvePuzzle::Cube3, 3, "/tmp/tables here", kNoAnswerExitStatus,
       "zekor: line 3: no answer found for this 3x3x3: the solver's tables are damaged; delete "
       "/tmp/tables here and try again\n"},
      {failed, SolvePuzzle::Cube4, 0, "", kNoAnswerExitStatus,
       "zekor: no answer found for this 4x4x4: the solver's tables are damaged\n"},
      {no_room, SolvePuzzle::Cube3, 0, "/tmp/t", kNoAnswerExitStatus,
       "zekor: no answer found for this 3x3x3: the tables of --optimal need 96 MB of free "
       "memory, more than this machine has free\n"},
      {twisted, SolvePuzzle::Cylinder, 2, "/tmp/t", kUnreachableExitStatus,
       "zekor: line 2: no turns reach this cylinder: a corner is twisted in place\n"},
  };
  for (const auto& c : kCases) {
    std::ostringstream err;
    EXPECT_EQ(ReportNoAnswer(c.result, c.puzzle, c.line, c.folder, err), c.status);
    EXPECT_EQ(err.str(), c.message);
  }
  EXPECT_NE(kNoAnswerExitStatus, kUnreachableExitStatus);
  EXPECT_NE(kNoAnswerExitStatus, kBadInputExitStatus);
}

// The command line's puzzle names lead to the solver's puzzles of the same size.
TEST(SolveCommand, PuzzleNamesLeadToTheirPuzzles) {
  const struct {
    const char* name;
    std::optional<SolvePuzzle> puzzle;
  } kCases[] = {{"2x2x2", SolvePuzzle::Cube2}, {"3x3x3", SolvePuzzle::Cube3},
                {"4x4x4", SolvePuzzle::Cube4}, {"cylinder", SolvePuzzle::Cylinder},
                {"5x5x5", std::nullopt},       {"", std::nullopt},
                {"Cylinder", std::nullopt}};
  for (const auto& c : kCases) EXPECT_EQ(PuzzleByName(c.name), c.puzzle) << c.name;
}

// The 4x4x4 answers as the other puzzles do: a scramble it made, read back, is answered with
// turns that leave every face one colour.
TEST(SolveCommand, FourByFourScramblesAndAnswers) {
  if (Cube4TablesTooSlowHere()) GTEST_SKIP() << "tables too slow to build under a sanitizer";
  SeededRandom random(4);
  std::ostringstream scrambled, err;
  ASSERT_EQ(RunScramble(SharedSolver(), SolvePuzzle::Cube4, 1, random, scrambled, err), 0);
  std::istringstream in(scrambled.str() + "\n");
  std::ostringstream out;
  ASSERT_EQ(RunSolve(SharedSolver(), SolvePuzzle::Cube4, {}, std::nullopt, in, out, err), 0)
      << err.str();
  const std::string answer = out.str().substr(0, out.str().find('\n'));
  EXPECT_EQ(out.str(), answer + "\n\n");  // the empty line answered empty
  EXPECT_TRUE(Solves({SolvePuzzle::Cube4, 4, false}, scrambled.str(), answer));
}

}  // namespace
