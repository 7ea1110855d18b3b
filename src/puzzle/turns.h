#pragma once

#include <numbers>

#include "puzzle/axis.h"
#include "puzzle/cubie.h"
#include "puzzle/state.h"

// The double nearest pi/2: every exact quarter turn uses it.
inline constexpr double kQuarterTurn = std::numbers::pi / 2;

struct Slot {
  int i, j, k;
};

// The slot of layer `layer` whose indices along the axis' turn plane (u, v) are (p, q).
// z turns: plane (x, y), (p, q) = (j, i); x turns: (y, z), (i, k); y turns: (x, z), (j, k).
constexpr Slot LayerSlot(Axis axis, int layer, int p, int q) {
  switch (axis) {
    case Axis::Z:
      return {q, p, layer};
    case Axis::X:
      return {p, layer, q};
    case Axis::Y:
    default:
      return {layer, p, q};
  }
}

// A place (p, q) in a layer's turn plane, as LayerSlot takes it.
struct PlanePlace {
  int p, q;
};

// Where an exact quarter turn s * pi/2 (s = +1 or -1) of a layer of an order-n puzzle takes the
// cubie at (p, q): the place whose rest position the cubie's turned centre occupies. The model's
// turns and the kept file's packed turns both move cubies by it.
constexpr PlanePlace QuarterTurnPlace(int p, int q, int n, int s) {
  return s > 0 ? PlanePlace{n + 1 - q, p} : PlanePlace{q, n + 1 - p};
}

// Rotates the pair (u, v) by theta in its plane; both results come from the old values.
void RotatePair(double& u, double& v, double theta);

// Rotates the corners of every cubie of one layer of `grid` by theta in the axis' plane.
void TurnLayerCorners(CubieGrid& grid, Axis axis, int layer, double theta, int n);

// After an exact quarter turn of the layer in ModelGrid by s * pi/2 (s = +1 or -1), moves the
// layer's records to the slots they now occupy, through a snapshot of the layer in WorkGrid
// (the other slots of WorkGrid are left as they were).
void SettleLayer(PuzzleState& state, Axis axis, int layer, int n, int s);
