// The turns that make the built puzzle show a painted sheet.

#include <algorithm>
#include <memory>

#include "puzzle/apply_move.h"
#include "puzzle/build.h"
#include "solve/pieces/facelets.h"
#include "solve/pieces/notation_turns.h"
#include "solve/pieces/sheet_pieces.h"
#include "solve/pieces/upright_turns.h"

namespace {

// The index of the 4x4x4's block turn that `moves` stand for, or -1.
int Cube4TurnOf(const std::vector<Move>& moves) {
  for (int t = 0; t < kCube4Turns; ++t)
    if (MovesOf(Cube4Turn::FromIndex(t)) == moves) return t;
  return -1;
}

int WholeTurnOf(const std::vector<Move>& moves) {
  for (int t = 0; t < kWholeTurns; ++t)
    if (WholeTurnMoves(t) == moves) return t;
  return -1;
}

// The colour of each face once `answer` is played on the painted puzzle; nothing for an answer
// that is not the solver's.
std::optional<FaceColours> ColoursAfter(const SheetReading& reading, SolvePuzzle puzzle,
                                        const SolveResult& answer) {
  const FaceColours built = BuiltColours();
  if (puzzle == SolvePuzzle::Cube4) {
    Facelets f = reading.facelets;
    for (const auto& turn : answer.turns) {
      const int t = Cube4TurnOf(turn);
      if (t < 0) return std::nullopt;
      f = Turned(f, t);
    }
    FaceColours colours;
    for (int face = 0; face < kFaces; ++face)
      colours.of[face] = built.of[f[face * kCube4Stickers / kFaces]];
    return colours;
  }
  // Face turns keep the 3x3x3's centres and the 2x2x2's down-back-left corner where they are;
  // only whole turns (the cylinder's last) carry the colours of the faces.
  FaceColours colours = reading.colours;
  for (const auto& turn : answer.turns) {
    const int t = WholeTurnOf(turn);
    if (t >= 0) colours = AfterWholeTurn(colours, t);
  }
  return colours;
}

}  // namespace

std::optional<std::vector<Move>> MovesToSheet(const FaceletSheet& sheet, SolvePuzzle puzzle,
                                              const SolveResult& answer) {
  if (answer.status != SolveResult::Status::Solved) return std::nullopt;
  const SheetReading reading = ReadSheet(sheet, puzzle);
  if (!reading.check.ok()) return std::nullopt;
  const std::optional<FaceColours> after = ColoursAfter(reading, puzzle, answer);
  if (!after) return std::nullopt;
  const int n = SheetOrder(puzzle);
  // The built puzzle turned as a whole to stand as the answer leaves the painted one: the turns
  // that would stand it up, undone.
  std::vector<Move> moves;
  const std::vector<int> upright = UprightTurns(*after);
  for (auto t = upright.rbegin(); t != upright.rend(); ++t) {
    const std::vector<Move>& whole = WholeTurnMoves(*t);
    for (auto m = whole.rbegin(); m != whole.rend(); ++m)
      moves.push_back(Inverse(WholeMove(m->axis, n, m->dir)));
  }
  const std::vector<Move> solve = answer.Moves();
  for (auto m = solve.rbegin(); m != solve.rend(); ++m) moves.push_back(Inverse(*m));
  if (puzzle == SolvePuzzle::Cylinder) return moves;  // its model is built in another room
  auto state = std::make_unique<PuzzleState>();
  BuildCube(*state, n);
  for (const Move& m : moves) ApplyMove(*state, m, n);
  if (SheetOf(state->ModelGrid, n) != sheet) return std::nullopt;
  return moves;
}
