#include "render/polygon_rows.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kEps = 1e-9;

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
    s.dx = b.x - a.x;
    s.dy = b.y - a.y;
    s.len2 = s.dx * s.dx + s.dy * s.dy;
    s.rlen = r * std::sqrt(s.len2);
    // Along the segment: 0 <= (p - a).d <= |d|^2, x in a.x - ry dy/dx + [0, |d|^2/dx].
    s.along_slope = s.dx != 0 ? s.dy / s.dx : 0;
    s.along_width = s.dx != 0 ? s.len2 / s.dx : 0;
    // Across it: |(p - a) x d| <= r |d|, x in a.x + ry dx/dy + [-r|d|/dy, r|d|/dy].
    s.across_slope = s.dy != 0 ? s.dx / s.dy : 0;
    s.across_half = s.dy != 0 ? std::fabs(s.rlen / s.dy) : 0;

    if (a.y == b.y) continue;
    const double slope = static_cast<double>(b.x - a.x) / (b.y - a.y);
    edges_[edge_count_++] = {static_cast<double>(std::min(a.y, b.y)),
                             static_cast<double>(std::max(a.y, b.y)), a.x - a.y * slope, slope};
  }
  first_row_ = top - reach;
  last_row_ = bottom + reach;
  // The pen reaches at most r beyond the points; one more pixel covers the rounding.
  first_column_ = left - reach - 1;
  last_column_ = right + reach + 1;
}
