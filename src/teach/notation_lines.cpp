#include "teach/notation_lines.h"

#include "puzzle/notation.h"
#include "teach/turn_words.h"

std::vector<std::string> NotationLines() {
  // Each turn on the smallest cube that has it: the 4x4x4's inner layers on the 4x4x4.
  static constexpr struct {
    const char* turn;
    int n;
  } kShown[] = {
      {"R", 3}, {"R'", 3}, {"R2", 3}, {"L", 3},  {"U", 3},   {"D", 3}, {"F", 3}, {"B", 3}, {"M", 3},
      {"E", 3}, {"S", 3},  {"2R", 4}, {"Rw", 3}, {"3Rw", 4}, {"x", 3}, {"y", 3}, {"z", 3},
  };
  std::vector<std::string> lines;
  for (const auto& shown : kShown) {
    lines.push_back(TurnLine(ParseMoves(shown.turn, shown.n).moves, shown.n));
  }
  return lines;
}
