#include "solve/pieces/cube4_geometry.h"

#include <cstdlib>

namespace {

using Vec = std::array<int, 3>;

// Outward normals in Face order U R F D L B; the front is the smallest z.
constexpr Vec kNormal[kFaces] = {{0, 1, 0},  {1, 0, 0},  {0, 0, -1},
                                 {0, -1, 0}, {-1, 0, 0}, {0, 0, 1}};

// A clockwise quarter turn as seen looking at the face: U takes F to L, R takes F to U, F
// takes U to R; the opposite faces turn the other way about the same axis.
Vec Quarter(Face face, const Vec& v) {
  const int x = v[0], y = v[1], z = v[2];
  switch (face) {
    case Face::U:
      return {z, y, -x};
    case Face::R:
      return {x, -z, y};
    case Face::F:
      return {y, -x, z};
    case Face::D:
      return {-z, y, x};
    case Face::L:
      return {x, z, -y};
    case Face::B:
      return {-y, x, z};
  }
  return v;
}

int Dot(const Vec& a, const Vec& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Vec Cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The cubie a sticker belongs to: its point pulled in from the face.
Vec CubieOf(const Vec& point) {
  Vec c = point;
  for (int& v : c) v = v > 3 ? 3 : v < -3 ? -3 : v;
  return c;
}

bool Moves(Cube4Turn turn, const Vec& cubie) {
  const int depth = Dot(cubie, kNormal[static_cast<int>(turn.face)]);
  switch (turn.depth) {
    case Depth::Outer:
      return depth == 3;
    case Depth::Wide:
      return depth >= 1;
    case Depth::Inner:
      return depth == 1;
  }
  return false;
}

Cube4Geometry Make() {
  Cube4Geometry g;
  // Stickers face by face; on each face the two other coordinates from -3 to 3.
  int index = 0;
  for (int f = 0; f < kFaces; ++f) {
    const Vec& n = kNormal[f];
    const int axis = n[0] != 0 ? 0 : n[1] != 0 ? 1 : 2;
    for (int a = -3; a <= 3; a += 2) {
      for (int b = -3; b <= 3; b += 2) {
        Vec p{};
        p[axis] = 4 * n[axis];
        p[(axis + 1) % 3] = a;
        p[(axis + 2) % 3] = b;
        g.point[index] = p;
        g.face[index] = static_cast<Face>(f);
        ++index;
      }
    }
  }
  const auto sticker_at = [&g](const Vec& p) {
    for (int s = 0; s < kCube4Stickers; ++s)
      if (g.point[s] == p) return s;
    std::abort();  // every turn takes stickers onto stickers
  };
  for (int t = 0; t < kCube4Turns; ++t) {
    const Cube4Turn turn = Cube4Turn::FromIndex(t);
    for (int s = 0; s < kCube4Stickers; ++s) {
      Vec p = g.point[s];
      if (Moves(turn, CubieOf(p)))
        for (int q = 0; q < turn.quarters; ++q) p = Quarter(turn.face, p);
      g.sticker_to[t][s] = static_cast<std::uint8_t>(sticker_at(p));
    }
  }

  // Centres: faces in the order U D R L F B.
  constexpr Face kCentreFaces[kFaces] = {Face::U, Face::D, Face::R, Face::L, Face::F, Face::B};
  std::array<int, kCube4Stickers> centre_of{};
  centre_of.fill(-1);
  int centre = 0;
  for (Face f : kCentreFaces) {
    for (int s = 0; s < kCube4Stickers; ++s) {
      const Vec c = CubieOf(g.point[s]);
      const int outer = (std::abs(c[0]) == 3) + (std::abs(c[1]) == 3) + (std::abs(c[2]) == 3);
      if (g.face[s] == f && outer == 1) {
        centre_of[s] = centre;
        g.centre_sticker[centre++] = static_cast<std::uint8_t>(s);
      }
    }
  }

  // Wings: two on each edge, the first on the side the normals' cross product points to.
  std::array<int, kCube4Stickers> wing_of{};
  wing_of.fill(-1);
  for (int e = 0; e < kEdges; ++e) {
    const Vec& n0 = kNormal[static_cast<int>(kEdgeFaces[e][0])];
    const Vec& n1 = kNormal[static_cast<int>(kEdgeFaces[e][1])];
    const Vec along = Cross(n0, n1);
    for (int side = 0; side < 2; ++side) {
      Vec cubie{};
      for (int i = 0; i < 3; ++i) cubie[i] = 3 * (n0[i] + n1[i]) + (side == 0 ? 1 : -1) * along[i];
      const int w = 2 * e + side;
      for (int k = 0; k < 2; ++k) {
        const Vec& n = k == 0 ? n0 : n1;
        Vec p = cubie;
        for (int i = 0; i < 3; ++i) p[i] += n[i];
        const int s = sticker_at(p);
        g.wing_sticker[w][k] = static_cast<std::uint8_t>(s);
        wing_of[s] = w;
      }
    }
  }

  for (int c = 0; c < kCorners; ++c) {
    Vec cubie{};
    for (Face f : kCornerFaces[c])
      for (int i = 0; i < 3; ++i) cubie[i] += 3 * kNormal[static_cast<int>(f)][i];
    for (int k = 0; k < 3; ++k) {
      Vec p = cubie;
      for (int i = 0; i < 3; ++i) p[i] += kNormal[static_cast<int>(kCornerFaces[c][k])][i];
      g.corner_sticker[c][k] = static_cast<std::uint8_t>(sticker_at(p));
    }
  }

  for (int t = 0; t < kCube4Turns; ++t) {
    for (int c = 0; c < kCube4Centres; ++c)
      g.centre_to[t][c] =
          static_cast<std::uint8_t>(centre_of[g.sticker_to[t][g.centre_sticker[c]]]);
    for (int w = 0; w < kCube4Wings; ++w)
      g.wing_to[t][w] = static_cast<std::uint8_t>(wing_of[g.sticker_to[t][g.wing_sticker[w][0]]]);
  }
  return g;
}

}  // namespace

std::string TurnText(Cube4Turn turn) {
  static const char kSuffix[3][2] = {"", "2", "'"};
  const char letter = "URFDLB"[static_cast<int>(turn.face)];
  std::string text;
  if (turn.depth == Depth::Inner) text += '2';
  text += letter;
  if (turn.depth == Depth::Wide) text += 'w';
  return text + kSuffix[turn.quarters - 1];
}

const Cube4Geometry& Geometry() {
  static const Cube4Geometry kGeometry = Make();
  return kGeometry;
}

Facelets SolvedFacelets() {
  Facelets f{};
  const Cube4Geometry& g = Geometry();
  for (int s = 0; s < kCube4Stickers; ++s) f[s] = static_cast<std::uint8_t>(g.face[s]);
  return f;
}

Facelets Turned(const Facelets& facelets, int turn) {
  Facelets out{};
  const auto& to = Geometry().sticker_to[turn];
  for (int s = 0; s < kCube4Stickers; ++s) out[to[s]] = facelets[s];
  return out;
}
