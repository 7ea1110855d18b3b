// libFuzzer target of the kept file's reader: any bytes are read without a crash, and a file
// that is accepted restores to a puzzle at rest whose history, played with the model's own
// turns, gives the solved puzzle.

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "puzzle/history.h"
#include "puzzle/turns.h"
#include "store/state_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const DecodeResult decoded =
      Decode(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  if (!decoded.state) return 0;
  const KeptState& kept = *decoded.state;
  const PuzzleKind& kind = KindOf(kept.puzzle);
  auto state = std::make_unique<PuzzleState>();
  RestoreInto(kept, *state);
  if (!ToLattice(state->ModelGrid, kept.puzzle, 1e-9)) std::abort();
  if (kept.trimmed) return 0;  // trimmed books lead back to a position of their own
  for (char code : state->MoveHistory) {
    const DecodedMove move = DecodeMove(kind, code);
    const int s = ButtonDirection(move.axis);
    TurnLayerCorners(state->ModelGrid, move.axis, move.layer, s * kQuarterTurn, kind.n);
    SettleLayer(*state, move.axis, move.layer, kind.n, s);
  }
  if (ToLattice(state->ModelGrid, kept.puzzle, 1e-9) != SolvedPosition(kept.puzzle)) std::abort();
  return 0;
}
