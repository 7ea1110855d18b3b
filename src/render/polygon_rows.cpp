#include "render/polygon_rows.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kEps = 1e-9;

}  // namespace

PolygonRows::PolygonRows(const ScreenPoint* points, int count, double r) : count_(count) {
  const int reach = static_cast<int>(std::floor(r));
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

int PolygonRows::FillSpans(int y, int* spans) const {
  const double yc = y + 0.5;
  double crossings[kMaxPoints];
  int n = 0;
  for (int e = 0; e < edge_count_; ++e) {
    if (yc >= edges_[e].low && yc < edges_[e].high)
      crossings[n++] = edges_[e].x_at_0 + yc * edges_[e].slope;
  }
  // A row crosses a polygon of a few points a few times: insertion sort.
  for (int c = 1; c < n; ++c)
    for (int d = c; d > 0 && crossings[d] < crossings[d - 1]; --d)
      std::swap(crossings[d], crossings[d - 1]);
  int pairs = 0;
  for (int c = 0; c + 1 < n; c += 2) {
    // The centres in [left, right).
    spans[2 * pairs] = static_cast<int>(std::ceil(crossings[c] - 0.5));
    spans[2 * pairs + 1] = static_cast<int>(std::ceil(crossings[c + 1] - 0.5)) - 1;
    ++pairs;
  }
  return pairs;
}

bool PolygonRows::OutlineSpan(int m, int y, int& x0, int& x1) const {
  const Stroke& s = strokes_[m];
  if (y < s.first_row || y > s.last_row) return false;
  double lo = 1e300, hi = -1e300;
  for (const ScreenPoint& end : {s.a, s.b}) {
    const double h = y - end.y;
    if (std::fabs(h) <= s.r + kEps) {
      const double w = std::sqrt(std::max(0.0, s.r * s.r - h * h));
      lo = std::min(lo, end.x - w);
      hi = std::max(hi, end.x + w);
    }
  }
  if (s.len2 > 0) {
    const double ry = y - s.a.y;
    double blo = -1e300, bhi = 1e300;
    if (s.dx != 0) {
      const double c = s.a.x - ry * s.along_slope;
      blo = c + std::min(0.0, s.along_width);
      bhi = c + std::max(0.0, s.along_width);
    } else if (ry * s.dy < -kEps || ry * s.dy > s.len2 + kEps) {
      blo = 1e300;
    }
    if (s.dy != 0) {
      const double c = s.a.x + ry * s.across_slope;
      blo = std::max(blo, c - s.across_half);
      bhi = std::min(bhi, c + s.across_half);
    } else if (std::fabs(ry * s.dx) > s.rlen + kEps) {
      blo = 1e300;
    }
    if (blo <= bhi + kEps) {
      lo = std::min(lo, blo);
      hi = std::max(hi, bhi);
    }
  }
  if (lo > hi) return false;
  x0 = static_cast<int>(std::ceil(lo - kEps));
  x1 = static_cast<int>(std::floor(hi + kEps));
  return x0 <= x1;
}
