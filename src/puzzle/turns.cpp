/*
 * Rotates the corners of one layer's cubies and moves their records to the slots a quarter turn
 * takes them to. TurnLayerCorners accepts any angle and leaves the records where they are, as
 * animation frames need; SettleLayer changes no coordinates and relies on the corners being turned
 * by the same quarter.
 */
#include "puzzle/turns.h"

#include <cmath>

namespace {

void RotatePair(double& u, double& v, double c, double s) {
  const double u2 = u * c - v * s;
  const double v2 = u * s + v * c;
  u = u2;
  v = v2;
}

void RotateInPlane(TPoint3& p, Axis axis, double c, double s) {
  switch (axis) {
    case Axis::Z:
      RotatePair(p.x, p.y, c, s);
      break;
    case Axis::X:
      RotatePair(p.y, p.z, c, s);
      break;
    // Turning x towards z makes a positive angle about y run against the right-hand rule, unlike
    // the other two axes.
    case Axis::Y:
      RotatePair(p.x, p.z, c, s);
      break;
  }
}

}  // namespace

void RotatePair(double& u, double& v, double theta) {
  RotatePair(u, v, std::cos(theta), std::sin(theta));
}

void TurnLayerCorners(CubieGrid& grid, Axis axis, int layer, double theta, int n) {
  // cos and sin once per layer: every corner gets the same values as before, computed once.
  const double c = std::cos(theta);
  const double s = std::sin(theta);
  for (int p = 1; p <= n; ++p) {
    for (int q = 1; q <= n; ++q) {
      const Slot slot = LayerSlot(axis, layer, p, q);
      TCubie& cubie = grid.at(slot.i, slot.j, slot.k);
      for (int m = 1; m <= 8; ++m) RotateInPlane(cubie.Corner(m), axis, c, s);
    }
  }
}

void SettleLayer(PuzzleState& state, Axis axis, int layer, int n, int s) {
  // Only the layer's records move, so only they are kept in WorkGrid.
  for (int p = 1; p <= n; ++p) {
    for (int q = 1; q <= n; ++q) {
      const Slot slot = LayerSlot(axis, layer, p, q);
      state.WorkGrid.at(slot.i, slot.j, slot.k) = state.ModelGrid.at(slot.i, slot.j, slot.k);
    }
  }
  // A second pass is needed because target slots are sources too: moving directly within ModelGrid
  // would overwrite records not yet moved.
  for (int p = 1; p <= n; ++p) {
    for (int q = 1; q <= n; ++q) {
      const PlanePlace turned = QuarterTurnPlace(p, q, n, s);
      const Slot from = LayerSlot(axis, layer, p, q);
      const Slot to = LayerSlot(axis, layer, turned.p, turned.q);
      state.ModelGrid.at(to.i, to.j, to.k) = state.WorkGrid.at(from.i, from.j, from.k);
    }
  }
}
