#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/cubie.h"
#include "puzzle/move.h"

// How much of each book is still as it was when the keeper last took the books: it then copies
// only the rest. Edits that add leave the marks alone; every edit that removes or rewrites
// lowers them (puzzle/books.h). A fresh or rebuilt state has everything changed.
struct BookMarks {
  bool all_changed = true;
  std::size_t history_dropped = 0;  // oldest codes dropped from the end of MoveHistory
  std::size_t history_same = 0;     // then the last this-many codes unchanged
  std::size_t log_dropped = 0;      // oldest turns dropped from the front of MoveLog
  std::size_t log_same = 0;         // then the first this-many turns unchanged
  std::size_t undo_dropped = 0;
  std::size_t undo_same = 0;
  std::size_t redo_same = 0;
};

// Everything the puzzles share while the window is open. The window owns one; tests make a
// fresh one per case.
struct PuzzleState {
  CubieGrid ModelGrid{};  // the puzzle at rest, in puzzle coordinates
  CubieGrid ViewGrid{};   // the copy that is drawn, turned into the view
  CubieGrid WorkGrid{};   // scratch during turns and slot moves
  std::int32_t MoveCount = 0;
  std::string MoveHistory;  // one move code per character ('0' + code), newest first
  std::string ScrambleLog;  // the codes of one scramble phase, same format
  // Every quarter turn made since the last build, oldest first: replayed from the solved
  // puzzle it gives ModelGrid.
  std::vector<Move> MoveLog;
  std::vector<UndoStep> UndoList;  // newest last
  std::vector<UndoStep> RedoList;  // newest last
  BookMarks Marks;
  // The oldest codes of MoveHistory and turns of MoveLog were dropped at their bounds: the
  // history then undoes the puzzle only to where it stood then (puzzle/books.h).
  bool BooksTrimmed = false;
  std::int32_t ReplayLayer = 0;    // layer preset by the playback; 0 means a click
  std::int32_t SortMode = 0;
  std::int32_t ViewScale = 64;
  bool TurnBusy = false;
  bool SolveRunning = false;
  // Bumped by every rebuild of the puzzle. A turn or playback that pumped events and finds it
  // changed gives up without touching the new model.
  std::uint32_t BuildEpoch = 0;
  // Bumped by every change of the puzzle: each turn made, replayed, undone or redone, each
  // scramble and every build, choice, reset and restore. An answer worked out for the puzzle
  // at one count still fits it while the count stands.
  std::uint64_t ChangeCount = 0;
  // The window is closing: a running turn skips its remaining frames and ends at once.
  bool Closing = false;
};
