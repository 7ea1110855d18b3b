#include "render/far_faces.h"

#include <algorithm>
#include <cstdint>

namespace {

// The sign of a face's signed area on the screen (x right, y down) when it looks at the viewer:
// faces 1 and 5 list their corners the other way round from the rest.
constexpr int kTowards[6] = {1, -1, -1, -1, 1, -1};

std::int64_t Cross(ScreenPoint o, ScreenPoint a, ScreenPoint b) {
  return static_cast<std::int64_t>(a.x - o.x) * (b.y - o.y) -
         static_cast<std::int64_t>(a.y - o.y) * (b.x - o.x);
}

// +1 or -1: the quad's winding when it is strictly convex (every turn the same way, none
// straight); 0 otherwise.
int ConvexWinding(const ScreenPoint (&q)[4]) {
  int sign = 0;
  for (int m = 0; m < 4; ++m) {
    const std::int64_t turn = Cross(q[m], q[(m + 1) % 4], q[(m + 2) % 4]);
    const int s = turn > 0 ? 1 : turn < 0 ? -1 : 0;
    if (s == 0 || (sign != 0 && s != sign)) return 0;
    sign = s;
  }
  return sign;
}

int Opposite(int f) {
  return (f + 2) % 6 + 1;  // 1-4, 2-5, 3-6
}

}  // namespace

bool FarFacesHidden(const ScreenPoint (&quads)[6][4], const int (&faces)[6]) {
  bool near[7] = {};
  bool seen[7] = {};
  for (int n = 0; n < 6; ++n) {
    const int f = faces[n];
    if (f < 1 || f > 6 || seen[f]) return false;
    seen[f] = true;
    const int winding = ConvexWinding(quads[n]);
    if (winding == 0) return false;
    const bool towards = winding * kTowards[f - 1] > 0;
    if (towards != (n >= 3)) return false;
    near[f] = towards;
  }
  for (int f = 1; f <= 3; ++f) {
    if (near[f] == near[Opposite(f)]) return false;
  }
  return true;
}

bool NearFacesOutline(const ScreenPoint (&quads)[3][4], NearOutline& outline) {
  // All three the same way round, each starting at the corner they share.
  const int winding = ConvexWinding(quads[0]);
  if (winding == 0) return false;
  ScreenPoint q[3][4];
  for (int f = 0; f < 3; ++f) {
    const int w = ConvexWinding(quads[f]);
    if (w == 0) return false;
    for (int m = 0; m < 4; ++m) q[f][m] = quads[f][w == winding ? m : 3 - m];
  }
  const auto has = [&](int f, ScreenPoint p) {
    for (int m = 0; m < 4; ++m) {
      if (q[f][m] == p) return m;
    }
    return -1;
  };
  int shared = -1;
  for (int m = 0; m < 4 && shared < 0; ++m) {
    if (has(1, q[0][m]) >= 0 && has(2, q[0][m]) >= 0) shared = m;
  }
  if (shared < 0) return false;
  const ScreenPoint c = q[0][shared];
  for (int f = 0; f < 3; ++f) std::rotate(q[f], q[f] + has(f, c), q[f] + 4);
  // Face 0 is c, a, m, b; the next face round starts along c-b, the one after it ends at c-a.
  const int next = q[1][1] == q[0][3] ? 1 : 2, last = 3 - next;
  if (q[next][1] != q[0][3] || q[last][1] != q[next][3] || q[last][3] != q[0][1]) return false;
  const ScreenPoint hexagon[6] = {q[0][1], q[0][2], q[0][3], q[next][2], q[next][3], q[last][2]};
  std::int64_t area = 0;
  for (int m = 0; m < 6; ++m) {
    if (Cross(hexagon[m], hexagon[(m + 1) % 6], hexagon[(m + 2) % 6]) * winding < 0) return false;
    area += Cross(c, hexagon[m], hexagon[(m + 1) % 6]);
  }
  if (area * winding <= 0) return false;
  std::copy(hexagon, hexagon + 6, outline.corners);
  outline.winding = winding;
  outline.x0 = outline.x1 = hexagon[0].x;
  outline.y0 = outline.y1 = hexagon[0].y;
  for (const ScreenPoint& p : hexagon) {
    outline.x0 = std::min(outline.x0, p.x);
    outline.x1 = std::max(outline.x1, p.x);
    outline.y0 = std::min(outline.y0, p.y);
    outline.y1 = std::max(outline.y1, p.y);
  }
  return true;
}

bool Within(const ScreenPoint* points, int count, const NearOutline& outline) {
  for (int n = 0; n < count; ++n) {
    for (int m = 0; m < 6; ++m) {
      if (Cross(outline.corners[m], outline.corners[(m + 1) % 6], points[n]) * outline.winding < 0)
        return false;
    }
  }
  return true;
}
