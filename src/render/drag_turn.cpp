#include "render/drag_turn.h"

#include <array>
#include <cmath>

#include "render/view.h"

namespace {

using Vec = std::array<double, 3>;  // model x, y, z

Vec Plus(const Vec& a, const Vec& b) {
  return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
Vec Times(double s, const Vec& a) {
  return {s * a[0], s * a[1], s * a[2]};
}
Vec Cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec Unit(const Vec& a) {
  return Times(1 / std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]), a);
}
Vec AxisVec(int q) {
  Vec e{0, 0, 0};
  e[q] = 1;
  return e;
}

// The model axis (0 x, 1 y, 2 z) that v is most nearly along.
int LargestComponent(const Vec& v) {
  int q = 0;
  for (int r = 1; r < 3; ++r)
    if (std::fabs(v[r]) > std::fabs(v[q])) q = r;
  return q;
}

// The outward normal of face f of a cubie, from its corners (the stored centres are not kept
// up to date by the turns).
Vec FaceNormal(const TCubie& cubie, int f) {
  Vec centre{0, 0, 0}, face{0, 0, 0};
  for (int c = 1; c <= 8; ++c) {
    const TPoint3& p = cubie.Corner(c);
    centre = Plus(centre, {p.x / 8, p.y / 8, p.z / 8});
  }
  for (int c : FaceCorners(f)) {
    const TPoint3& p = cubie.Corner(c);
    face = Plus(face, {p.x / 4, p.y / 4, p.z / 4});
  }
  return Unit(Plus(face, Times(-1, centre)));
}

struct Vec2 {
  double x, y;
};

// Where a model direction points on the screen (y down), with its foreshortened length.
Vec2 OnScreen(const Vec& v) {
  TPoint3 p{v[0], v[1], v[2]};
  RotateView(p);
  return {p.x, -p.y};
}

double Length(Vec2 v) {
  return std::hypot(v.x, v.y);
}
double Cosine(Vec2 a, Vec2 b) {
  const double l = Length(a) * Length(b);
  return l > 0 ? (a.x * b.x + a.y * b.y) / l : 0;
}
double Cross2(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// The quarter turn of layers first..last along model axis q that turns them right-handed
// about sign * (unit axis q). The engine's positive angle turns (y, z) for x and (x, y) for z,
// right-handed about +x and +z, but (x, z) for y, which is right-handed about -y.
Move RightHandedTurn(int q, int sign, int first, int last) {
  static constexpr Axis kAxes[3] = {Axis::X, Axis::Y, Axis::Z};
  const Axis axis = kAxes[q];
  const int turn_sign = q == 1 ? -sign : sign;
  return {axis, first, last, turn_sign * ButtonDirection(axis)};
}

int SlotIndexAlong(const FaceTag& tag, int q) {
  return q == 0 ? tag.j : q == 1 ? tag.i : tag.k;
}

}  // namespace

Move TurnForFaceDrag(const CubieGrid& model, const FaceTag& tag, ScreenDrag drag) {
  const TCubie& cubie = model.at(tag.i, tag.j, tag.k);
  const Vec2 d{drag.dx, drag.dy};

  // The face's outward normal n and its two edge directions. A slanted face's normal lies
  // halfway between those of the two faces whose edge it replaces; its edges run along the cut
  // edge and across the face.
  Vec n;
  std::array<Vec, 2> edges;
  if (IsSlantedFace(tag.face)) {
    const Vec na = FaceNormal(cubie, SlantedFaceA(tag.face));
    const Vec nb = FaceNormal(cubie, SlantedFaceB(tag.face));
    n = Unit(Plus(na, nb));
    edges[0] = Unit(Cross(na, nb));
    edges[1] = Cross(n, edges[0]);
  } else {
    const Vec normal = FaceNormal(cubie, tag.face);
    const int q = LargestComponent(normal);
    n = Times(normal[q] > 0 ? 1 : -1, AxisVec(q));
    edges = {AxisVec((q + 1) % 3), AxisVec((q + 2) % 3)};
  }

  // The way the face is to move, m: the edge direction, either way along it, whose picture
  // points most nearly the way of the drag.
  Vec m = edges[0];
  double best = -1;
  for (const Vec& e : edges) {
    const double c = Cosine(OnScreen(e), d);
    if (std::fabs(c) > best) {
      best = std::fabs(c);
      m = Times(c >= 0 ? 1 : -1, e);
    }
  }

  // A right-handed turn about n x m carries the face along m. On a plain face, and on a slanted
  // face dragged across, that is a model axis. Dragged along its cut edge, a slanted face goes
  // that way with either of the two layers its wedge lies in; the layer whose axis runs most
  // nearly across the drag on the screen is taken, its foreshortening counted. At rest an
  // upright drag on a front wedge so turns the left or right layer, as on the front face's
  // outer columns.
  const Vec a = Cross(n, m);
  int q = LargestComponent(a);
  double across = -1;
  for (int r = 0; r < 3; ++r) {
    if (std::fabs(a[r]) < 0.5) continue;
    const double w = std::fabs(Cross2(OnScreen(AxisVec(r)), d)) / Length(d);
    if (w > across) {
      across = w;
      q = r;
    }
  }
  const int layer = SlotIndexAlong(tag, q);
  return RightHandedTurn(q, a[q] > 0 ? 1 : -1, layer, layer);
}

Move TurnForBackgroundDrag(int n, ScreenDrag drag) {
  // As if the front face were dragged, with the whole puzzle as its layer.
  const Vec front{0, 0, -1};
  const Vec m = std::fabs(drag.dx) >= std::fabs(drag.dy) ? Vec{drag.dx > 0 ? 1.0 : -1.0, 0, 0}
                                                         : Vec{0, drag.dy < 0 ? 1.0 : -1.0, 0};
  const Vec a = Cross(front, m);
  const int q = LargestComponent(a);
  return RightHandedTurn(q, a[q] > 0 ? 1 : -1, 1, n);
}
