#pragma once

#include <array>

#include "puzzle/move.h"

// How the whole-puzzle quarter turns made since some moment have turned the puzzle: a rotation
// of model space (x, y, z) by quarter turns, kept exactly as a matrix of 0 and +-1. It carries
// a turn read off the puzzle at that moment to the layer that holds the same cubies now.
class PuzzleRotation {
 public:
  // This rotation followed by the quarter turn that `whole`, a turn of all layers, makes.
  void Then(const Move& whole);
  // What has turned since `earlier`, which this rotation followed: this after the inverse of
  // `earlier`.
  PuzzleRotation Since(const PuzzleRotation& earlier) const;
  // The quarter turn, on an order-n puzzle turned by this rotation, of the cubies that `move`
  // turned before it, the same way round.
  Move Carry(const Move& move, int n) const;

  friend bool operator==(const PuzzleRotation&, const PuzzleRotation&) = default;

 private:
  using Matrix = std::array<std::array<int, 3>, 3>;  // [row][column]
  Matrix m_{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
};
