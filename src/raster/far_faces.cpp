#include "raster/far_faces.h"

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

// +1 or -1: the winding of a triangle or quad when it is strictly convex (every turn the same
// way, none straight); 0 otherwise.
int ConvexWinding(const ScreenPoint* q, int count) {
  int sign = 0;
  for (int m = 0; m < count; ++m) {
    const std::int64_t turn = Cross(q[m], q[(m + 1) % count], q[(m + 2) % count]);
    const int s = turn > 0 ? 1 : turn < 0 ? -1 : 0;
    if (s == 0 || (sign != 0 && s != sign)) return 0;
    sign = s;
  }
  return sign;
}
int ConvexWinding(const ScreenPoint (&q)[4]) {
  return ConvexWinding(q, 4);
}

// Twice the signed area.
std::int64_t Area(const ScreenPoint* q, int count) {
  std::int64_t area = 0;
  for (int m = 1; m + 1 < count; ++m) area += Cross(q[0], q[m], q[m + 1]);
  return area;
}

// Whether two convex polygons' insides are apart: some edge of one has the whole other on its
// outer side or on its line.
bool Apart(const ScreenPoint* a, int na, int wa, const ScreenPoint* b, int nb) {
  for (int m = 0; m < na; ++m) {
    bool separates = true;
    for (int k = 0; k < nb && separates; ++k)
      separates = Cross(a[m], a[(m + 1) % na], b[k]) * wa <= 0;
    if (separates) return true;
  }
  return false;
}

// The bounding box and the edges' lines, from the corners and the winding.
void SetBounds(NearOutline& outline) {
  for (int m = 0, before = outline.count - 1; m < outline.count; before = m++) {
    const ScreenPoint o = outline.corners[before], a = outline.corners[m];
    const std::int64_t dx = (a.x - o.x) * std::int64_t{outline.winding},
                       dy = (a.y - o.y) * std::int64_t{outline.winding};
    outline.side[m][0] = -dy;
    outline.side[m][1] = dx;
    outline.side[m][2] = dy * o.x - dx * o.y;
  }
  outline.x0 = outline.x1 = outline.corners[0].x;
  outline.y0 = outline.y1 = outline.corners[0].y;
  for (int m = 1; m < outline.count; ++m) {
    const ScreenPoint& p = outline.corners[m];
    outline.x0 = std::min(outline.x0, p.x);
    outline.x1 = std::max(outline.x1, p.x);
    outline.y0 = std::min(outline.y0, p.y);
    outline.y1 = std::max(outline.y1, p.y);
  }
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
  outline.count = 6;
  outline.winding = winding;
  SetBounds(outline);
  return true;
}

bool TiledOutline(const ScreenPoint* const* polygons, const int* counts, int n,
                  NearOutline& outline) {
  ScreenPoint all[NearOutline::kMaxCorners];
  int total = 0;
  std::int64_t areas = 0;
  int windings[3];
  if (n < 1 || n > 3) return false;
  for (int f = 0; f < n; ++f) {
    if (counts[f] < 3 || counts[f] > 4) return false;
    windings[f] = ConvexWinding(polygons[f], counts[f]);
    if (windings[f] == 0) return false;
    for (int g = 0; g < f; ++g) {
      if (!Apart(polygons[f], counts[f], windings[f], polygons[g], counts[g]) &&
          !Apart(polygons[g], counts[g], windings[g], polygons[f], counts[f]))
        return false;
    }
    areas += Area(polygons[f], counts[f]) * windings[f];
    std::copy(polygons[f], polygons[f] + counts[f], all + total);
    total += counts[f];
  }
  // Their hull (the lower and upper chains, straight corners dropped), and whether their areas
  // fill it: then, as their insides are apart, they cover it without a gap.
  for (int m = 1; m < total; ++m) {  // by x, then y; a dozen points at most
    const ScreenPoint p = all[m];
    int k = m;
    for (; k > 0 && (all[k - 1].x > p.x || (all[k - 1].x == p.x && all[k - 1].y > p.y)); --k)
      all[k] = all[k - 1];
    all[k] = p;
  }
  ScreenPoint hull[2 * NearOutline::kMaxCorners];
  int h = 0;
  for (int pass = 0; pass < 2; ++pass) {
    const int start = h;
    for (int m = 0; m < total; ++m) {
      const ScreenPoint p = all[pass == 0 ? m : total - 1 - m];
      while (h >= start + 2 && Cross(hull[h - 2], hull[h - 1], p) <= 0) --h;
      hull[h++] = p;
    }
    --h;  // the last point starts the other chain
  }
  if (h < 3 || h > NearOutline::kMaxCorners) return false;
  const std::int64_t hull_area = Area(hull, h);
  if (hull_area <= 0 || hull_area != areas) return false;
  std::copy(hull, hull + h, outline.corners);
  outline.count = h;
  outline.winding = 1;
  SetBounds(outline);
  return true;
}

bool Within(const ScreenPoint* points, int count, const NearOutline& outline) {
  for (int n = 0; n < count; ++n) {
    const std::int64_t x = points[n].x, y = points[n].y;
    for (int m = 0; m < outline.count; ++m) {
      const std::int64_t* line = outline.side[m];
      if (line[0] * x + line[1] * y + line[2] < 0) return false;
    }
  }
  return true;
}
