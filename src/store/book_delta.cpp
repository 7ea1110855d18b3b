/*
 * Carries changes in the books from the live puzzle state to a second copy of them. TakeDelta uses
 * the state's marks to cut out the new end of each book, then resets the marks, so the next delta
 * starts where this one ended. KeptMirror is filled by Reset, after which Apply joins deltas onto
 * it and CheckLatest examines the result. Deltas have to be applied in the order they were taken,
 * since their counts refer to the books as the previous one left them.
 */
#include "store/book_delta.h"

#include <algorithm>

#include "puzzle/books.h"
#include "store/state_check.h"
#include "store/store_limits.h"

namespace {

template <typename T>
std::vector<T> TailFrom(const std::vector<T>& list, std::size_t from) {
  // `from` must not exceed the list's size; equal to it, the tail is empty.
  return {list.begin() + static_cast<std::ptrdiff_t>(from), list.end()};
}

// Drops the first `dropped`, keeps the next `same`, appends the tail.
template <typename T>
void Splice(std::vector<T>& list, std::size_t dropped, std::size_t same,
            const std::vector<T>& tail) {
  list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(dropped));
  // Only shortens, as Apply has checked that `same` entries remain: [1,2,3,4] with 1 dropped, 2
  // same and tail [9] becomes [2,3,9].
  list.resize(same);
  list.insert(list.end(), tail.begin(), tail.end());
}

}  // namespace

// The dropped and same counts stay zero, so the front and the tails hold the complete books.
BookDelta WholeDelta(const PuzzleState& state, PuzzleChoice puzzle) {
  BookDelta d;
  d.whole = true;
  d.puzzle = puzzle;
  d.cubies = ToLattice(state.ModelGrid, puzzle, store_limits::kLatticeTolerance);
  d.move_count = state.MoveCount;
  d.sort_mode = state.SortMode;
  d.trimmed = state.BooksTrimmed;
  d.history_front = state.MoveHistory;
  d.log_tail = state.MoveLog;
  d.undo_tail = state.UndoList;
  d.redo_tail = state.RedoList;
  return d;
}

std::optional<KeptState> WholeState(const BookDelta& d) {
  if (!d.cubies) return std::nullopt;
  // The values are matched by position, so their order has to follow KeptState's.
  return KeptState{d.puzzle,   *d.cubies,   d.move_count, d.history_front, d.sort_mode,
                   d.log_tail, d.undo_tail, d.redo_tail,  d.trimmed};
}

BookDelta TakeDelta(PuzzleState& state, PuzzleChoice puzzle, bool whole) {
  const BookMarks& m = state.Marks;
  if (whole || m.all_changed) {
    BookDelta d = WholeDelta(state, puzzle);
    MarkBooksTaken(state);
    return d;
  }
  BookDelta d;
  d.puzzle = puzzle;
  d.cubies = ToLattice(state.ModelGrid, puzzle, store_limits::kLatticeTolerance);
  d.move_count = state.MoveCount;
  d.sort_mode = state.SortMode;
  d.trimmed = state.BooksTrimmed;
  const std::string& h = state.MoveHistory;
  d.history_dropped = m.history_dropped;
  // The cap keeps the subtraction below from wrapping when the book is now shorter than the mark.
  // With 10 codes and a mark of 7, the first 3 codes are new; with a mark of 12, none are.
  d.history_same = std::min(m.history_same, h.size());
  d.history_front = h.substr(0, h.size() - d.history_same);
  d.log_dropped = m.log_dropped;
  d.log_same = std::min(m.log_same, state.MoveLog.size());
  d.log_tail = TailFrom(state.MoveLog, d.log_same);
  d.undo_dropped = m.undo_dropped;
  d.undo_same = std::min(m.undo_same, state.UndoList.size());
  d.undo_tail = TailFrom(state.UndoList, d.undo_same);
  d.redo_same = std::min(m.redo_same, state.RedoList.size());
  d.redo_tail = TailFrom(state.RedoList, d.redo_same);
  // Must come last: `m` refers to the marks inside `state`, which this resets.
  MarkBooksTaken(state);
  return d;
}

void KeptMirror::Reset(const KeptState& kept) {
  kept_ = kept;
  history_oldest_first_.assign(kept.history.rbegin(), kept.history.rend());
  kept_.history.clear();
  valid_ = true;
}

std::string KeptMirror::Apply(const BookDelta& d) {
  if (!valid_) return "there is no kept state to continue";
  if (d.whole || d.puzzle != kept_.puzzle) return "the delta is not one of this puzzle's";
  if (!d.cubies) return "the puzzle is not at rest";
  const auto fits = [](std::size_t size, std::size_t dropped, std::size_t same) {
    // The first test protects the second, whose unsigned subtraction would wrap if more were
    // dropped than there is.
    return dropped <= size && same <= size - dropped;
  };
  std::string& h = history_oldest_first_;
  if (!fits(h.size(), d.history_dropped, d.history_same) ||
      !fits(kept_.move_log.size(), d.log_dropped, d.log_same) ||
      !fits(kept_.undo.size(), d.undo_dropped, d.undo_same) ||
      !fits(kept_.redo.size(), 0, d.redo_same))
    return "the books do not continue the kept ones";
  // Checked above: nothing below fails, so the mirror stays whole.
  h.erase(0, d.history_dropped);
  h.resize(d.history_same);
  // The front arrives newest first, hence the reversal. Holding "ABCD", with 1 dropped, 2 same and
  // front "XY", gives "BCYX", which State returns as "XYCB".
  h.append(d.history_front.rbegin(), d.history_front.rend());
  Splice(kept_.move_log, d.log_dropped, d.log_same, d.log_tail);
  Splice(kept_.undo, d.undo_dropped, d.undo_same, d.undo_tail);
  Splice(kept_.redo, 0, d.redo_same, d.redo_tail);
  kept_.cubies = *d.cubies;
  kept_.move_count = d.move_count;
  kept_.sort_mode = d.sort_mode;
  kept_.trimmed = d.trimmed;
  return {};
}

KeptState KeptMirror::State() const {
  KeptState kept = kept_;
  kept.history.assign(history_oldest_first_.rbegin(), history_oldest_first_.rend());
  return kept;
}

std::string KeptMirror::CheckLatest(const BookDelta& d) const {
  // Holds only the delta's new entries, beside the mirror's current position and counters, so the
  // entry check skips the old entries. Call this after Apply with the same delta, because the
  // sizes and the undo match below are read from the mirror.
  KeptState latest;
  latest.puzzle = kept_.puzzle;
  latest.cubies = kept_.cubies;
  latest.move_count = kept_.move_count;
  latest.sort_mode = kept_.sort_mode;
  latest.history = d.history_front;
  latest.move_log = d.log_tail;
  latest.undo = d.undo_tail;
  latest.redo = d.redo_tail;
  if (std::string e = CheckBookEntries(latest); !e.empty()) return e;
  if (HistorySize() > static_cast<std::size_t>(store_limits::kMaxHistoryCodes))
    return "the history is longer than " + std::to_string(store_limits::kMaxHistoryCodes) +
           " codes";
  if (LogSize() > static_cast<std::size_t>(store_limits::kMaxMoveLog))
    return "the move log is longer than " + std::to_string(store_limits::kMaxMoveLog) + " turns";
  if (UndoSize() > static_cast<std::size_t>(store_limits::kMaxListSteps) ||
      RedoSize() > static_cast<std::size_t>(store_limits::kMaxListSteps))
    return "an undo or redo list is longer than " + std::to_string(store_limits::kMaxListSteps) +
           " steps";
  // The newest undo step's codes stand at the newest end of the history, the next older
  // before them.
  const std::string& h = history_oldest_first_;
  // `at` counts the history codes not yet matched to a step. For "abcd" and a newest step "dc", it
  // falls from 4 to 2, and the next step is compared from "b" backwards. Codes left over at the
  // end are allowed.
  std::size_t at = h.size();
  for (auto step = kept_.undo.rbegin(); step != kept_.undo.rend(); ++step) {
    const std::string& codes = step->codes;
    if (codes.size() > at || !std::equal(codes.begin(), codes.end(),
                                         h.rbegin() + static_cast<std::ptrdiff_t>(h.size() - at)))
      return "the undo list does not match the front of the history";
    at -= codes.size();
  }
  return CheckPosition(kept_);
}
