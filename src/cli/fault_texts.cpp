/*
 * Words the faults of the solver, the facelet reader and the notation reader as English phrases
 * with no full stop or newline, ready to stand inside a longer message. FaultText and
 * FaceletFaultText both draw on Sentence, so a twisted corner reads the same whichever check found
 * it. Faults that depend on the input text get helpers of their own, and input bytes pass through
 * Quoted before they enter a message.
 */
#include "cli/fault_texts.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "cli/printable_bytes.h"
#include "cli/puzzle_names.h"

namespace {

// The sentence of each fault that needs no more than the stickers it concerns.
const char* Sentence(FaceletFault fault) {
  switch (fault) {
    case FaceletFault::EmptySticker:
      return "stickers are empty";
    case FaceletFault::CentreArrangement:
      return "the centres stand as on no real cube";
    case FaceletFault::RepeatedColour:
      return "a piece shows one colour twice";
    case FaceletFault::OppositeColours:
      return "a piece shows the colours of two opposite faces";
    case FaceletFault::MirroredCorner:
      return "a corner is the mirror image of a real one";
    case FaceletFault::DuplicatePiece:
      return "a piece is there twice";
    case FaceletFault::CornerTwist:
      return "a corner is twisted in place";
    case FaceletFault::EdgeFlip:
      return "an edge is flipped in place";
    case FaceletFault::Parity:
      return "two pieces are swapped";
    case FaceletFault::UnpairedWing:
      return "wings do not pair into edges";
    // FaceletFaultText words these itself and does not pass them on. Naming them instead of
    // writing a default lets the compiler warn when a new fault has no sentence.
    case FaceletFault::None:
    case FaceletFault::WrongLength:
    case FaceletFault::BadLetter:
    case FaceletFault::ColourCount:
      break;
  }
  return "it cannot be read";
}

// 'bytes' between single quotes, escaped for the terminal.
std::string Quoted(std::string_view bytes) {
  std::string text(1, '\'');
  text += PrintableBytes(bytes);
  text += '\'';
  return text;
}

// " (stickers 3, 10, 21)": the places counted from 1 along the string.
std::string Places(const std::vector<int>& stickers) {
  // No stickers, no brackets: the sentence then stands alone. Indexes {2, 9, 20} give " (stickers
  // 3, 10, 21)".
  if (stickers.empty()) return "";
  std::string text = stickers.size() == 1 ? " (sticker " : " (stickers ";
  for (std::size_t s = 0; s < stickers.size(); ++s) {
    if (s > 0) text += ", ";
    text += std::to_string(stickers[s] + 1);
  }
  return text + ")";
}

// "'x' at position 31 is none of U R F D L B" for the character starting at byte `at`.
std::string BadLetterText(std::string_view text, std::size_t at) {
  // substr throws for a start beyond the end; clamped, such an offset quotes an empty string
  // instead.
  at = std::min(at, text.size());
  const std::string_view rest = text.substr(at);
  // `at` counts bytes but the message counts characters: in "éx" the x is at byte 2, yet at
  // position 2, since é takes two bytes.
  const std::size_t position = CharacterCount(text.substr(0, at)) + 1;
  return Quoted(rest.substr(0, CharacterLength(rest))) + " at position " +
         std::to_string(position) + " is none of U R F D L B";
}

// "each colour belongs on 9 stickers: U on 10, F on 8".
std::string ColourCountText(const std::string& text, int n) {
  // The text is parsed again to count its stickers by colour. Negative values are skipped because
  // they would index outside `count`.
  const FaceletParse parse = ParseFaceletString(text, n);
  std::array<int, kFaces> count{};
  if (parse.sheet)
    for (std::int8_t c : parse.sheet->sticker)
      if (c >= 0) ++count[c];
  // Only colours off the expected number are named: for n = 3, ten U and eight F are listed and a
  // colour with nine is left out.
  std::string counts;
  for (int c = 0; c < kFaces; ++c)
    if (count[c] != n * n)
      counts += std::string(counts.empty() ? "" : ", ") + kFaceletLetters[c] + " on " +
                std::to_string(count[c]);
  return "each colour belongs on " + std::to_string(n * n) + " stickers: " + counts;
}

}  // namespace

std::string FaultText(SolveFault fault) {
  switch (fault) {
    case SolveFault::NotPieces:
      return "its cubies are not the pieces of a puzzle at rest";
    case SolveFault::CornerTwist:
      return Sentence(FaceletFault::CornerTwist);
    case SolveFault::EdgeFlip:
      return Sentence(FaceletFault::EdgeFlip);
    case SolveFault::Parity:
      return Sentence(FaceletFault::Parity);
    case SolveFault::None:
      break;
  }
  return "it cannot be read";
}

std::string FaceletFaultText(const FaceletCheck& check, const std::string& text,
                             SolvePuzzle puzzle) {
  const int n = SheetOrder(puzzle);
  switch (check.fault) {
    case FaceletFault::None:
      return "nothing is wrong";
    case FaceletFault::WrongLength: {
      // Every character but the blanks is a sticker here: any other is a BadLetter.
      const auto stickers =
          std::count_if(text.begin(), text.end(), [](char c) { return !IsFaceletBlank(c); });
      // For n = 3 and 53 letters: "the string has 53 stickers, the 3x3x3 54".
      return "the string has " + std::to_string(stickers) + " stickers, the " + NameOf(puzzle) +
             " " + std::to_string(6 * n * n);
    }
    case FaceletFault::BadLetter:
      // The first entry serves here as a byte offset into `text`, not as a sticker index as in
      // Places; an empty list falls back to byte 0.
      return BadLetterText(text, check.stickers.empty() ? 0 : check.stickers.front());
    case FaceletFault::ColourCount:
      return ColourCountText(text, n);
    default:
      return Sentence(check.fault) + Places(check.stickers);
  }
}

std::string CannotReadText(const NotationError& error) {
  // Without a token there is nothing to quote, so the message speaks of the turns as a whole. The
  // position is printed as it comes, with no 1 added.
  const std::string what = error.token.empty() ? "the turns" : Quoted(error.token);
  return "cannot read " + what + " at position " + std::to_string(error.position);
}
