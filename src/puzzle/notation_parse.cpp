// Reading cube notation into quarter turns.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>

#include "puzzle/notation.h"
#include "puzzle/notation_faces.h"

namespace {

// A byte that does not start a valid UTF-8 sequence counts as one character and reads as
// U+FFFD, so positions stay meaningful and error messages stay valid UTF-8.
constexpr char32_t kReplacement = 0xFFFD;

std::u32string Decode(std::string_view s) {
  static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  std::u32string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t len = b < 0x80             ? 1
                            : (b & 0xE0) == 0xC0 ? 2
                            : (b & 0xF0) == 0xE0 ? 3
                            : (b & 0xF8) == 0xF0 ? 4
                                                 : 0;
    char32_t cp = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
    bool valid = len > 0 && i + len <= s.size();
    for (std::size_t c = 1; valid && c < len; ++c) {
      const auto cb = static_cast<unsigned char>(s[i + c]);
      valid = (cb & 0xC0) == 0x80;
      cp = (cp << 6) | (cb & 0x3F);
    }
    valid = valid && cp >= kLeast[len] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    out.push_back(valid ? cp : kReplacement);
    i += valid ? len : 1;
  }
  return out;
}

void Encode(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// White space as pasted from editors and web pages, including no-break and thin spaces and
// a byte order mark.
bool IsSeparator(char32_t c) {
  return c == ' ' || (c >= '\t' && c <= '\r') || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) ||
         c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool IsPrime(char32_t c) {
  return c == '\'' || c == 0x2019 || c == 0x2032;
}

bool IsDigit(char32_t c) {
  return c >= '0' && c <= '9';
}

enum class Fault { kUnknown, kNoLayer, kUnclosed, kUnopened, kBadCount, kTooMany, kTooLong };

std::string Message(Fault fault, const std::string& token, int position) {
  const std::string where = "„" + token + "“ an Stelle " + std::to_string(position);
  const std::string turns = std::to_string(kMaxNotationTurns);
  switch (fault) {
    case Fault::kUnknown:
      return "Unbekannter Zug " + where + ".";
    case Fault::kNoLayer:
      return "Diese Ebene hat das Puzzle nicht: " + where + ".";
    case Fault::kUnclosed:
      return "Klammer nicht geschlossen: " + where + ".";
    case Fault::kUnopened:
      return "Schließende Klammer ohne öffnende: " + where + ".";
    case Fault::kBadCount:
      return "Ungültige Wiederholungszahl " + where + " (erlaubt sind 1 bis " + turns + ").";
    case Fault::kTooMany:
      return "Zu viele Züge (höchstens " + turns + "): " + where + ".";
    case Fault::kTooLong:
    default:
      return "Zu lang: mehr als " + std::to_string(kMaxNotationChars) + " Zeichen (ab Stelle " +
             std::to_string(position) + ").";
  }
}

// Reads one text. Groups are kept on a stack rather than by recursion, and every repeat is
// checked against the turn limit before it is expanded, so the work is bounded by the limits.
class Reader {
 public:
  Reader(std::u32string text, int n) : text_(std::move(text)), n_(n) {}

  ParsedMoves Run() {
    while (!error_ && p_ < text_.size()) Step();
    if (!error_ && !groups_.empty()) Fail(Fault::kUnclosed, groups_.back().open, 1);
    ParsedMoves result;
    if (error_) {
      result.error = std::move(error_);
    } else {
      result.moves = std::move(moves_);
    }
    return result;
  }

 private:
  struct Group {
    std::size_t open;        // index of its "("
    std::size_t first_move;  // its first quarter turn in moves_
    int turns = 0;           // turns written in it, inner groups expanded
  };

  void Step() {
    const char32_t c = text_[p_];
    if (IsSeparator(c)) {
      ++p_;
    } else if (StartsComment(p_)) {
      while (p_ < text_.size() && text_[p_] != '\n' && text_[p_] != '\r') ++p_;
    } else if (c == '(') {
      groups_.push_back({p_, moves_.size()});
      ++p_;
    } else if (c == ')') {
      CloseGroup();
    } else {
      ReadTurn();
    }
  }

  bool StartsComment(std::size_t i) const {
    return text_[i] == '/' && i + 1 < text_.size() && text_[i + 1] == '/';
  }
  // Anything that can stand as a turn's letter; unknown letters are read too, to be named.
  bool IsLetterAt(std::size_t i) const {
    if (i >= text_.size()) return false;
    const char32_t c = text_[i];
    return !IsSeparator(c) && !IsDigit(c) && !IsPrime(c) && c != '(' && c != ')' &&
           !StartsComment(i);
  }

  // Reads the digits at p_; values above the turn limit read as one more than it, which
  // every check rejects.
  int ReadNumber() {
    int value = 0;
    while (p_ < text_.size() && IsDigit(text_[p_])) {
      value = std::min(value * 10 + static_cast<int>(text_[p_] - '0'), kMaxNotationTurns + 1);
      ++p_;
    }
    return value;
  }

  int& OpenTurns() { return groups_.empty() ? top_turns_ : groups_.back().turns; }

  void CloseGroup() {
    if (groups_.empty()) return Fail(Fault::kUnopened, p_, 1);
    const Group group = groups_.back();
    groups_.pop_back();
    const std::size_t count_at = ++p_;
    const int count = count_at < text_.size() && IsDigit(text_[count_at]) ? ReadNumber() : 1;
    if (count < 1 || count > kMaxNotationTurns)
      return Fail(Fault::kBadCount, count_at, p_ - count_at);
    // Every turn written so far in open groups stays in the total, so this bound is exact.
    written_ += group.turns * (count - 1);
    if (written_ > kMaxNotationTurns) return Fail(Fault::kTooMany, count_at, p_ - count_at);
    OpenTurns() += group.turns * count;
    const std::size_t end = moves_.size();
    moves_.reserve(end + (end - group.first_move) * static_cast<std::size_t>(count - 1));
    for (int r = 1; r < count; ++r) {
      for (std::size_t m = group.first_move; m < end; ++m) moves_.push_back(moves_[m]);
    }
  }

  // One turn: an optional layer prefix, a letter (and "w"), a suffix of digits and primes.
  void ReadTurn() {
    const std::size_t start = p_;
    const bool has_prefix = IsDigit(text_[p_]);
    const int k = ReadNumber();
    if (!IsLetterAt(p_)) {
      // Digits with no letter, or a prime with no turn before it.
      if (!has_prefix) ReadSuffix();
      return Fail(Fault::kUnknown, start, p_ - start);
    }
    const char32_t letter = text_[p_++];
    const FaceLetter* face = FindFace(letter);
    bool wide = face != nullptr && letter >= 'a';
    if (face != nullptr && !wide && p_ < text_.size() && text_[p_] == 'w') {
      wide = true;
      ++p_;
    }
    const int suffix = ReadSuffix();
    const std::size_t length = p_ - start;
    if (suffix == 0) return Fail(Fault::kUnknown, start, length);

    Move move;
    int dir = 0;
    if (face != nullptr) {
      dir = face->dir;
      if (wide) {
        const int layers = has_prefix ? k : 2;
        if (layers < 2 || layers > std::max(2, n_ - 1)) return Fail(Fault::kNoLayer, start, length);
        move = face->from_top ? Move{face->axis, n_ + 1 - layers, n_, dir}
                              : Move{face->axis, 1, layers, dir};
      } else {
        const int layer = has_prefix ? k : 1;
        if (layer < 1 || layer > n_ - 1) return Fail(Fault::kNoLayer, start, length);
        move = LayerMove(face->axis, LayerFromFace(*face, layer, n_), dir);
      }
    } else if (const AxisLetter* a = FindAxisLetter(kSliceLetters, letter)) {
      if (has_prefix) return Fail(Fault::kUnknown, start, length);
      if (n_ != 3) return Fail(Fault::kNoLayer, start, length);
      move = LayerMove(a->axis, 2, a->dir);
    } else if (const AxisLetter* a = FindAxisLetter(kRotationLetters, letter)) {
      if (has_prefix) return Fail(Fault::kUnknown, start, length);
      move = WholeMove(a->axis, n_, a->dir);
    } else {
      return Fail(Fault::kUnknown, start, length);
    }
    if (++written_ > kMaxNotationTurns) return Fail(Fault::kTooMany, start, length);
    ++OpenTurns();
    if (suffix < 0) move = Inverse(move);
    for (int q = 0; q < std::abs(suffix); ++q) moves_.push_back(move);
  }

  // Reads the run of digits and primes after a letter: +-1 for "" and "'", +-2 for "2", "2'"
  // and "'2" (negative when inverted), 0 for anything else.
  int ReadSuffix() {
    std::string shape;
    while (p_ < text_.size() && (IsDigit(text_[p_]) || IsPrime(text_[p_]))) {
      shape += IsPrime(text_[p_]) ? '\'' : text_[p_] == '2' ? '2' : '9';
      ++p_;
    }
    if (shape.empty()) return 1;
    if (shape == "'") return -1;
    if (shape == "2") return 2;
    if (shape == "2'" || shape == "'2") return -2;
    return 0;
  }

  static const FaceLetter* FindFace(char32_t c) {
    for (const FaceLetter& f : kFaceLetters) {
      if (c == static_cast<char32_t>(f.letter) || c == static_cast<char32_t>(f.letter - 'A' + 'a'))
        return &f;
    }
    return nullptr;
  }
  static const AxisLetter* FindAxisLetter(const std::array<AxisLetter, 3>& letters, char32_t c) {
    for (const AxisLetter& a : letters) {
      if (c == static_cast<char32_t>(a.letter)) return &a;
    }
    return nullptr;
  }

  void Fail(Fault fault, std::size_t start, std::size_t length) {
    std::string token;
    for (std::size_t i = start; i < start + length; ++i) Encode(text_[i], token);
    const int position = static_cast<int>(start) + 1;
    error_ = NotationError{token, position, Message(fault, token, position)};
  }

  std::u32string text_;
  int n_;
  std::size_t p_ = 0;
  std::vector<Move> moves_;
  std::vector<Group> groups_;
  int top_turns_ = 0;
  int written_ = 0;  // turns written so far, groups closed so far expanded
  std::optional<NotationError> error_;
};

}  // namespace

ParsedMoves ParseMoves(std::string_view utf8_text, int n) {
  // A code point takes at most four bytes: longer text is too long without decoding it.
  const bool surely_long = utf8_text.size() > 4 * static_cast<std::size_t>(kMaxNotationChars);
  std::u32string text = surely_long ? std::u32string() : Decode(utf8_text);
  if (surely_long || text.size() > static_cast<std::size_t>(kMaxNotationChars)) {
    ParsedMoves result;
    const int position = kMaxNotationChars + 1;
    result.error = NotationError{"", position, Message(Fault::kTooLong, "", position)};
    return result;
  }
  return Reader(std::move(text), n).Run();
}
