#pragma once

// The letters of cube notation and the turns they stand for, shared by the reader and the
// writer of notation.h.

#include <array>

#include "puzzle/axis.h"

// A face letter turns layers counted from its own face: from layer N for R, U and B, from
// layer 1 for L, D and F. `dir` is the Move direction of its clockwise turn, seen looking at
// that face.
struct FaceLetter {
  char letter;
  Axis axis;
  bool from_top;  // counts from layer N of the axis
  int dir;
};

inline constexpr std::array<FaceLetter, 6> kFaceLetters{{
    {'R', Axis::X, true, -1},
    {'L', Axis::X, false, +1},
    {'U', Axis::Y, true, +1},
    {'D', Axis::Y, false, -1},
    {'F', Axis::Z, false, -1},
    {'B', Axis::Z, true, +1},
}};

// The middle layer of the 3x3x3 (M as L, E as D, S as F) and the whole puzzle (x as R, y as
// U, z as F), one of each per axis.
struct AxisLetter {
  char letter;
  Axis axis;
  int dir;
};

inline constexpr std::array<AxisLetter, 3> kSliceLetters{{
    {'M', Axis::X, +1},
    {'E', Axis::Y, -1},
    {'S', Axis::Z, -1},
}};

inline constexpr std::array<AxisLetter, 3> kRotationLetters{{
    {'x', Axis::X, -1},
    {'y', Axis::Y, +1},
    {'z', Axis::Z, -1},
}};

// Layer `k` counted from the face, 1 being the face's own layer.
constexpr int LayerFromFace(const FaceLetter& f, int k, int n) {
  return f.from_top ? n + 1 - k : k;
}
