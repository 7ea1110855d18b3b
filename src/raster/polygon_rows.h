#pragma once

#include <algorithm>
#include <cmath>

#include "raster/exactness.h"
#include "raster/screen_point.h"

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

  // A convex polygon with a pen at least half a pixel's diagonal wide: on every row its
  // outline is at most two runs with the fill between them (see RowParts).
  bool Convex() const { return convex_; }
  // For a convex polygon, row y as a whole: the pixels left..right are covered, the pen's
  // left..pen_end and pen_start..right, the brush's in between. Returns 0 if the row has no
  // pixels, 1 if the pen covers them all (pen_end = right, pen_start = right + 1), 2 if the
  // brush shows between, and -1 if the outline's spans do not form such runs (then draw the
  // row edge by edge).
  int RowParts(int y, int& left, int& pen_end, int& pen_start, int& right) const;
  // Two edges whose outlines on a band of rows each follow two lines: lane e of each array
  // holds edge e's values (the earlier edge first), as OutlineSpan uses them between the end
  // discs. An upright edge's band along it is unbounded.
  struct EdgePair {
    double a_y[2], a_x[2], along_slope[2], along_low[2], along_high[2], across_slope[2],
        across_half[2];
  };
  // The rows y..band_end on which the same edges' outlines count and each of them is, or is
  // not, between its end discs. True if they are exactly two, both slanted or upright and
  // between their discs: then `pair` holds them.
  bool PairBand(int y, int& band_end, EdgePair& pair) const;
  // Two edges that meet at a corner, on rows within the pen's reach of that corner and of
  // neither edge's other end, and at most one more edge, between its end discs: lane e holds
  // the e-th corner edge's values as OutlineSpan uses them. An upright edge's band along it is
  // unbounded; on rows beyond its ends its dy and len2 drop it.
  struct CornerPair {
    EdgePair lines;
    double dy[2], len2[2];
    int corner_x, corner_y;
    int other;  // the third edge, or -1
  };
  // For the band that PairBand found at row y (when it found no pair): true if its rows have
  // such a corner; then `corner` holds it. Each row's outline is then one run through the
  // corner's disc and the other edge's span.
  bool CornerBand(int y, CornerPair& corner) const;
  // The half width of the corner disc on a row h rows from it (h <= the disc's reach).
  double DiscHalf(int h) const { return disc_half_[h]; }
  // Edge m's outline on row y; false if it has none there.
  bool OutlineSpan(int m, int y, int& x0, int& x1) const {
    const Stroke& s = strokes_[m];
    return y >= s.first_row && y <= s.last_row && OutlineSpan(s, y, x0, x1);
  }

 private:
  // The pixels that a round pen of radius r covers along one edge: a capsule, all points
  // within r of the segment. It is convex, so each row meets it in one interval, the hull of
  // the row's intervals through the two end discs and through the band along the segment; the
  // band's interval moves linearly from row to row.
  struct Stroke {
    ScreenPoint a, b;
    double r;
    int first_row, last_row;
    int discs_after, discs_before;  // rows between these meet neither end disc
    double dx, dy, len2, rlen;
    double along_slope, along_low, along_high, across_slope, across_half;
    bool slanted;  // neither level nor upright
    bool upright;
    int upright_x0, upright_x1;  // an upright edge's span on the rows between the discs
  };
  // Edge s's outline on row y; false if it has none there.
  bool OutlineSpan(const Stroke& s, int y, int& x0, int& x1) const;
  // Puts edge s's values into lane e of `pair`.
  static void SetLane(EdgePair& pair, int e, const Stroke& s);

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
  bool convex_ = false;
  int first_row_ = 0, last_row_ = -1, first_column_ = 0, last_column_ = -1;
};

// Called for every row of every polygon: inline.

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
  // Most rows of an edge are farther than the pen's reach from both ends: only the band along
  // the segment counts, and along an upright edge it is the same on every row.
  if (s.upright && y > s.discs_after && y < s.discs_before) {
    x0 = s.upright_x0;
    x1 = s.upright_x1;
    return x0 <= x1;
  }
  if (s.slanted && y > s.discs_after && y < s.discs_before) {
    const double ry = y - s.a.y;
    const double along = s.a.x - ry * s.along_slope, across = s.a.x + ry * s.across_slope;
    const double lo = std::max(along + s.along_low, across - s.across_half);
    const double hi = std::min(along + s.along_high, across + s.across_half);
    if (!(lo <= hi + raster::kEps)) return false;
    x0 = static_cast<int>(std::ceil(lo - raster::kEps));
    x1 = static_cast<int>(std::floor(hi + raster::kEps));
    return x0 <= x1;
  }
  double lo = 1e300, hi = -1e300;
  if (y <= s.discs_after || y >= s.discs_before) {
    for (const ScreenPoint& end : {s.a, s.b}) {
      const int h = std::abs(y - end.y);
      if (h <= disc_reach_) {
        const double w =
            h < kDiscTable ? disc_half_[h] : std::sqrt(std::max(0.0, s.r * s.r - double(h) * h));
        lo = std::min(lo, end.x - w);
        hi = std::max(hi, end.x + w);
      }
    }
  }
  if (s.len2 > 0) {
    const double ry = y - s.a.y;
    double blo = -1e300, bhi = 1e300;
    if (s.dx != 0) {
      const double c = s.a.x - ry * s.along_slope;
      blo = c + s.along_low;
      bhi = c + s.along_high;
    } else if (ry * s.dy < -raster::kEps || ry * s.dy > s.len2 + raster::kEps) {
      blo = 1e300;
    }
    if (s.dy != 0) {
      const double c = s.a.x + ry * s.across_slope;
      blo = std::max(blo, c - s.across_half);
      bhi = std::min(bhi, c + s.across_half);
    } else if (std::fabs(ry * s.dx) > s.rlen + raster::kEps) {
      blo = 1e300;
    }
    if (blo <= bhi + raster::kEps) {
      lo = std::min(lo, blo);
      hi = std::max(hi, bhi);
    }
  }
  if (lo > hi) return false;
  x0 = static_cast<int>(std::ceil(lo - raster::kEps));
  x1 = static_cast<int>(std::floor(hi + raster::kEps));
  return x0 <= x1;
}

inline int PolygonRows::RowParts(int y, int& left, int& pen_end, int& pen_start, int& right) const {
  int x0s[kMaxPoints], x1s[kMaxPoints];
  int k = 0;
  left = 1 << 30;
  right = -(1 << 30);
  for (int m = 0; m < count_; ++m) {
    const Stroke& s = strokes_[m];
    if (y < s.first_row || y > s.last_row) continue;
    int x0, x1;
    if (!OutlineSpan(s, y, x0, x1)) continue;
    x0s[k] = x0;
    x1s[k] = x1;
    ++k;
    left = std::min(left, x0);
    right = std::max(right, x1);
  }
  if (k == 0) return 0;
  if (k == 2) {  // most rows: one span at each side, or the two overlapping
    const int first = x0s[0] <= x0s[1] ? 0 : 1;
    pen_end = x1s[first];
    pen_start = x0s[1 - first];
    if (pen_start > pen_end + 1) return 2;
    pen_end = right;
    pen_start = right + 1;
    return 1;
  }
  // The run from `left`: the spans that reach it, until none does.
  pen_end = left - 1;
  for (int before = left - 2; before != pen_end;) {
    before = pen_end;
    for (int i = 0; i < k; ++i)
      if (x0s[i] <= pen_end + 1) pen_end = std::max(pen_end, x1s[i]);
  }
  if (pen_end >= right) {
    pen_start = right + 1;
    return 1;
  }
  // The others must make one run ending at `right`.
  pen_start = right + 1;
  for (int i = 0; i < k; ++i)
    if (x0s[i] > pen_end + 1) pen_start = std::min(pen_start, x0s[i]);
  int reach = pen_start - 1;
  for (int before = pen_start - 2; before != reach;) {
    before = reach;
    for (int i = 0; i < k; ++i)
      if (x0s[i] >= pen_start && x0s[i] <= reach + 1) reach = std::max(reach, x1s[i]);
  }
  return reach >= right ? 2 : -1;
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
