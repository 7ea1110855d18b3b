#pragma once

// The 48 symmetries of the cube (24 rotations, each also with a mirror), as states of the
// pieces, and conjugation by them. A mirror reverses the order of a corner's stickers, so a
// symmetry's corner orientations run 0..5: 0..2 a twist as in CubeState, 3..5 a twist of
// (value - 3) that also reverses the stickers' order. Edges keep 0..1 either way.

#include <array>

#include "solve/pieces/cube_state.h"

inline constexpr int kSymmetries = 48;
// The first 16 keep the up-down axis (and so the phase-1 subgroup <U, D, R2, L2, F2, B2>).
inline constexpr int kUDSymmetries = 16;

// Symmetry `s` as the state it makes of the solved cube; 0 is the identity.
const CubeState& Symmetry(int s);
// The index of Symmetry(s)'s inverse.
int InverseSymmetry(int s);
// Whether symmetry `s` is a mirror (turns the cube's handedness over).
bool IsMirror(int s);

// `b` after `a`, as Compose, for states that may hold mirrored corner orientations.
CubeState ComposeSymmetric(const CubeState& a, const CubeState& b);

// The state as seen through symmetry `s`: s^-1, then the state, then s. Of a state that
// turns reach it is again one (with corner orientations 0..2).
CubeState Conjugate(const CubeState& state, int s);
