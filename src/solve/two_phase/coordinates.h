#pragma once

// Whole numbers that stand for one aspect of a cube state each, the indices of the two-phase
// search's tables. Each Set function makes some state with the given value (other aspects as
// solved), so that the move tables can be built by turning it.

#include <cstdint>

#include "solve/pieces/cube_state.h"

// Phase 1: the corners' twist, the edges' flip, and which four positions hold the four middle
// (FR FL BL BR) edges. All three are 0 on the way into the subgroup <U, D, R2, L2, F2, B2>.
inline constexpr int kTwists = 2187;  // 3^7: the eighth corner follows from the rest
inline constexpr int kFlips = 2048;   // 2^11
inline constexpr int kSlices = 495;   // C(12, 4)

// Where the middle edges are and in which order they appear: kSlices * 4!. Its value modulo
// 24 is the middle edges' order among themselves, the phase-2 slice permutation.
inline constexpr int kSortedSlices = kSlices * 24;

// Phase 2 (in the subgroup): the corner permutation, the permutation of the eight U and D
// edges among their positions, and that of the four middle edges.
inline constexpr int kCornerPerms = 40320;  // 8!
inline constexpr int kUDEdgePerms = 40320;  // 8!
inline constexpr int kSlicePerms = 24;      // 4!

int TwistOf(const CubeState& s);
int FlipOf(const CubeState& s);
int SliceOf(const CubeState& s);
int SortedSliceOf(const CubeState& s);
int CornerPermOf(const CubeState& s);
// Only meaningful in the subgroup, where positions 0..7 hold edges 0..7.
int UDEdgePermOf(const CubeState& s);
// The same from the edge permutation alone.
int UDEdgePermOf(const std::uint8_t* ep);

void SetTwist(CubeState& s, int twist);
void SetFlip(CubeState& s, int flip);
void SetSlice(CubeState& s, int slice);
void SetSortedSlice(CubeState& s, int sorted_slice);
void SetCornerPerm(CubeState& s, int perm);
void SetUDEdgePerm(CubeState& s, int perm);

// The slice and sorted-slice values of the solved cube (the others are 0 there).
int SolvedSlice();
int SolvedSortedSlice();
