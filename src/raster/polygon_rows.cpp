#include "raster/polygon_rows.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using raster::kEps;
using raster::kLeastRadius;

// Convex with an area: every corner turns the same way or goes straight on (no spike that
// turns back), and the edges go down and up only once each, so it winds around once.
bool IsConvex(const ScreenPoint* points, int count) {
  if (count < 3) return false;
  long long area = 0;
  int turns = 0, changes = 0, last_dy = 0, first_dy = 0;
  for (int m = 0; m < count; ++m) {
    const ScreenPoint a = points[m], b = points[(m + 1) % count], c = points[(m + 2) % count];
    const long long ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
    area += static_cast<long long>(a.x) * b.y - static_cast<long long>(b.x) * a.y;
    const long long cross = ux * vy - uy * vx;
    if (cross == 0 && ux * vx + uy * vy < 0) return false;
    const int turn = (cross > 0) - (cross < 0);
    if (turn != 0) {
      if (turns != 0 && turn != turns) return false;
      turns = turn;
    }
    const int dy = (uy > 0) - (uy < 0);
    if (dy != 0) {
      if (last_dy != 0 && dy != last_dy) ++changes;
      if (first_dy == 0) first_dy = dy;
      last_dy = dy;
    }
  }
  if (last_dy != 0 && last_dy != first_dy) ++changes;
  return area != 0 && changes <= 2;
}

}  // namespace

PolygonRows::PolygonRows(const ScreenPoint* points, int count, double r) : count_(count) {
  const int reach = static_cast<int>(std::floor(r));
  // A whole row distance h is within r + kEps of an end exactly when h <= floor(r + kEps).
  disc_reach_ = static_cast<int>(std::floor(r + kEps));
  for (int h = 0; h < kDiscTable && h <= disc_reach_; ++h)
    disc_half_[h] = std::sqrt(std::max(0.0, r * r - double(h) * h));
  int top = points[0].y, bottom = points[0].y, left = points[0].x, right = points[0].x;
  for (int m = 0; m < count; ++m) {
    const ScreenPoint a = points[m], b = points[(m + 1) % count];
    top = std::min(top, a.y);
    bottom = std::max(bottom, a.y);
    left = std::min(left, a.x);
    right = std::max(right, a.x);

    Stroke& s = strokes_[m];
    s.a = a;
    s.b = b;
    s.r = r;
    s.first_row = std::min(a.y, b.y) - reach;
    s.last_row = std::max(a.y, b.y) + reach;
    s.discs_after = std::min(a.y, b.y) + disc_reach_;
    s.discs_before = std::max(a.y, b.y) - disc_reach_;
    s.dx = b.x - a.x;
    s.dy = b.y - a.y;
    s.len2 = s.dx * s.dx + s.dy * s.dy;
    s.rlen = r * std::sqrt(s.len2);
    // Along the segment: 0 <= (p - a).d <= |d|^2, x in a.x - ry dy/dx + [0, |d|^2/dx].
    s.along_slope = s.dx != 0 ? s.dy / s.dx : 0;
    const double along_width = s.dx != 0 ? s.len2 / s.dx : 0;
    s.along_low = std::min(0.0, along_width);
    s.along_high = std::max(0.0, along_width);
    // Across it: |(p - a) x d| <= r |d|, x in a.x + ry dx/dy + [-r|d|/dy, r|d|/dy].
    s.across_slope = s.dy != 0 ? s.dx / s.dy : 0;
    s.across_half = s.dy != 0 ? std::fabs(s.rlen / s.dy) : 0;
    s.slanted = s.dx != 0 && s.dy != 0;
    s.upright = s.dx == 0 && s.dy != 0;
    if (s.upright) {
      s.upright_x0 = static_cast<int>(std::ceil(a.x - s.across_half - kEps));
      s.upright_x1 = static_cast<int>(std::floor(a.x + s.across_half + kEps));
    }

    if (a.y == b.y) continue;
    const double slope = static_cast<double>(b.x - a.x) / (b.y - a.y);
    edges_[edge_count_++] = {static_cast<double>(std::min(a.y, b.y)),
                             static_cast<double>(std::max(a.y, b.y)), a.x - a.y * slope, slope};
  }
  convex_ = IsConvex(points, count) && r >= kLeastRadius;
  first_row_ = top - reach;
  last_row_ = bottom + reach;
  // The pen reaches at most r beyond the points; one more pixel covers the rounding.
  first_column_ = left - reach - 1;
  last_column_ = right + reach + 1;
}

bool PolygonRows::PairBand(int y, int& band_end, EdgePair& pair) const {
  band_end = last_row_;
  int n = 0, found[2] = {0, 0};
  bool lines = true;
  for (int m = 0; m < count_; ++m) {
    const Stroke& s = strokes_[m];
    // The band ends before the next row on which an edge starts, meets or leaves a disc, or
    // stops.
    int next = s.first_row;
    if (next <= y) next = s.discs_after + 1;
    if (next <= y) next = s.discs_before;
    if (next <= y) next = s.last_row + 1;
    if (next > y) band_end = std::min(band_end, next - 1);
    if (y < s.first_row || y > s.last_row) continue;
    lines = lines && (s.slanted || s.upright) && y > s.discs_after && y < s.discs_before;
    if (n < 2) found[n] = m;
    ++n;
  }
  if (!lines || n != 2) return false;
  for (int e = 0; e < 2; ++e) SetLane(pair, e, strokes_[found[e]]);
  return true;
}

void PolygonRows::SetLane(EdgePair& pair, int e, const Stroke& s) {
  constexpr double kAll = std::numeric_limits<double>::infinity();
  pair.a_y[e] = s.a.y;
  pair.a_x[e] = s.a.x;
  pair.along_slope[e] = s.along_slope;
  pair.along_low[e] = s.upright ? -kAll : s.along_low;
  pair.along_high[e] = s.upright ? kAll : s.along_high;
  pair.across_slope[e] = s.across_slope;
  pair.across_half[e] = s.across_half;
}

bool PolygonRows::CornerBand(int y, CornerPair& corner) const {
  if (!convex_ || disc_reach_ >= kDiscTable) return false;
  int discs = 0, found[2] = {0, 0};
  ScreenPoint ends[2];
  corner.other = -1;
  for (int m = 0; m < count_; ++m) {
    const Stroke& s = strokes_[m];
    if (y < s.first_row || y > s.last_row) continue;
    if (!s.slanted && !s.upright) return false;
    const bool near_top = y <= s.discs_after, near_bottom = y >= s.discs_before;
    if (!near_top && !near_bottom) {
      if (corner.other >= 0) return false;
      corner.other = m;
      continue;
    }
    if (near_top == near_bottom || discs == 2) return false;
    // The end within reach: the higher one near the top, the lower one near the bottom.
    const bool a_higher = s.a.y < s.b.y;
    ends[discs] = near_top == a_higher ? s.a : s.b;
    found[discs++] = m;
  }
  if (discs != 2 || !(ends[0] == ends[1])) return false;
  for (int e = 0; e < 2; ++e) {
    const Stroke& s = strokes_[found[e]];
    SetLane(corner.lines, e, s);
    corner.dy[e] = s.dy;
    corner.len2[e] = s.len2;
  }
  corner.corner_x = ends[0].x;
  corner.corner_y = ends[0].y;
  return true;
}
