#pragma once

// Breadth-first search over pairs of coordinates, for the pruning tables: the fewest turns
// from each pair (a, b) to the start pair, one byte per pair at index a * size_b + b.

#include <cstdint>
#include <span>

#include "solve/tables/build_steps.h"

struct PairSpace {
  int size_a = 0;
  int size_b = 0;
  // Coordinate after a turn: move_a[a * stride + turn], likewise for b.
  const std::uint16_t* move_a = nullptr;
  const std::uint16_t* move_b = nullptr;
  int stride = 0;
};

// `turns` must be closed under inverses (the search runs backwards once most pairs are
// known). Pairs the turns never reach keep 0xFF. False, the table unfinished, once cancelled.
bool FillPairDistances(const PairSpace& space, std::span<const int> turns, int start_a, int start_b,
                       std::span<std::uint8_t> out, const BuildSteps& steps = {});
