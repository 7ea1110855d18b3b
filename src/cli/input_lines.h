#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

// The lines of a batch: --solve, with turns or with --facelets, reads standard input line by
// line and answers each on its own line, by one rule:
// - a line ends at LF (the last one may end at the end of input); a CR before its end is no
//   part of it;
// - a line longer than kMaxLineChars characters is refused with its length (its answer is
//   kNoAnswerLine), without being held in memory;
// - a line that is empty or holds only spaces and tabs answers an empty line;
// - any other line is read whole, spaces and tabs around and inside it as blanks.

// The most characters (UTF-8 sequences; a byte that starts none is one) a line may hold: as
// many as the notation reader reads, far more than the longest facelet string with blanks.
inline constexpr std::uint64_t kMaxLineChars = 10000;

// The line --solve prints for an input line that gets no answer (a bad line, a state that no
// turns reach, a search that found nothing): no notation reads it as turns, so that no script
// takes it for an answer. An empty line is the solved puzzle's answer.
inline constexpr char kNoAnswerLine[] = "!";

// One line of a batch as read.
struct InputLine {
  std::string text;              // without its end; empty when the line is too long
  std::uint64_t characters = 0;  // the line's length, counted whole however long

  bool TooLong() const { return characters > kMaxLineChars; }
  // Empty, or spaces and tabs only.
  bool Blank() const;
};

// Reads the next line of `in`; false at the end of input with nothing read.
bool ReadInputLine(std::istream& in, InputLine& line);

// Writes one line and flushes it; false, with one line on `err`, if `out` took it not.
bool PutLine(std::ostream& out, std::ostream& err, const std::string& line);

// What a line (or the text given as arguments) gets: the text to print, none when it gets no
// answer (the reason is then on standard error), and the exit status that sets (0 if none).
struct Answer {
  std::optional<std::string> text;
  int status = 0;
};
// Answers a text; the line's number from 1, or 0 for the text given as arguments.
using AnswerFunction = std::function<Answer(const std::string& text, int line_number)>;

// "line 3: ", or nothing for the text given as arguments (0).
std::string Where(int line_number);

// The answers of a batch: for `given`, its answer if there is one; else one line for each line
// of `in`, as the rule above says, each flushed as soon as it is found. Returns the highest
// status met, after the rest is answered; or kWriteFailedExitStatus at once when `out` fails.
int AnswerLines(const std::optional<std::string>& given, std::istream& in, std::ostream& out,
                std::ostream& err, const AnswerFunction& answer);
