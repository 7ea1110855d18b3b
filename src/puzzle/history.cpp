/*
 * Maps layer turns to one-character codes and back, and shortens strings of them.
 */
#include "puzzle/history.h"

#include <array>

char MoveCodeChar(const PuzzleKind& kind, Axis axis, int layer) {
  return static_cast<char>('0' + kind.codes_per_row * static_cast<int>(axis) + layer);
}

DecodedMove DecodeMove(const PuzzleKind& kind, char code) {
  const int n = code - '0';
  // With 3 codes per row, '5' gives row 1 (x), layer 2.
  return {static_cast<Axis>((n - 1) / kind.codes_per_row), (n - 1) % kind.codes_per_row + 1};
}

void RemoveFullTurns(std::string& history) {
  for (char v = '1'; v <= '9'; ++v) {
    const std::string four(4, v);
    // Searches from the start again, since an erase can join a new run.
    for (auto pos = history.find(four); pos != std::string::npos; pos = history.find(four))
      history.erase(pos, 4);
  }
}

void CondenseLog(std::string& log, int max_code) {
  std::array<int, 13> count{};
  for (char ch : log) {
    const int code = ch - '0';
    if (code >= 1 && code <= max_code) ++count[code];
  }
  log.clear();
  // Six turns leave two; inserting at the front puts higher codes first.
  for (int c = 1; c <= max_code; ++c) log.insert(0, count[c] % 4, static_cast<char>('0' + c));
}
