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
// Nothing when more than ten turns would be needed, which never happens for one piece.
std::optional<std::vector<FaceTurn>> FewestTurnsHome(const CubeState& state,
                                                     const std::vector<PieceId>& kept,
                                                     PieceId target);
