#pragma once

// Standard cube notation: text such as "R U R' U' (M2 U)2 x" read into quarter turns and
// quarter turns written back as text. N is the puzzle's order; the cylinder reads as N = 3.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/move.h"

// Limits on pasted text, so that a bad paste can neither hang the program nor fill memory.
// Characters are Unicode code points; turns are counted as written after expanding repeated
// groups, "R2" counting as one.
inline constexpr int kMaxNotationChars = 10000;
inline constexpr int kMaxNotationTurns = 1000;

// What is wrong with a text and where, for a message box.
struct NotationError {
  std::string token;    // the offending piece of text as written (UTF-8); empty if none
  int position = 0;     // 1-based, counted in characters
  std::string message;  // a short German sentence naming token and position
};

struct ParsedMoves {
  std::vector<Move> moves;  // empty whenever there is an error
  std::optional<NotationError> error;

  bool ok() const { return !error; }
};

// Reads the text into quarter turns for a puzzle of order n: "R2" gives two equal moves,
// "R'" one move against R. Tokens may be separated by white space or written together
// ("RUR'U'"); "//" starts a comment to the end of the line; "( ... )" groups, optionally
// followed by a repeat count, nest. Accepted: R L U D F B, with "w" or in lower case for the
// two outer layers (a prefix k for k outer layers), a prefix k for the k-th single layer from
// that face, M E S on N = 3, x y z; suffixes ' (also ’ and ′), 2, 2' and '2.
ParsedMoves ParseMoves(std::string_view utf8_text, int n);

// The canonical name of one quarter turn: "R", "R'", "M", "2L", "Rw", "3Rw", "x'" ... A
// move with no single name (layers 2..3 of the 4x4x4) gives its layers one by one, separated
// by spaces, so that the text always parses back to the same turns.
std::string MoveName(const Move& m, int n);

// The moves separated by spaces, two equal consecutive quarter turns written as one: "R2",
// "R2'". ParseMoves gives the moves back, a move with no single name as its layers.
std::string FormatMoves(const std::vector<Move>& moves, int n);
