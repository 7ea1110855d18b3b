#include "puzzle/turns.h"

#include <cmath>

void RotatePair(double& u, double& v, double theta) {
  const double c = std::cos(theta);
  const double s = std::sin(theta);
  const double u2 = u * c - v * s;
  const double v2 = u * s + v * c;
  u = u2;
  v = v2;
}

namespace {

void RotateInPlane(TPoint3& p, Axis axis, double theta) {
  switch (axis) {
    case Axis::Z:
      RotatePair(p.x, p.y, theta);
      break;
    case Axis::X:
      RotatePair(p.y, p.z, theta);
      break;
    case Axis::Y:
      RotatePair(p.x, p.z, theta);
      break;
  }
}

}  // namespace

void TurnLayerCorners(CubieGrid& grid, Axis axis, int layer, double theta, int n) {
  for (int p = 1; p <= n; ++p) {
    for (int q = 1; q <= n; ++q) {
      const Slot s = LayerSlot(axis, layer, p, q);
      TCubie& cubie = grid.at(s.i, s.j, s.k);
      for (int c = 1; c <= 8; ++c) RotateInPlane(cubie.Corner(c), axis, theta);
    }
  }
}

void SettleLayer(PuzzleState& state, Axis axis, int layer, int n, int s) {
  state.WorkGrid = state.ModelGrid;
  for (int p = 1; p <= n; ++p) {
    for (int q = 1; q <= n; ++q) {
      // The slot whose rest position the record's turned centre now occupies.
      const int p2 = s > 0 ? n + 1 - q : q;
      const int q2 = s > 0 ? p : n + 1 - p;
      const Slot from = LayerSlot(axis, layer, p, q);
      const Slot to = LayerSlot(axis, layer, p2, q2);
      state.ModelGrid.at(to.i, to.j, to.k) = state.WorkGrid.at(from.i, from.j, from.k);
    }
  }
}
