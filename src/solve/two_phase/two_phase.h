#pragma once

// The two-phase search for the 3x3x3: first to the subgroup <U, D, R2, L2, F2, B2>, then
// within it to solved, over ever longer first phases, until the whole is short enough. The
// state is searched as it is, turned onto the other two axes, and inverted, by turns.

#include <atomic>
#include <chrono>
#include <optional>
#include <vector>

#include "solve/pieces/cube_state.h"
#include "solve/two_phase/two_phase_tables.h"

// Every state has a solution of at most 20 face turns.
inline constexpr int kGodsNumber = 20;

// When a search gives up, as if cancelled; max() for never.
using Deadline = std::chrono::steady_clock::time_point;

// Face turns that solve `state`, at most `max_length` of them. Nothing when the state is not
// one that turns reach (a twisted corner, a flipped edge, an odd permutation), when the tables
// are not built, or once `cancel` is set. A bound below 20 may make the search long.
// With `threads` above 1 that many threads share the search (up to 8); the answer is the same
// as with one.
std::optional<std::vector<FaceTurn>> SolveTwoPhase(const TwoPhaseTables& tables,
                                                   const CubeState& state,
                                                   int max_length = kGodsNumber,
                                                   const std::atomic<bool>* cancel = nullptr,
                                                   int threads = 1,
                                                   Deadline deadline = Deadline::max());

// At most 20 face turns, as above, then, for a state that may be eight turns from solved or
// fewer, ever shorter answers for as long as `extra` lasts after the first: a cube a few turns
// from solved gets those few turns back.
std::optional<std::vector<FaceTurn>> SolveTwoPhaseShort(
    const TwoPhaseTables& tables, const CubeState& state, const std::atomic<bool>* cancel,
    std::chrono::microseconds extra = std::chrono::milliseconds(3));

// Fewest turns any answer needs, as far as the phase-1 tables tell: the most that any view of
// the state needs to reach the subgroup (0 without tables, or for a state turns do not reach).
int TwoPhaseLowerBound(const TwoPhaseTables& tables, const CubeState& state);

// Turns reach the state: every piece once, orientations in range, the twists and flips adding
// up, and the corners' permutation as odd as the edges'.
bool TurnsReach(const CubeState& state);
