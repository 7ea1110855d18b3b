/*
 * Gives a move's undo codes and applies the move itself to ModelGrid, both layer by layer.
 */
#include "puzzle/apply_move.h"

#include "puzzle/history.h"
#include "puzzle/turns.h"

std::string UndoCodes(const PuzzleKind& kind, const Move& m) {
  std::string codes;
  // Three more button turns complete a full turn; one cancels a reversed turn.
  for (int layer = m.first; layer <= m.last; ++layer)
    codes.append(m.dir > 0 ? 3 : 1, MoveCodeChar(kind, m.axis, layer));
  return codes;
}

void ApplyMove(PuzzleState& state, const Move& m, int n) {
  const int s = TurnSign(m);
  for (int layer = m.first; layer <= m.last; ++layer) {
    TurnLayerCorners(state.ModelGrid, m.axis, layer, s * kQuarterTurn, n);
    SettleLayer(state, m.axis, layer, n, s);
  }
}
