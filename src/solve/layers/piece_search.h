#pragma once

// The fewest face turns that bring one piece home while the pieces already placed stay home:
// how the first two stages place each piece.

#include <optional>
#include <vector>

#include "solve/pieces/cube_state.h"

// A piece by its home: a corner or an edge and its index (Corner or Edge).
struct PieceId {
  bool corner = false;
  int index = 0;
  friend bool operator==(const PieceId&, const PieceId&) = default;
};

// The fewest face turns after which `target` and every piece of `kept` sit home, turned right.
// Nothing when more than ten turns would be needed, which never happens for one piece. With
// `not_first`, the fewest whose first turn is of another face: after a turn of that face, so
// that the two do not read as one ("F2 F'").
std::optional<std::vector<FaceTurn>> FewestTurnsHome(const CubeState& state,
                                                     const std::vector<PieceId>& kept,
                                                     PieceId target,
                                                     std::optional<Face> not_first = std::nullopt);
