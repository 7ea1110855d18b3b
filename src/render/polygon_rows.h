#pragma once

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
  // Edge m's outline on row y; false if it has none there.
  bool OutlineSpan(int m, int y, int& x0, int& x1) const;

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
  struct FillEdge {
    double low, high;  // the rows' centres y + 0.5 it crosses lie in [low, high)
    double x_at_0, slope;
  };

  Stroke strokes_[kMaxPoints];
  FillEdge edges_[kMaxPoints];
  int count_ = 0, edge_count_ = 0;
  int first_row_ = 0, last_row_ = -1, first_column_ = 0, last_column_ = -1;
};
