#pragma once

#include <algorithm>
#include <cstddef>

#include "puzzle/state.h"

// The bounds of the books and the marks of what changed in them (BookMarks in puzzle/state.h).
namespace book_bounds {

// Undo steps, as editors keep them: at the bound the oldest kUndoDropBatch go at once, so that
// dropping costs little per step. Undo and redo together never hold more than kMaxUndoSteps.
inline constexpr std::size_t kMaxUndoSteps = 1'000;
inline constexpr std::size_t kUndoDropBatch = 100;

// History codes and logged turns since the last build: years of daily play without a reset.
// Past the bound the oldest kBookDropBatch go; "Lösung" then plays back the newest turns only.
inline constexpr std::size_t kMaxHistoryCodes = 2'000'000;
inline constexpr std::size_t kMaxLoggedTurns = 2'000'000;
inline constexpr std::size_t kBookDropBatch = 200'000;

}  // namespace book_bounds

// After any edit that removed entries from the end the books grow at (a pop, an erase at the
// front of the history, a resize, a clear): what is left is all that can still be unchanged.
inline void NoteShrunk(PuzzleState& s) {
  BookMarks& m = s.Marks;
  m.history_same = std::min(m.history_same, s.MoveHistory.size());
  m.log_same = std::min(m.log_same, s.MoveLog.size());
  m.undo_same = std::min(m.undo_same, s.UndoList.size());
  m.redo_same = std::min(m.redo_same, s.RedoList.size());
}

// After an edit anywhere in the history (full turns taken out).
inline void NoteHistoryRewritten(PuzzleState& s) {
  s.Marks.history_same = 0;
}

// What the keeper does once it has taken the books: from now on all of them count as kept.
inline void MarkBooksTaken(PuzzleState& s) {
  s.Marks = {
      false, 0, s.MoveHistory.size(), 0, s.MoveLog.size(), 0, s.UndoList.size(), s.RedoList.size()};
}

namespace book_detail {

// Drops the `count` oldest entries of a book that keeps its unchanged ones at the oldest end;
// the marks follow, or give up on that book when the drop reaches into changed entries.
inline void NoteDropped(std::size_t count, std::size_t& dropped, std::size_t& same) {
  if (same >= count) {
    same -= count;
    dropped += count;
  } else {
    same = 0;  // copied whole; what was dropped no longer matters
  }
}

}  // namespace book_detail

// Keeps the books within their bounds, dropping the oldest entries in batches; the undo steps
// whose codes no longer stand in the history go with them. Called when an action is done.
inline void TrimBooks(PuzzleState& s) {
  using namespace book_bounds;
  BookMarks& m = s.Marks;
  if (s.UndoList.size() > kMaxUndoSteps) {
    const std::size_t drop = s.UndoList.size() - kMaxUndoSteps + kUndoDropBatch;
    s.UndoList.erase(s.UndoList.begin(), s.UndoList.begin() + static_cast<std::ptrdiff_t>(drop));
    book_detail::NoteDropped(drop, m.undo_dropped, m.undo_same);
  }
  if (s.MoveLog.size() > kMaxLoggedTurns) {
    const std::size_t drop = s.MoveLog.size() - kMaxLoggedTurns + kBookDropBatch;
    s.MoveLog.erase(s.MoveLog.begin(), s.MoveLog.begin() + static_cast<std::ptrdiff_t>(drop));
    book_detail::NoteDropped(drop, m.log_dropped, m.log_same);
    s.BooksTrimmed = true;
  }
  if (s.MoveHistory.size() > kMaxHistoryCodes) {
    const std::size_t drop = s.MoveHistory.size() - kMaxHistoryCodes + kBookDropBatch;
    s.MoveHistory.resize(s.MoveHistory.size() - drop);
    book_detail::NoteDropped(drop, m.history_dropped, m.history_same);
    s.BooksTrimmed = true;
    // Undo steps point into the front of the history, the newest first.
    std::size_t codes = 0, keep = 0;
    for (auto step = s.UndoList.rbegin(); step != s.UndoList.rend(); ++step, ++keep) {
      codes += step->codes.size();
      if (codes > s.MoveHistory.size()) break;
    }
    if (keep < s.UndoList.size()) {
      const std::size_t gone = s.UndoList.size() - keep;
      s.UndoList.erase(s.UndoList.begin(), s.UndoList.begin() + static_cast<std::ptrdiff_t>(gone));
      book_detail::NoteDropped(gone, m.undo_dropped, m.undo_same);
    }
  }
}
