#pragma once

// The search for a proven shortest answer of the 3x3x3 in face turns: iterative deepening
// over the 18 face turns, pruned by lower bounds that never exceed the true distance, on every
// core. See README.md for why each bound is admissible.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "solve/optimal/corner_distances.h"
#include "solve/optimal/optimal_progress.h"
#include "solve/optimal/slice_order_distances.h"
#include "solve/pieces/cube_state.h"
#include "solve/two_phase/two_phase_tables.h"

// Which bounds the search takes the largest of (all by default; fewer for measurements and for
// the tests that compare each bound with the true distance).
struct OptimalBounds {
  bool phase1 = true;   // the strong phase-1 table along all three axes
  bool corners = true;  // the corners' distances (their move tables are read either way)
  // When given, the phase-1 bound along the three axes is read from this larger table (which
  // also knows the middle edges' order) in place of the phase-1 table's own.
  const SliceOrderDistances* slice_order = nullptr;
};

struct OptimalOutcome {
  // The best answer known at the end, played on the state: proven shortest when `proven`.
  std::optional<std::vector<FaceTurn>> turns;
  bool proven = false;
  bool cancelled = false;
  // The tables contradicted themselves, or an answer did not solve the state: no answer can be
  // trusted (`turns` is then empty).
  bool faulty = false;
  std::uint64_t nodes = 0;
};

// `known` is an answer already found (the short solver's), the length to beat; empty when
// there is none. `threads` 0 means one a core. `better` hears each answer shorter than the
// one before, `progress` how far the search has come, both on the calling thread.
OptimalOutcome SearchOptimal(const TwoPhaseTables& phase1, const CornerDistances& corners,
                             const CubeState& state,
                             const std::optional<std::vector<FaceTurn>>& known,
                             const std::atomic<bool>& cancel,
                             const OptimalProgressSink& progress = {},
                             const std::function<void(const std::vector<FaceTurn>&)>& better = {},
                             OptimalBounds bounds = {}, int threads = 0);

// The largest of the chosen bounds for `state` (for tests and measurements).
int OptimalLowerBound(const TwoPhaseTables& phase1, const CornerDistances& corners,
                      const CubeState& state, OptimalBounds bounds = {});
