#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "puzzle/colour.h"

// A point in model units: x to the right, y upwards, z from front to back.
struct TPoint3 {
  double x, y, z;
};

// One small cube. Corners are numbered 1..8 and faces 1..6; the accessors take those numbers
// and hide the 0-based storage. A record is always copied whole.
class TCubie {
 public:
  TPoint3& Corner(int n) { return corner_[n - 1]; }
  const TPoint3& Corner(int n) const { return corner_[n - 1]; }
  TPoint3& Centre() { return centre_; }
  const TPoint3& Centre() const { return centre_; }
  std::int32_t& Shape() { return shape_; }
  std::int32_t Shape() const { return shape_; }
  Colour& FaceColour(int f) { return face_colour_[f - 1]; }
  Colour FaceColour(int f) const { return face_colour_[f - 1]; }
  TPoint3& FaceCentre(int f) { return face_centre_[f - 1]; }
  const TPoint3& FaceCentre(int f) const { return face_centre_[f - 1]; }

 private:
  TPoint3 corner_[8];
  TPoint3 centre_;
  std::int32_t shape_;
  Colour face_colour_[6];
  TPoint3 face_centre_[6];
};
static_assert(std::is_trivially_copyable_v<TCubie>);

// The four corners of face f, in the order in which they go round the face.
inline const std::array<int, 4>& FaceCorners(int f) {
  static constexpr std::array<std::array<int, 4>, 6> kRows{{
      {1, 2, 3, 4},  // 1 front
      {2, 3, 7, 6},  // 2 top
      {3, 4, 8, 7},  // 3 right
      {5, 6, 7, 8},  // 4 back
      {1, 4, 8, 5},  // 5 bottom
      {1, 2, 6, 5},  // 6 left
  }};
  return kRows[f - 1];
}

// Slots (i, j, k), each 1..4: i along y (bottom to top), j along x (left to right),
// k along z (front to back). A puzzle of order N uses 1..N of each index.
class CubieGrid {
 public:
  static constexpr int kMaxOrder = 4;
  TCubie& at(int i, int j, int k) { return slots_[i - 1][j - 1][k - 1]; }
  const TCubie& at(int i, int j, int k) const { return slots_[i - 1][j - 1][k - 1]; }

 private:
  TCubie slots_[kMaxOrder][kMaxOrder][kMaxOrder];
};
static_assert(std::is_trivially_copyable_v<CubieGrid>);

// Calls f(i, j, k) for every slot of an order-N puzzle, first index outermost.
template <typename F>
void ForEachSlot(int n, F&& f) {
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j)
      for (int k = 1; k <= n; ++k) f(i, j, k);
}
