#include "render/turn_ring.h"

#include <cmath>

#include "puzzle/view_grid.h"

namespace {

TPoint3 Add(const TPoint3& a, const TPoint3& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
TPoint3 Scaled(const TPoint3& a, double f) {
  return {a.x * f, a.y * f, a.z * f};
}
TPoint3 Between(const TPoint3& a, const TPoint3& b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
double Dot(const TPoint3& a, const TPoint3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
TPoint3 Cross(const TPoint3& a, const TPoint3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A point split by the axis into its turn plane (u, v) and its place w along the axis, as the
// turns take them: z turns (x, y), x turns (y, z), y turns (x, z).
struct PlaneCoords {
  double u, v, w;
};
PlaneCoords Split(Axis axis, const TPoint3& p) {
  switch (axis) {
    case Axis::Z:
      return {p.x, p.y, p.z};
    case Axis::X:
      return {p.y, p.z, p.x};
    case Axis::Y:
    default:
      return {p.x, p.z, p.y};
  }
}
TPoint3 Join(Axis axis, double u, double v, double w) {
  switch (axis) {
    case Axis::Z:
      return {u, v, w};
    case Axis::X:
      return {w, u, v};
    case Axis::Y:
    default:
      return {u, w, v};
  }
}

// A face of the puzzle's outline: the points p with normal . p <= d, the normal a unit vector.
struct Face {
  TPoint3 normal;
  double d;
};

std::vector<Face> Outline(int n, bool cut_corners) {
  std::vector<Face> faces{{{1, 0, 0}, 1.0 * n},  {{-1, 0, 0}, 1.0 * n}, {{0, 1, 0}, 1.0 * n},
                          {{0, -1, 0}, 1.0 * n}, {{0, 0, 1}, 1.0 * n},  {{0, 0, -1}, 1.0 * n}};
  if (cut_corners) {
    // Each cut runs from the middle of one side's last column to that of the next side.
    const double h = std::sqrt(0.5);
    for (double sx : {1.0, -1.0}) {
      for (double sz : {1.0, -1.0}) faces.push_back({{sx * h, 0, sz * h}, (2 * n - 2) * h});
    }
  }
  return faces;
}

// A corner of the outline's cross-section in the turn plane, and the face that the edge from
// it to the next corner lies on.
struct SectionCorner {
  double u, v;
  int face;
};

// The cross-section of the outline at w along the axis, counter-clockwise in (u, v): the way
// a turn by a positive angle carries the points on it.
std::vector<SectionCorner> Section(Axis axis, double w, const std::vector<Face>& faces) {
  constexpr double kFar = 100;
  std::vector<SectionCorner> poly{
      {-kFar, -kFar, -1}, {kFar, -kFar, -1}, {kFar, kFar, -1}, {-kFar, kFar, -1}};
  for (int f = 0; f < static_cast<int>(faces.size()); ++f) {
    const PlaneCoords a = Split(axis, faces[f].normal);
    if (std::hypot(a.u, a.v) < 1e-12) continue;  // across the axis: never crossed by the ring
    const double limit = faces[f].d - a.w * w;
    const auto inside = [&](const SectionCorner& c) { return a.u * c.u + a.v * c.v <= limit; };
    std::vector<SectionCorner> out;
    for (std::size_t m = 0; m < poly.size(); ++m) {
      const SectionCorner& p = poly[m];
      const SectionCorner& q = poly[(m + 1) % poly.size()];
      const bool in_p = inside(p), in_q = inside(q);
      if (in_p) out.push_back(p);
      if (in_p != in_q) {
        const double sp = a.u * p.u + a.v * p.v - limit, sq = a.u * q.u + a.v * q.v - limit;
        const double t = sp / (sp - sq);
        // Leaving, the edge from the cut goes along this face; entering, along p's face.
        out.push_back({p.u + (q.u - p.u) * t, p.v + (q.v - p.v) * t, in_p ? f : p.face});
      }
    }
    poly = std::move(out);
  }
  // Corners that coincide leave an edge of no length.
  std::vector<SectionCorner> kept;
  for (std::size_t m = 0; m < poly.size(); ++m) {
    const SectionCorner& q = poly[(m + 1) % poly.size()];
    if (std::hypot(q.u - poly[m].u, q.v - poly[m].v) > 1e-9) kept.push_back(poly[m]);
  }
  return kept;
}

bool FacesViewer(const TPoint3& normal) {
  TPoint3 turned = normal;
  RotateView(turned);
  return turned.z < -1e-6;
}

// The axis' direction moved into the face's plane, one unit along the axis.
TPoint3 InFace(Axis axis, const TPoint3& normal) {
  const TPoint3 along = Join(axis, 0, 0, 1);
  const double a = Dot(along, normal);
  return Scaled(Add(along, Scaled(normal, -a)), 1 / (1 - a * a));
}

// The edge where two faces meet, one unit along the axis.
TPoint3 AlongEdge(Axis axis, const TPoint3& n1, const TPoint3& n2) {
  const TPoint3 e = Cross(n1, n2);
  const double w = Split(axis, e).w;
  return std::fabs(w) < 1e-9 ? InFace(axis, n2) : Scaled(e, 1 / w);
}

// How well a sticker's motion at p shows on the picture along the stretch: the cosine of the
// angle between the two there.
double Shows(Axis axis, int sign, const RingStretch& s, const TPoint3& p) {
  const PlaneCoords c = Split(axis, p);
  const ScreenDirection moving = OnPicture(Join(axis, -sign * c.v, sign * c.u, 0));
  const ScreenDirection along = OnPicture(Add(s.to, Scaled(s.from, -1)));
  const double lengths = std::hypot(moving.x, moving.y) * std::hypot(along.x, along.y);
  return lengths > 0 ? (moving.x * along.x + moving.y * along.y) / lengths : 0;
}

// Where along the stretch (0 at from, 1 at to) the motion starts (or stops) showing, between
// a fraction where it does not and one where it does.
double Edge(Axis axis, int sign, const RingStretch& s, double bad, double good, double least) {
  for (int step = 0; step < 40; ++step) {
    const double mid = (bad + good) / 2;
    (Shows(axis, sign, s, Between(s.from, s.to, mid)) >= least ? good : bad) = mid;
  }
  return good;
}

}  // namespace

ScreenDirection OnPicture(const TPoint3& direction) {
  TPoint3 turned = direction;
  RotateView(turned);
  return {turned.x, -turned.y};
}

std::vector<RingStretch> VisibleRing(const Move& move, int n, bool cut_corners) {
  const std::vector<Face> faces = Outline(n, cut_corners);
  const double w = (move.first - 1) + move.last - n;  // the middle of the turning layers
  const std::vector<SectionCorner> section = Section(move.axis, w, faces);
  const int count = static_cast<int>(section.size());
  const auto seen = [&](int m) {
    return FacesViewer(faces[section[((m % count) + count) % count].face].normal);
  };
  int start = -1;
  for (int m = 0; m < count && start < 0; ++m) {
    if (seen(m) && !seen(m - 1)) start = m;
  }
  if (start < 0) return {};

  // The edges in view, counter-clockwise, with the edges to the faces on either side.
  std::vector<RingStretch> ring;
  for (int m = start; seen(m); ++m) {
    const SectionCorner& a = section[m % count];
    const SectionCorner& b = section[(m + 1) % count];
    const TPoint3 normal = faces[a.face].normal;
    const TPoint3 side = InFace(move.axis, normal);
    const TPoint3 before = faces[section[(m - 1 + count) % count].face].normal;
    ring.push_back({Join(move.axis, a.u, a.v, w), Join(move.axis, b.u, b.v, w),
                    AlongEdge(move.axis, before, normal),
                    AlongEdge(move.axis, normal, faces[b.face].normal), side});
  }
  // A turn by a negative angle goes round the other way.
  const int sign = TurnSign(move);
  if (sign < 0) {
    std::vector<RingStretch> back(ring.rbegin(), ring.rend());
    for (RingStretch& s : back) {
      std::swap(s.from, s.to);
      std::swap(s.from_side, s.to_side);
    }
    ring = std::move(back);
  }

  // Near the outline the stickers move mostly towards or away from the viewer, and across the
  // ring on the picture: the ring stops where their motion no longer shows along it.
  constexpr double kLeast = 0.6;
  while (!ring.empty() && Shows(move.axis, sign, ring.front(), ring.front().from) < kLeast) {
    RingStretch& s = ring.front();
    if (Shows(move.axis, sign, s, s.to) < kLeast) {
      ring.erase(ring.begin());
      continue;
    }
    s.from = Between(s.from, s.to, Edge(move.axis, sign, s, 0, 1, kLeast));
    s.from_side = s.side;
  }
  while (!ring.empty() && Shows(move.axis, sign, ring.back(), ring.back().to) < kLeast) {
    RingStretch& s = ring.back();
    if (Shows(move.axis, sign, s, s.from) < kLeast) {
      ring.pop_back();
      continue;
    }
    s.to = Between(s.from, s.to, Edge(move.axis, sign, s, 1, 0, kLeast));
    s.to_side = s.side;
  }
  return ring;
}
