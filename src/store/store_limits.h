#pragma once

#include <cstdint>

// Every limit the kept state's reader enforces, in one place. Each is far above what a real
// session reaches (a scramble adds at most 108 history codes and 87 quarter turns), and low
// enough that a hostile file costs no more than a fraction of a second to reject.
namespace store_limits {

// The format this program writes and reads. A file with a higher number comes from a newer
// program and is refused with its own message.
inline constexpr int kFormatVersion = 1;

// The whole file, read in one piece.
inline constexpr std::int64_t kMaxFileBytes = 16 * 1024 * 1024;

// Move codes in MoveHistory: a thousand scrambles without a solve.
inline constexpr int kMaxHistoryCodes = 200'000;

// Quarter turns in MoveLog since the last build.
inline constexpr int kMaxMoveLog = 200'000;

// Steps in each of the undo and redo lists.
inline constexpr int kMaxListSteps = 50'000;

// Quarter turns in one undo step (a scramble makes at most 87), and the codes it may put in
// front of the history: three per layer of a whole turn of the largest puzzle.
inline constexpr int kMaxMovesPerStep = 256;
inline constexpr int kMaxCodesPerStep = 3 * 4 * kMaxMovesPerStep;

// The turn counter and the counts an undo step restores.
inline constexpr std::int32_t kMaxMoveCount = 1'000'000'000;

// How far a corner of the live model may be from the lattice when it is kept: a quarter turn
// leaves errors of a few 1e-16, so anything near this is a fault, not a puzzle at rest.
inline constexpr double kLatticeTolerance = 1e-6;

}  // namespace store_limits
