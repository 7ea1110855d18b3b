#pragma once

// Phase 3 of the 4x4x4's reduction by a beam search. Its own tables bound phase 3's distance
// too loosely for a depth-first search to finish in time, so this keeps, turn by turn, the most
// promising states of every route at once, and finishes as soon as one comes within the
// perimeter of exactly known states. The ways found are short, not always the shortest.

#include <cstddef>
#include <vector>

#include "solve/reduction/cube4_phases.h"
#include "solve/reduction/cube4_tables.h"

struct Phase3Start {
  std::size_t route = 0;
  int length = 0;  // turns the route has made already
  Phase3View view;
};
struct Phase3Way {
  std::size_t route = 0;
  std::vector<int> path;
};

// Ways to the phase-3 goal, shortest whole first, at most `ways` of them; `width` states are
// kept a turn. Empty when `stop` ended it before any.
std::vector<Phase3Way> BeamPhase3(const Cube4Tables& tables, const std::vector<Phase3Start>& starts,
                                  std::size_t width, std::size_t ways, const SearchStop& stop);
