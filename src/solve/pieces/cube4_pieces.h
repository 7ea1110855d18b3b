#pragma once

// The 4x4x4 read from the model as stickers, checked as pieces, and read as a 3x3x3
// once its centres and edges are reduced.

#include <array>
#include <cstdint>
#include <optional>

#include "puzzle/cubie.h"
#include "solve/pieces/cube4_geometry.h"
#include "solve/pieces/cube_state.h"
#include "solve/solver.h"

struct Cube4Reading {
  SolveFault fault = SolveFault::None;
  Facelets facelets{};
};

// The model's stickers, and whether turns reach them: every corner and wing once and the
// corners' twist adding up; four centres of each colour.
Cube4Reading ReadCube4(const CubieGrid& model);

// The home slot of the wing in slot w (0..23), or -1 if its colours are no wing's.
int WingHome(const Facelets& facelets, int w);

// Which face each colour belongs to (colour index as in Facelets): a colour scheme.
using Scheme = std::array<std::uint8_t, kFaces>;

// Whether the scheme (opposite colours on opposite faces) is the built puzzle turned as a
// whole rather than its mirror image.
bool IsTurnOfBuilt(const Scheme& scheme);

// The corners and the edges (each read from its wing slot 2e) as the 3x3x3 of `scheme`, if
// every corner and edge is a piece of that scheme.
std::optional<CubeState> ReducedCube(const Facelets& facelets, const Scheme& scheme);
