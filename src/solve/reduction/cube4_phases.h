#pragma once

// The three reduction phases of the 4x4x4 as searches: each phase's view of the puzzle, its
// lower bound from the tables, and a depth-first search that reports every way of exactly a
// given length to the phase's goal.

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "solve/pieces/cube4_geometry.h"
#include "solve/reduction/cube4_tables.h"

// Colours by pairs: pair k holds colours k and k + 3 (opposite faces of the built puzzle).
struct PhasePairs {
  int ud = 0;  // onto U and D in phase 1
  int rl = 1;  // onto R and L in phase 2
  int fb = 2;
};

struct Phase1View {
  std::uint32_t centres = 0;  // slots of the U/D pair's centres
};
struct Phase2View {
  std::uint32_t centres = 0;  // slots of the R/L pair's centres
  std::uint32_t f = 0;        // slots of the F/B pair's first colour
  std::uint32_t wings = 0;    // slots of the wings that belong on first sides
  bool odd = false;           // the wings' permutation
};
struct Phase3View {
  std::uint32_t centres = 0;                       // one colour of each axis, a byte per axis
  bool odd = false;                                // first-side wings against corners
  std::array<std::uint8_t, 12> first{}, second{};  // each edge's wings' positions
};

Phase1View ViewPhase1(const Facelets& f, const PhasePairs& pairs);
Phase2View ViewPhase2(const Facelets& f, const PhasePairs& pairs);
// Nothing when the corners or first-side edges are no pieces of the phase's colours (phase 2
// did not reach its goal).
std::optional<Phase3View> ViewPhase3(const Facelets& f, const PhasePairs& pairs);
// The phase-3 view after a turn that keeps wings on their sides.
Phase3View TurnPhase3(const Phase3View& view, int turn);

// When a search gives up: the cancel flag set, or the deadline passed.
struct SearchStop {
  const std::atomic<bool>* cancel = nullptr;
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
  bool Now() const {
    return (cancel != nullptr && cancel->load(std::memory_order_relaxed)) ||
           std::chrono::steady_clock::now() >= deadline;
  }
};

// Reports a path of turn indices; returns false to end the search.
using PathFound = std::function<bool(const std::vector<int>&)>;

// Searches for ways of exactly `length` turns from the view to its phase's goal, none of
// whose shorter beginnings reach the goal. False once `found` or `stop` ended it.
bool SearchPhase1(const Cube4Tables& tables, const Phase1View& view, int length,
                  const PathFound& found, const SearchStop& stop);
bool SearchPhase2(const Cube4Tables& tables, const Phase2View& view, int length,
                  const PathFound& found, const SearchStop& stop);

int BoundPhase1(const Cube4Tables& tables, const Phase1View& view);
int BoundPhase2(const Cube4Tables& tables, const Phase2View& view);
int BoundPhase3(const Cube4Tables& tables, const Phase3View& view);

// What phase 3's bound is the largest of: the centres' distance, and the pairing distance of
// each of nine sets of four edges.
struct Phase3Distances {
  int centres = 0;
  std::array<int, 9> pairs{};
};
Phase3Distances DistancesPhase3(const Cube4Tables& tables, const Phase3View& view);
// The same in two steps, for many views at once: the places of a view's entries, asked into the
// cache at once, and later read.
struct Phase3Entries {
  std::size_t centres = 0;
  std::array<int, 9> pairs{};
};
Phase3Entries EntriesPhase3(const Cube4Tables& tables, const Phase3View& view);
Phase3Distances DistancesAt(const Cube4Tables& tables, const Phase3Entries& entries);

// The colours' pairs after a scheme: which colour of each pair lies on U, R and F for the
// phase-3 goal (u on U, r on R, f on F a turn of the built puzzle).
std::array<int, 3> Phase3Colours(const PhasePairs& pairs);
