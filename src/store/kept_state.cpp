/*
 * Moves a puzzle between the live state and its kept form. Capture snaps the model to the lattice
 * and copies the books beside it; RestoreInto builds the puzzle afresh and lays the kept cubies
 * and books over it.
 */
#include "store/kept_state.h"

#include "cylinder/cylinder.h"
#include "puzzle/build.h"
#include "puzzle/view_grid.h"
#include "store/state_check.h"
#include "store/store_limits.h"

CaptureResult Capture(const PuzzleState& state, PuzzleChoice puzzle) {
  auto cubies = ToLattice(state.ModelGrid, puzzle, store_limits::kLatticeTolerance);
  if (!cubies) return {std::nullopt, "the puzzle is not at rest"};
  // Positional: the order must follow KeptState's fields.
  KeptState kept{
      puzzle,        std::move(*cubies), state.MoveCount, state.MoveHistory, state.SortMode,
      state.MoveLog, state.UndoList,     state.RedoList,  state.BooksTrimmed};
  // The same checks as at start, so that nothing is written that the next start refuses.
  if (std::string error = CheckKept(kept); !error.empty()) return {std::nullopt, error};
  return {std::move(kept), {}};
}

void RestoreInto(const KeptState& kept, PuzzleState& state) {
  BeginSelection(state);
  if (IsCylinder(kept.puzzle)) {
    BuildCylinder(state);
  } else {
    BuildCube(state, KindOf(kept.puzzle).n);
  }
  // Must follow the build: for a cube WriteToGrid leaves the shapes alone, so they are the ones
  // the build made.
  WriteToGrid(kept.cubies, kept.puzzle, state.ModelGrid);
  ShowModel(state, kept.cubies.n);
  state.MoveCount = kept.move_count;
  state.MoveHistory = kept.history;
  state.SortMode = kept.sort_mode;
  state.MoveLog = kept.move_log;
  state.UndoList = kept.undo;
  state.RedoList = kept.redo;
  state.BooksTrimmed = kept.trimmed;
}
