#include "teach/puzzle_key.h"

#include <cmath>
#include <cstring>

namespace {

// The way face f points, from its corners' offset from all the corners (the model turns
// only the corners): 0..5 for +x, -x, +y, -y, +z, -z. A face of a cubie at rest points along
// one axis.
int Direction(const TCubie& cubie, int f) {
  double d[3] = {0, 0, 0};
  for (int c = 1; c <= 8; ++c) {
    d[0] -= cubie.Corner(c).x / 8;
    d[1] -= cubie.Corner(c).y / 8;
    d[2] -= cubie.Corner(c).z / 8;
  }
  for (int c : FaceCorners(f)) {
    d[0] += cubie.Corner(c).x / 4;
    d[1] += cubie.Corner(c).y / 4;
    d[2] += cubie.Corner(c).z / 4;
  }
  int axis = 0;
  for (int a = 1; a < 3; ++a) {
    if (std::fabs(d[a]) > std::fabs(d[axis])) axis = a;
  }
  return 2 * axis + (d[axis] < 0 ? 1 : 0);
}

}  // namespace

PuzzleKey KeyOf(const CubieGrid& model, int n) {
  PuzzleKey key;
  key.reserve(static_cast<std::size_t>(n * n * n) * 7 * sizeof(Colour));
  ForEachSlot(n, [&](int i, int j, int k) {
    const TCubie& cubie = model.at(i, j, k);
    Colour by_direction[7] = {};
    for (int f = 1; f <= 6; ++f) by_direction[Direction(cubie, f)] = cubie.FaceColour(f);
    by_direction[6] = static_cast<Colour>(cubie.Shape());
    char bytes[sizeof by_direction];
    std::memcpy(bytes, by_direction, sizeof bytes);
    key.append(bytes, sizeof bytes);
  });
  return key;
}

Colour ColourFacing(const TCubie& cubie, Pointing way) {
  for (int f = 1; f <= 6; ++f) {
    if (Direction(cubie, f) == static_cast<int>(way)) return cubie.FaceColour(f);
  }
  return colours::kBlack;
}
