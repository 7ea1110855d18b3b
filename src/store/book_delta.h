#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/move.h"
#include "puzzle/state.h"
#include "store/kept_state.h"

// What changed in the kept state since the keeper last took it: the parts of the books that
// are new, and how much of the old ones stays. Taking one costs the window's thread only the
// new parts, however long the session.
struct BookDelta {
  // The books in full (a build, a restore, the first keep): the old ones do not matter.
  bool whole = false;
  PuzzleChoice puzzle = PuzzleChoice::Cube3;
  std::optional<LatticePosition> cubies;  // nothing: the model was not at rest
  std::int32_t move_count = 0;
  std::int32_t sort_mode = 1;
  bool trimmed = false;
  // The history: the oldest `history_dropped` codes go, of the rest the oldest `history_same`
  // stay, and `history_front` goes before them.
  std::size_t history_dropped = 0, history_same = 0;
  std::string history_front;
  // The lists: the first `*_dropped` go, the next `*_same` stay, the tail follows them.
  std::size_t log_dropped = 0, log_same = 0;
  std::vector<Move> log_tail;
  std::size_t undo_dropped = 0, undo_same = 0;
  std::vector<UndoStep> undo_tail;
  std::size_t redo_same = 0;
  std::vector<UndoStep> redo_tail;

  friend bool operator==(const BookDelta&, const BookDelta&) = default;
};

// The whole state as a delta, and the kept state a whole delta makes (nothing if the model
// was not at rest).
BookDelta WholeDelta(const PuzzleState& state, PuzzleChoice puzzle);
std::optional<KeptState> WholeState(const BookDelta& delta);

// Takes what changed in `state` since its marks were last reset, or everything with `whole`
// (or when the marks say so), and resets its marks.
BookDelta TakeDelta(PuzzleState& state, PuzzleChoice puzzle, bool whole);

// The keeper's copy of the kept state, brought up to date by deltas at the cost of the
// delta. The history is held oldest first, so that its newest end is the one that changes.
class KeptMirror {
 public:
  void Reset(const KeptState& kept);
  bool Valid() const { return valid_; }
  // Applies a delta that is not whole; an empty string on success, otherwise what does not
  // fit (the mirror is then invalid until the next Reset).
  std::string Apply(const BookDelta& delta);
  // The state as the kept file holds it (copies the books: a snapshot's cost).
  KeptState State() const;
  // The checks of one delta's new parts against the whole, at the delta's cost: codes, turns
  // and steps valid for the puzzle, limits, the cubies a position, the undo steps in front of
  // the history. The replays of the whole books run when a snapshot is written.
  std::string CheckLatest(const BookDelta& delta) const;

  std::size_t HistorySize() const { return history_oldest_first_.size(); }
  std::size_t LogSize() const { return kept_.move_log.size(); }
  std::size_t UndoSize() const { return kept_.undo.size(); }
  std::size_t RedoSize() const { return kept_.redo.size(); }

 private:
  bool valid_ = false;
  KeptState kept_;  // its history stays empty: held below, oldest first
  std::string history_oldest_first_;
};
