#pragma once

// A state that some symmetries of the cube map onto itself (the superflip, the checkerboard)
// has, for each answer, the images of that answer under those symmetries: answers of the same
// length, whose first turn is the image of its first turn. So of the first turns that one of
// those symmetries maps onto each other, only one need be tried; after it, the symmetries
// that also keep that turn still keep the state, and the same holds for the next turn.

#include <cstdint>

#include "solve/pieces/cube_state.h"

// Bit s stands for symmetry s of the 48 (two_phase/cube_symmetry.h); bit 0 is the identity.
using SymmetrySet = std::uint64_t;
inline constexpr SymmetrySet kIdentityOnly = 1;

// The index of the face turn that makes `turned` of the solved cube; -1 when none does.
int TurnMaking(const CubeState& turned);

// The symmetries that map `state` onto itself (always the identity among them).
SymmetrySet SymmetriesOf(const CubeState& state);
// Those of `set` that map `turn` onto itself.
SymmetrySet KeepingTurn(SymmetrySet set, int turn);
// Whether `turn` is the lowest (by FaceTurn index) of the turns the symmetries of `set` make
// of it: the one turn of those tried.
bool FirstOfItsKind(int turn, SymmetrySet set);
