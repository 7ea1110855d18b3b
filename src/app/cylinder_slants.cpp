#include "app/cylinder_slants.h"

#include <algorithm>
#include <array>

#include "solve/pieces/cube_state.h"
#include "solve/pieces/sheet_pieces.h"

namespace {

constexpr int kU = static_cast<int>(Face::U), kD = static_cast<int>(Face::D);

bool Side(int c) {
  return c >= 0 && c < kFaces && c != kU && c != kD;
}

// The side after `face` going round front, right, back, left.
int Next(int face) {
  switch (static_cast<Face>(face)) {
    case Face::F:
      return static_cast<int>(Face::R);
    case Face::R:
      return static_cast<int>(Face::B);
    case Face::B:
      return static_cast<int>(Face::L);
    default:
      return static_cast<int>(Face::F);
  }
}

int Previous(int face) {
  int p = face;
  while (Next(p) != face) p = Next(p);
  return p;
}

// The sheet's stickers of each corner position, in kCornerFaces order, and of each edge.
struct Positions {
  std::array<std::array<int, 3>, kCorners> corners{};
  std::array<std::array<int, 2>, kEdges> edges{};
};

const Positions& PositionsOf() {
  static const Positions kPositions = [] {
    Positions p;
    for (int q = 0; q < kCorners; ++q)
      for (int t = 0; t < 3; ++t)
        p.corners[q][t] = StickerOfPosition(3, kCornerFaces[q].data(), 3, kCornerFaces[q][t]);
    for (int q = 0; q < kEdges; ++q)
      for (int t = 0; t < 2; ++t)
        p.edges[q][t] = StickerOfPosition(3, kEdgeFaces[q].data(), 2, kEdgeFaces[q][t]);
    return p;
  }();
  return kPositions;
}

// Where a corner's colour on top or bottom lies among its position's stickers, or -1.
int TopOrBottomAt(const std::vector<std::int8_t>& c, const std::array<int, 3>& s) {
  for (int t = 0; t < 3; ++t)
    if (c[s[t]] == kU || c[s[t]] == kD) return t;
  return -1;
}

}  // namespace

FaceletSheet SlantsShown(const FaceletSheet& sheet) {
  FaceletSheet shown = sheet;
  if (sheet.n != 3) return shown;
  auto& c = shown.sticker;
  const auto hide = [&c](int a, int b) {
    // The slant's colour is the one that follows the other.
    if (!Side(c[a]) || !Side(c[b])) return;
    if (Next(c[a]) == c[b]) c[a] = c[b];
    if (Next(c[b]) == c[a]) c[b] = c[a];
  };
  for (const auto& s : PositionsOf().corners) {
    const int t = TopOrBottomAt(c, s);
    if (t >= 0) hide(s[(t + 1) % 3], s[(t + 2) % 3]);
  }
  for (const auto& s : PositionsOf().edges) hide(s[0], s[1]);
  return shown;
}

std::vector<int> SlantStickers(const FaceletSheet& shown) {
  std::vector<int> slants;
  if (shown.n != 3) return slants;
  const auto& c = shown.sticker;
  const auto pair = [&](int a, int b) {
    if (Side(c[a]) && c[a] == c[b]) slants.insert(slants.end(), {a, b});
  };
  for (const auto& s : PositionsOf().corners) {
    const int t = TopOrBottomAt(c, s);
    if (t >= 0) pair(s[(t + 1) % 3], s[(t + 2) % 3]);
  }
  for (const auto& s : PositionsOf().edges) pair(s[0], s[1]);
  std::sort(slants.begin(), slants.end());
  return slants;
}

FaceletSheet HiddenFound(const FaceletSheet& shown) {
  FaceletSheet found = shown;
  if (shown.n != 3) return found;
  auto& c = found.sticker;
  for (const auto& s : PositionsOf().corners) {
    const int t = TopOrBottomAt(c, s);
    if (t < 0) continue;
    const int a = s[(t + 1) % 3], b = s[(t + 2) % 3];
    if (!Side(c[a]) || c[a] != c[b]) continue;
    const int slant = c[a], hidden = Previous(slant);
    // The built corner of these three colours gives their order round the corner.
    for (const auto& faces : kCornerFaces) {
      const int f1 = static_cast<int>(faces[1]), f2 = static_cast<int>(faces[2]);
      if (static_cast<int>(faces[0]) != c[s[t]]) continue;
      if (!((f1 == slant && f2 == hidden) || (f1 == hidden && f2 == slant))) continue;
      c[a] = static_cast<std::int8_t>(f1);
      c[b] = static_cast<std::int8_t>(f2);
    }
  }
  std::vector<const std::array<int, 2>*> found_edges;
  for (const auto& s : PositionsOf().edges) {
    if (!Side(c[s[0]]) || c[s[0]] != c[s[1]]) continue;
    c[s[1]] = static_cast<std::int8_t>(Previous(c[s[0]]));
    found_edges.push_back(&s);
  }
  // Which way a middle edge lies is not seen: turned the other way if the flip does not add up.
  if (!found_edges.empty() &&
      CheckFacelets(found, SolvePuzzle::Cylinder).fault == FaceletFault::EdgeFlip) {
    const auto& s = *found_edges.front();
    std::swap(c[s[0]], c[s[1]]);
  }
  return found;
}
