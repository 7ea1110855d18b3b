#pragma once

// Which face a drawn polygon shows: the slot (i, j, k) of its cubie in the grid drawn and a face
// number. Faces 1..6 are the cubie's own; a cylinder wedge's slanted face, which stands where
// the cut edge between faces a and b of its cubie was, gets SlantedFace(a, b). Face 0 marks a
// polygon drawn without a tag.
struct FaceTag {
  int i = 0, j = 0, k = 0;
  int face = 0;
  friend bool operator==(const FaceTag&, const FaceTag&) = default;
};

// a < b, both 1..6: the result is above 10, past every plain face number.
constexpr int SlantedFace(int a, int b) {
  return 10 * a + b;
}
constexpr bool IsSlantedFace(int face) {
  return face > 10;
}
// The two faces whose shared edge a slanted face replaces.
constexpr int SlantedFaceA(int face) {
  return face / 10;
}
constexpr int SlantedFaceB(int face) {
  return face % 10;
}
