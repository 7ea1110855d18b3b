#pragma once

// Phase 1's strongest bound: the fewest turns to the subgroup from each flip-slice class and
// twist (the twist as the class's symmetry sees it), kept modulo 3 in two bits, 140,908,410
// entries. A breadth-first search over the classes fills it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solve/tables/build_steps.h"
#include "solve/two_phase/flip_slice_symmetry.h"

inline constexpr std::size_t kFlipSliceTwists = std::size_t{kFlipSliceClasses} * kTwists;
inline constexpr std::size_t kFlipSliceTwistBytes = (kFlipSliceTwists + 3) / 4;

// The entry of `index` (class * kTwists + twist) in the packed table: 0..2, or 3 for none.
inline int FlipSliceTwistEntry(const std::uint8_t* table, std::size_t index) {
  return (table[index >> 2] >> ((index & 3) * 2)) & 3;
}

// Move tables with 18 turns a row. `out` gets kFlipSliceTwistBytes bytes. Runs on `threads`
// threads (the caller's among them); false, the table unfinished, once cancelled.
bool FillFlipSliceTwist(const FlipSliceSymmetry& sym, const std::uint16_t* twist_move,
                        const std::uint16_t* flip_move, const std::uint16_t* slice_move,
                        HugeBytes& out, const BuildSteps& steps, int threads);
