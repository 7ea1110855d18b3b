#include "cli/input_lines.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <istream>
#include <ostream>
#include <string_view>

#include "cli/exit_status.h"
#include "cli/printable_bytes.h"

namespace {

// The longest a line of kMaxLineChars characters can be in bytes: longer is surely too long.
constexpr std::size_t kMaxLineBytes = 4 * kMaxLineChars;

// Counts the characters of a stream of bytes fed one at a time, as CharacterLength steps
// through them: a character is decided once four bytes follow its start, or at the end.
class CharacterCounter {
 public:
  void Add(char byte) {
    if (size_ == 0 && static_cast<unsigned char>(byte) < 0x80) {
      ++count_;  // ASCII, a character by itself
      return;
    }
    window_[size_++] = byte;
    if (size_ == window_.size()) Step();
  }
  // The count, the bytes still held counted too.
  std::uint64_t Finish() {
    while (size_ > 0) Step();
    return count_;
  }

 private:
  void Step() {
    const std::size_t length = CharacterLength(std::string_view(window_.data(), size_));
    std::copy(window_.begin() + length, window_.begin() + size_, window_.begin());
    size_ -= length;
    ++count_;
  }

  std::array<char, 4> window_{};
  std::size_t size_ = 0;
  std::uint64_t count_ = 0;
};

}  // namespace

bool InputLine::Blank() const {
  return !TooLong() && text.find_first_not_of(" \t") == std::string::npos;
}

bool ReadInputLine(std::istream& in, InputLine& line) {
  line.text.clear();
  std::streambuf* buffer = in.rdbuf();
  CharacterCounter counter;
  std::size_t bytes = 0;
  bool any = false;
  // A CR is held back until the next byte shows whether it ends the line (the input's end
  // ends the last line).
  bool cr_held = false;
  const auto take = [&](char c) {
    counter.Add(c);
    if (++bytes <= kMaxLineBytes) line.text.push_back(c);
  };
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof() && !any) return false;
    if (c == std::char_traits<char>::eof() || c == '\n') break;
    any = true;
    if (cr_held) take('\r');
    cr_held = c == '\r';
    if (!cr_held) take(static_cast<char>(c));
  }
  line.characters = counter.Finish();
  if (line.TooLong()) line.text.clear();
  return true;
}

bool PutLine(std::ostream& out, std::ostream& err, const std::string& line) {
  errno = 0;
  out << line << '\n' << std::flush;
  if (out) return true;
  const int error = errno;
  err << "zekor: could not write the output";
  if (error != 0) err << ": " << std::strerror(error);
  err << "\n" << std::flush;
  return false;
}

std::string Where(int line_number) {
  return line_number > 0 ? "line " + std::to_string(line_number) + ": " : "";
}

int AnswerLines(const std::optional<std::string>& given, std::istream& in, std::ostream& out,
                std::ostream& err, const AnswerFunction& answer) {
  if (given) {
    const Answer found = answer(*given, 0);
    if (found.text && !PutLine(out, err, *found.text)) return kWriteFailedExitStatus;
    return found.status;
  }
  int status = 0;
  InputLine line;
  for (int number = 1; ReadInputLine(in, line); ++number) {
    Answer found;
    if (line.TooLong()) {
      err << "zekor: " << Where(number) << "the line is too long: " << line.characters
          << " characters, at most " << kMaxLineChars << "\n";
      found.status = kBadInputExitStatus;
    } else if (line.Blank()) {
      found.text = std::string();
    } else {
      found = answer(line.text, number);
    }
    status = std::max(status, found.status);
    if (!PutLine(out, err, found.text.value_or(kNoAnswerLine))) return kWriteFailedExitStatus;
  }
  return status;
}
