// The lines of --solve's batches, with turns and with --facelets alike: blank lines, line ends,
// and lines longer than any answerable one, whose whole length is told.

#include "cli/input_lines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/exit_status.h"
#include "cli/solve_command.h"
#include "support/prebuilt_tables.h"

namespace {

const std::string kSolved = "UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB";
// The 3x3x3 after R, as --state prints it.
const std::string kAfterR = "UUFUUFUUFRRRRRRRRRFFDFFDFFDDDBDDBDDBLLLLLLLLLUBBUBBUBB";

std::string Repeat(const std::string& part, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += part;
  return text;
}

struct Batch {
  SolveOptions options;
  std::string line;    // one line of input, without its end
  std::string answer;  // the one line printed
  int status;
  std::string message;  // on standard error, "" for none
};

// Each case is one line of the batch, ended by a line feed.
TEST(InputLines, BothBatchesReadLinesByOneRule) {
  const SolveOptions turns{}, facelets{.input = SolveInput::Facelets};
  const std::string too_long = "zekor: line 1: the line is too long: ";
  const Batch kCases[] = {
      // Blank lines answer an empty line, and say nothing.
      {turns, "", "", 0, ""},
      {facelets, "", "", 0, ""},
      {turns, " \t  ", "", 0, ""},
      {facelets, " \t  ", "", 0, ""},
      {turns, "\r", "", 0, ""},
      {facelets, "  \r", "", 0, ""},
      // Blanks around and a CR at the end are no part of what is read.
      {turns, "  R \r", "R'", 0, ""},
      {facelets, " " + kAfterR + "\t\r", "R'", 0, ""},
      // Up to 10000 characters are read, however many blanks they hold.
      {turns, std::string(9999, ' ') + "R", "R'", 0, ""},
      {facelets, std::string(10000 - 54, ' ') + kAfterR, "R'", 0, ""},
      // One more is too long, blank or not; the length told is in characters, not bytes.
      {turns, std::string(10000, ' ') + "R", "!", kBadInputExitStatus,
       too_long + "10001 characters, at most 10000\n"},
      {facelets, std::string(10000, ' ') + kAfterR, "!", kBadInputExitStatus,
       too_long + "10054 characters, at most 10000\n"},
      {facelets, std::string(10001, ' '), "!", kBadInputExitStatus,
       too_long + "10001 characters, at most 10000\n"},
      {turns, Repeat("\xc3\xa4", 10001), "!", kBadInputExitStatus,
       too_long + "10001 characters, at most 10000\n"},
      {facelets, Repeat("\xf0\x9f\x8e\xb2", 12000), "!", kBadInputExitStatus,
       too_long + "12000 characters, at most 10000\n"},
      // Bytes that are no UTF-8 count one each.
      {turns, std::string(10001, '\xff'), "!", kBadInputExitStatus,
       too_long + "10001 characters, at most 10000\n"},
      // 5000 characters in 10000 bytes are read, and refused for what they hold.
      {facelets, Repeat("\xc3\xa4", 5000), "!", kBadInputExitStatus,
       "zekor: line 1: refused 3x3x3: '\xc3\xa4' at position 1 is none of U R F D L B\n"},
  };
  for (const Batch& c : kCases) {
    SCOPED_TRACE((c.options.input == SolveInput::Facelets ? "facelets, " : "turns, ") +
                 std::to_string(c.line.size()) + " bytes: " + c.line.substr(0, 60));
    std::istringstream in(c.line + "\n");
    std::ostringstream out, err;
    EXPECT_EQ(RunSolve(SolverWithPrebuiltTables(), SolvePuzzle::Cube3, c.options, std::nullopt, in,
                       out, err),
              c.status);
    EXPECT_EQ(out.str(), c.answer + "\n");
    EXPECT_EQ(err.str(), c.message);
  }
}

// A line's end: a line feed, or the end of the input for the last line; a CR only right
// before it. Over-long lines keep nothing of their text.
TEST(InputLines, LinesEndAtLineFeedsAndLongOnesAreCountedNotKept) {
  std::istringstream in("a\r\nb\rc\n\n\r\r\nlast\r" + std::string(kMaxLineChars + 1, 'x'));
  InputLine line;
  const struct {
    const char* text;
    std::uint64_t characters;
  } kExpected[] = {{"a", 1}, {"b\rc", 3}, {"", 0}, {"\r", 1}};
  for (const auto& e : kExpected) {
    ASSERT_TRUE(ReadInputLine(in, line));
    EXPECT_EQ(line.text, e.text);
    EXPECT_EQ(line.characters, e.characters);
    EXPECT_FALSE(line.TooLong());
  }
  ASSERT_TRUE(ReadInputLine(in, line));
  EXPECT_TRUE(line.TooLong());
  EXPECT_EQ(line.characters, 5 + kMaxLineChars + 1);
  EXPECT_EQ(line.text, "");
  EXPECT_FALSE(ReadInputLine(in, line));
}

}  // namespace
