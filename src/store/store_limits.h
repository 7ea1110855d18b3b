#pragma once

#include <cstdint>

#include "puzzle/books.h"
#include "puzzle/notation.h"

// Every limit the kept state's reader enforces, in one place. Each is at or above the bounds
// the engine keeps the books within (a scramble adds at most 108 history codes and 87 quarter
// turns), and low enough that a hostile file costs no more than a second or so to reject.
namespace store_limits {

// The format this program writes and reads; it reads format 1 (state.json of earlier
// versions) too. A file with a higher number comes from a newer program and is left alone.
inline constexpr int kFormatVersion = 2;

// The whole snapshot, read in one piece.
inline constexpr std::int64_t kMaxFileBytes = 24 * 1024 * 1024;

// The journal beside it: the snapshot is rewritten once the journal outgrows it (and at least
// kMinCompactBytes), so it stays below twice the largest snapshot.
inline constexpr std::int64_t kMaxJournalBytes = 2 * kMaxFileBytes;
inline constexpr std::int64_t kMinCompactBytes = 64 * 1024;

// Move codes in MoveHistory and quarter turns in MoveLog: the engine's bounds
// (puzzle/books.h), with room for one action beyond them.
inline constexpr int kMaxHistoryCodes = 2'100'000;
inline constexpr int kMaxMoveLog = 2'100'000;
static_assert(kMaxHistoryCodes >= book_bounds::kMaxHistoryCodes + 100'000);
static_assert(kMaxMoveLog >= book_bounds::kMaxLoggedTurns + 100'000);

// Steps in each of the undo and redo lists (the engine keeps at most
// book_bounds::kMaxUndoSteps).
inline constexpr int kMaxListSteps = 50'000;

// Quarter turns in one undo step (a scramble makes at most 87, a paste or a solution is one
// step of up to kMaxNotationTurns), and the codes it may put in front of the history: three
// per layer of a whole turn of the largest puzzle.
inline constexpr int kMaxMovesPerStep = 1024;
static_assert(kMaxMovesPerStep >= kMaxNotationTurns);
inline constexpr int kMaxCodesPerStep = 3 * 4 * kMaxMovesPerStep;

// The turn counter and the counts an undo step restores.
inline constexpr std::int32_t kMaxMoveCount = 1'000'000'000;

// How far a corner of the live model may be from the lattice when it is kept: a quarter turn
// leaves errors of a few 1e-16, so anything near this is a fault, not a puzzle at rest.
inline constexpr double kLatticeTolerance = 1e-6;

}  // namespace store_limits
