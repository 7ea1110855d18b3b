/*
 * Builds tables of the model's quarter turns by writing each turn as text and parsing it, then
 * answers lookups by index. Each table is a function-local static, filled on the first call, so
 * later calls parse nothing and the returned references stay valid while the program runs.
 * InverseTurns needs no table, as it works on the turns themselves.
 */
#include "solve/pieces/notation_turns.h"

#include <array>
#include <cstdlib>
#include <string>

#include "puzzle/notation.h"

namespace {

const char kSuffix[3][2] = {"", "2", "'"};

std::vector<Move> Parsed(const std::string& text, int n) {
  ParsedMoves parsed = ParseMoves(text, n);
  // The texts are fixed here; a failure is a fault of this program, not of any input.
  if (!parsed.ok()) std::abort();
  return std::move(parsed.moves);
}

using TurnMoves = std::array<std::vector<Move>, 18>;

TurnMoves FaceTurnMoves(int n) {
  TurnMoves table;
  for (int index = 0; index < 18; ++index) {
    const FaceTurn turn = FaceTurn::FromIndex(index);
    // The quarters, 1 to 3, pick the suffix: for the face R they give R, R2 and R'.
    const std::string text =
        std::string(1, "URFDLB"[static_cast<int>(turn.face)]) + kSuffix[turn.quarters - 1];
    table[index] = Parsed(text, n);
  }
  return table;
}

}  // namespace

const std::vector<Move>& MovesOf(FaceTurn turn, int n) {
  static const TurnMoves kCube2 = FaceTurnMoves(2);
  static const TurnMoves kCube3 = FaceTurnMoves(3);
  return (n == 2 ? kCube2 : kCube3)[turn.Index()];
}

const std::vector<Move>& MovesOf(Cube4Turn turn) {
  static const std::array<std::vector<Move>, kCube4Turns> kTable = [] {
    std::array<std::vector<Move>, kCube4Turns> table;
    for (int t = 0; t < kCube4Turns; ++t) table[t] = Parsed(TurnText(Cube4Turn::FromIndex(t)), 4);
    return table;
  }();
  return kTable[turn.Index()];
}

const std::vector<Move>& WholeTurnMoves(int index) {
  static const std::array<std::vector<Move>, kWholeTurns> kTable = [] {
    std::array<std::vector<Move>, kWholeTurns> table;
    // Three turns to an axis: index 5 has 5 / 3 = 1 and 5 % 3 = 2, which is y'.
    for (int i = 0; i < kWholeTurns; ++i)
      table[i] = Parsed(std::string(1, "xyz"[i / 3]) + kSuffix[i % 3], 3);
    return table;
  }();
  return kTable[index];
}

std::vector<FaceTurn> InverseTurns(const std::vector<FaceTurn>& turns) {
  std::vector<FaceTurn> inverse(turns.rbegin(), turns.rend());
  // A turn and its inverse add up to four quarters: 1 becomes 3 and 2 stays 2, so R U2 turns into
  // U2 R'.
  for (FaceTurn& turn : inverse) turn.quarters = static_cast<std::uint8_t>(4 - turn.quarters);
  return inverse;
}

std::vector<Cube4Turn> InverseTurns(const std::vector<Cube4Turn>& turns) {
  std::vector<Cube4Turn> inverse(turns.rbegin(), turns.rend());
  for (Cube4Turn& turn : inverse) turn.quarters = static_cast<std::uint8_t>(4 - turn.quarters);
  return inverse;
}
