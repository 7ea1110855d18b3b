#pragma once

#include <algorithm>
#include <cmath>

#include "render/view.h"

// Which pixels of each row a filled polygon with a round outline covers. The fill takes the
// pixels whose centres (x + 0.5, y + 0.5) lie inside by the even-odd rule; the outline takes,
// for each edge, every pixel (x, y) within the pen's radius of the edge. Spans are inclusive
// pixel ranges, not clipped to any surface.
class PolygonRows {
 public:
  static constexpr int kMaxPoints = 8;

  // `count` is 2..kMaxPoints.
  PolygonRows(const ScreenPoint* points, int count, double pen_radius);

  // The rows that the fill or the outline may reach, and the columns.
  int FirstRow() const { return first_row_; }
  int LastRow() const { return last_row_; }
  int FirstColumn() const { return first_column_; }
  int LastColumn() const { return last_column_; }

  // The fill's spans on row y, left to right, as x0, x1 pairs in `spans`; returns how many.
  int FillSpans(int y, int* spans) const;
  // Edge m's outline on the rows y of first..last for which open(y) holds, top to bottom:
  // emit(y, x0, x1) for each row it has pixels on. One edge at a time keeps its values at hand.
  template <typename Open, typename Emit>
  void ForEachOutlineRow(int m, int first, int last, Open open, Emit emit) const;

  int EdgeCount() const { return count_; }

 private:
  // The pixels that a round pen of radius r covers along one edge: a capsule, all points
  // within r of the segment. It is convex, so each row meets it in one interval, the hull of
  // the row's intervals through the two end discs and through the band along the segment; the
  // band's interval moves linearly from row to row.
  struct Stroke {
    ScreenPoint a, b;
    double r;
    int first_row, last_row;
    double dx, dy, len2, rlen;
    double along_slope, along_width, across_slope, across_half;
  };
  // Edge s's outline on row y; false if it has none there.
  bool OutlineSpan(const Stroke& s, int y, int& x0, int& x1) const;

  struct FillEdge {
    double low, high;  // the rows' centres y + 0.5 it crosses lie in [low, high)
    double x_at_0, slope;
  };

  // The end discs: rows within disc_reach_ of an end (the points are whole pixels, so the
  // row's distance h is whole) meet the disc in end.x -+ disc_half_[h].
  static constexpr int kDiscTable = 17;
  int disc_reach_ = 0;
  double disc_half_[kDiscTable];

  Stroke strokes_[kMaxPoints];
  FillEdge edges_[kMaxPoints];
  int count_ = 0, edge_count_ = 0;
  int first_row_ = 0, last_row_ = -1, first_column_ = 0, last_column_ = -1;
};

// Called for every row of every polygon: inline.

namespace polygon_rows {
inline constexpr double kEps = 1e-9;
}

inline int PolygonRows::FillSpans(int y, int* spans) const {
  const double yc = y + 0.5;
  double crossings[kMaxPoints];
  int n = 0;
  for (int e = 0; e < edge_count_; ++e) {
    if (yc >= edges_[e].low && yc < edges_[e].high)
      crossings[n++] = edges_[e].x_at_0 + yc * edges_[e].slope;
  }
  // A row crosses a convex polygon twice: two values in registers. Otherwise a few times:
  // insertion sort, moving one value at a time (a swap of neighbours is compiled into a
  // 16-byte load of two 8-byte stores just made, which stalls the processor on every row).
  if (n == 2) {
    const double a = crossings[0], b = crossings[1];
    spans[0] = static_cast<int>(std::ceil(std::min(a, b) - 0.5));
    spans[1] = static_cast<int>(std::ceil(std::max(a, b) - 0.5)) - 1;
    return 1;
  }
  for (int c = 1; c < n; ++c) {
    const double v = crossings[c];
    int d = c;
    for (; d > 0 && crossings[d - 1] > v; --d) crossings[d] = crossings[d - 1];
    crossings[d] = v;
  }
  int pairs = 0;
  for (int c = 0; c + 1 < n; c += 2) {
    // The centres in [left, right).
    spans[2 * pairs] = static_cast<int>(std::ceil(crossings[c] - 0.5));
    spans[2 * pairs + 1] = static_cast<int>(std::ceil(crossings[c + 1] - 0.5)) - 1;
    ++pairs;
  }
  return pairs;
}

inline bool PolygonRows::OutlineSpan(const Stroke& s, int y, int& x0, int& x1) const {
  double lo = 1e300, hi = -1e300;
  for (const ScreenPoint& end : {s.a, s.b}) {
    const int h = std::abs(y - end.y);
    if (h <= disc_reach_) {
      const double w =
          h < kDiscTable ? disc_half_[h] : std::sqrt(std::max(0.0, s.r * s.r - double(h) * h));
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
    } else if (ry * s.dy < -polygon_rows::kEps || ry * s.dy > s.len2 + polygon_rows::kEps) {
      blo = 1e300;
    }
    if (s.dy != 0) {
      const double c = s.a.x + ry * s.across_slope;
      blo = std::max(blo, c - s.across_half);
      bhi = std::min(bhi, c + s.across_half);
    } else if (std::fabs(ry * s.dx) > s.rlen + polygon_rows::kEps) {
      blo = 1e300;
    }
    if (blo <= bhi + polygon_rows::kEps) {
      lo = std::min(lo, blo);
      hi = std::max(hi, bhi);
    }
  }
  if (lo > hi) return false;
  x0 = static_cast<int>(std::ceil(lo - polygon_rows::kEps));
  x1 = static_cast<int>(std::floor(hi + polygon_rows::kEps));
  return x0 <= x1;
}

template <typename Open, typename Emit>
inline void PolygonRows::ForEachOutlineRow(int m, int first, int last, Open open, Emit emit) const {
  const Stroke s = strokes_[m];
  first = std::max(first, s.first_row);
  last = std::min(last, s.last_row);
  for (int y = first; y <= last; ++y) {
    int x0, x1;
    if (open(y) && OutlineSpan(s, y, x0, x1)) emit(y, x0, x1);
  }
}
