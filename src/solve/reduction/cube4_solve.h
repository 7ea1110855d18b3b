#pragma once

// The 4x4x4 solved by reduction: three phases bring the centres home and pair the edges in a
// way that leaves no parity, and the 3x3x3's two-phase search finishes it with outer-layer
// turns. Several ways through the phases are tried and the shortest whole kept.

#include <atomic>
#include <optional>
#include <vector>

#include "solve/cube4_geometry.h"
#include "solve/reduction/cube4_tables.h"
#include "solve/two_phase/two_phase_tables.h"

// Until when, counted from the start of a solve, to look for shorter answers once one is found.
struct Cube4Effort {
  double seconds = 0.28;
};

// Block turns that solve `facelets` (every face one colour, in whatever orientation), for a
// state that turns reach. Nothing once `cancel` is set.
std::optional<std::vector<Cube4Turn>> SolveCube4(const Cube4Tables& tables,
                                                 const TwoPhaseTables& cube3,
                                                 const Facelets& facelets,
                                                 const std::atomic<bool>* cancel,
                                                 Cube4Effort effort = {});

// The same turns, each run of turns about one axis written in the fewest block turns.
std::vector<Cube4Turn> ShortenRuns(const std::vector<Cube4Turn>& turns);
