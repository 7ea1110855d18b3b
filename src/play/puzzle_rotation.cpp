#include "play/puzzle_rotation.h"

namespace {

// Model axes by index: 0 x, 1 y, 2 z.
int IndexOf(Axis axis) {
  return axis == Axis::X ? 0 : axis == Axis::Y ? 1 : 2;
}
Axis AxisAt(int q) {
  static constexpr Axis kAxes[3] = {Axis::X, Axis::Y, Axis::Z};
  return kAxes[q];
}

// The sense, +1 or -1, of the axis unit vector that `move` turns right-handed about. The
// engine's positive angle turns (y, z) for x and (x, y) for z, right-handed about +x and +z,
// but (x, z) for y, which is right-handed about -y.
int RightHandedSense(const Move& move) {
  const int s = TurnSign(move);
  return move.axis == Axis::Y ? -s : s;
}

}  // namespace

void PuzzleRotation::Then(const Move& whole) {
  // The quarter turn right-handed about +e_q takes e_(q+1) to e_(q+2) and e_(q+2) to -e_(q+1);
  // about -e_q the other way.
  const int q = IndexOf(whole.axis), a = (q + 1) % 3, b = (q + 2) % 3;
  const int h = RightHandedSense(whole);
  Matrix turned = m_;
  for (int c = 0; c < 3; ++c) {
    turned[b][c] = h * m_[a][c];
    turned[a][c] = -h * m_[b][c];
  }
  m_ = turned;
}

PuzzleRotation PuzzleRotation::Since(const PuzzleRotation& earlier) const {
  // A rotation's inverse is its transpose.
  PuzzleRotation out;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      int sum = 0;
      for (int k = 0; k < 3; ++k) sum += m_[r][k] * earlier.m_[c][k];
      out.m_[r][c] = sum;
    }
  }
  return out;
}

Move PuzzleRotation::Carry(const Move& move, int n) const {
  // The turn's axis e_q now points along sign * e_to; the layers, counted along it, count
  // the other way when the sign is negative, and the sense of the turn follows the axis.
  const int q = IndexOf(move.axis);
  int to = 0;
  for (int r = 1; r < 3; ++r)
    if (m_[r][q] != 0) to = r;
  const int sign = m_[to][q];
  const Axis axis = AxisAt(to);
  const int h = RightHandedSense(move) * sign;
  const int s = axis == Axis::Y ? -h : h;
  Move out{axis, move.first, move.last, s * ButtonDirection(axis)};
  if (sign < 0) {
    out.first = n + 1 - move.last;
    out.last = n + 1 - move.first;
  }
  return out;
}
