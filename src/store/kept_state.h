#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/move.h"
#include "puzzle/puzzle_choice.h"
#include "puzzle/state.h"
#include "store/lattice.h"

// What the program keeps of the puzzle shown between runs: which puzzle, its cubies exactly,
// and the books that go with them.
struct KeptState {
  PuzzleChoice puzzle = PuzzleChoice::Cube3;
  LatticePosition cubies;
  std::int32_t move_count = 0;
  std::string history;  // MoveHistory
  std::int32_t sort_mode = 1;
  std::vector<Move> move_log;
  std::vector<UndoStep> undo;  // newest last
  std::vector<UndoStep> redo;  // newest last
  // The oldest of the history and the move log were dropped at their bounds: they lead back
  // not to the solved puzzle but to where it stood then (PuzzleState::BooksTrimmed).
  bool trimmed = false;

  friend bool operator==(const KeptState&, const KeptState&) = default;
};

struct CaptureResult {
  std::optional<KeptState> state;
  std::string error;  // set when nothing was captured
};

// Takes the puzzle at rest out of the live state. Fails if a corner is off the lattice (a
// turn still running) or the state exceeds a limit of the file, so that nothing is written
// that the next start would refuse.
CaptureResult Capture(const PuzzleState& state, PuzzleChoice puzzle);

// Makes `state` the kept one: a new selection of the kept puzzle (the build epoch moves on, so
// a turn still running gives up), its cubies and books, and the view of it. The window then
// checks the puzzle's radio button, shows the counter and paints.
void RestoreInto(const KeptState& kept, PuzzleState& state);
