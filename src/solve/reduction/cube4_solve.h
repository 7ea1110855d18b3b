#pragma once

// The 4x4x4 solved by reduction: three phases bring the centres home and pair the edges in a
// way that leaves no parity, and the 3x3x3's two-phase search finishes it with outer-layer
// turns. Several ways through the phases are tried and the shortest whole kept.

#include <atomic>
#include <optional>
#include <vector>

#include "solve/pieces/cube4_geometry.h"
#include "solve/reduction/cube4_runs.h"
#include "solve/reduction/cube4_tables.h"
#include "solve/two_phase/two_phase_tables.h"

// How long to look for shorter answers once one is found, counted from the start of a solve.
struct Cube4Effort {
  double seconds = 0.2;
  // While the best whole is longer than `long_answer` outer block turns, the look goes on until
  // `long_seconds`: the few states with a long answer are worth a second more.
  int long_answer = 56;
  double long_seconds = 1.2;
  // The 3x3x3 finishes get at least this long after the reductions are found, however late.
  double least_finish_seconds = 0.05;
};

// Block turns that solve `facelets` (every face one colour, in whatever orientation), for a
// state that turns reach. Nothing once `cancel` is set.
std::optional<std::vector<Cube4Turn>> SolveCube4(const Cube4Tables& tables,
                                                 const TwoPhaseTables& cube3,
                                                 const Facelets& facelets,
                                                 const std::atomic<bool>* cancel,
                                                 Cube4Effort effort = {});
