// The raster canvas as it drew before it was made faster, kept unchanged as the reference that
// the fast one must match pixel for pixel.
#include "support/reference_canvas.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kEps = 1e-9;

// The pixels that a round pen of radius r covers along one edge: a capsule, all points within
// r of the segment. It is convex, so each row meets it in one interval, the hull of the row's
// intervals through the two end discs and through the band along the segment; the band's
// interval moves linearly from row to row.
class PenStroke {
 public:
  PenStroke() = default;
  PenStroke(ScreenPoint a, ScreenPoint b, double r) : a_(a), b_(b), r_(r) {
    const int reach = static_cast<int>(std::floor(r));
    first_row_ = std::min(a.y, b.y) - reach;
    last_row_ = std::max(a.y, b.y) + reach;
    dx_ = b.x - a.x;
    dy_ = b.y - a.y;
    len2_ = dx_ * dx_ + dy_ * dy_;
    rlen_ = r * std::sqrt(len2_);
    // Along the segment: 0 <= (p - a).d <= |d|^2, x in a.x - ry dy/dx + [0, |d|^2/dx].
    along_slope_ = dx_ != 0 ? dy_ / dx_ : 0;
    along_width_ = dx_ != 0 ? len2_ / dx_ : 0;
    // Across it: |(p - a) x d| <= r |d|, x in a.x + ry dx/dy + [-r|d|/dy, r|d|/dy].
    across_slope_ = dy_ != 0 ? dx_ / dy_ : 0;
    across_half_ = dy_ != 0 ? std::fabs(rlen_ / dy_) : 0;
  }

  // The pixels x0..x1 of row y that the pen covers; false if none.
  bool Row(int y, int& x0, int& x1) const {
    if (y < first_row_ || y > last_row_) return false;
    double lo = 1e300, hi = -1e300;
    for (const ScreenPoint& end : {a_, b_}) {
      const double h = y - end.y;
      if (std::fabs(h) <= r_ + kEps) {
        const double w = std::sqrt(std::max(0.0, r_ * r_ - h * h));
        lo = std::min(lo, end.x - w);
        hi = std::max(hi, end.x + w);
      }
    }
    if (len2_ > 0) {
      const double ry = y - a_.y;
      double blo = -1e300, bhi = 1e300;
      if (dx_ != 0) {
        const double s = a_.x - ry * along_slope_;
        blo = s + std::min(0.0, along_width_);
        bhi = s + std::max(0.0, along_width_);
      } else if (ry * dy_ < -kEps || ry * dy_ > len2_ + kEps) {
        blo = 1e300;
      }
      if (dy_ != 0) {
        const double c = a_.x + ry * across_slope_;
        blo = std::max(blo, c - across_half_);
        bhi = std::min(bhi, c + across_half_);
      } else if (std::fabs(ry * dx_) > rlen_ + kEps) {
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

 private:
  ScreenPoint a_{}, b_{};
  double r_ = 0;
  int first_row_ = 0, last_row_ = -1;
  double dx_ = 0, dy_ = 0, len2_ = 0, rlen_ = 0;
  double along_slope_ = 0, along_width_ = 0, across_slope_ = 0, across_half_ = 0;
};

}  // namespace

ReferenceCanvas::ReferenceCanvas(std::uint32_t* pixels, int width, int height, int stride)
    : pixels_(pixels), width_(width), height_(height), stride_(stride) {}

void ReferenceCanvas::SetPen(double width, Colour colour) {
  pen_radius_ = width / 2.0;
  pen_ = ToPixel(colour);
}

void ReferenceCanvas::SetBrush(Colour colour) {
  brush_ = ToPixel(colour);
}

void ReferenceCanvas::FillSpan(std::uint32_t* row, int x0, int x1, std::uint32_t pixel) const {
  x0 = std::max(x0, 0);
  x1 = std::min(x1, width_ - 1);
  if (x0 <= x1) std::fill_n(row + x0, x1 - x0 + 1, pixel);
}

void ReferenceCanvas::Polygon(const ScreenPoint* points, int count) {
  if (count < 2 || count > kMaxPoints) return;
  int top = points[0].y, bottom = points[0].y;
  for (int m = 1; m < count; ++m) {
    top = std::min(top, points[m].y);
    bottom = std::max(bottom, points[m].y);
  }
  const int reach = static_cast<int>(std::floor(pen_radius_));
  PenStroke strokes[kMaxPoints];
  for (int m = 0; m < count; ++m) strokes[m] = {points[m], points[(m + 1) % count], pen_radius_};

  // The fill's edges: where each crosses the row's centre line, by the even-odd rule.
  struct FillEdge {
    double low, high;  // the rows' centres y + 0.5 it crosses lie in [low, high)
    double x_at_0, slope;
  } edges[kMaxPoints];
  int edge_count = 0;
  for (int m = 0; m < count; ++m) {
    const ScreenPoint a = points[m], b = points[(m + 1) % count];
    if (a.y == b.y) continue;
    const double slope = static_cast<double>(b.x - a.x) / (b.y - a.y);
    edges[edge_count++] = {static_cast<double>(std::min(a.y, b.y)),
                           static_cast<double>(std::max(a.y, b.y)), a.x - a.y * slope, slope};
  }

  double crossings[kMaxPoints];
  for (int y = std::max(top - reach, 0); y <= std::min(bottom + reach, height_ - 1); ++y) {
    std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * stride_;
    // The fill: the pixels whose centres (x + 0.5, y + 0.5) lie inside.
    const double yc = y + 0.5;
    int n = 0;
    for (int e = 0; e < edge_count; ++e) {
      if (yc >= edges[e].low && yc < edges[e].high)
        crossings[n++] = edges[e].x_at_0 + yc * edges[e].slope;
    }
    // A row crosses a polygon of a few points a few times: insertion sort.
    for (int c = 1; c < n; ++c)
      for (int d = c; d > 0 && crossings[d] < crossings[d - 1]; --d)
        std::swap(crossings[d], crossings[d - 1]);
    for (int c = 0; c + 1 < n; c += 2) {
      // The centres in [left, right).
      FillSpan(row, static_cast<int>(std::ceil(crossings[c] - 0.5)),
               static_cast<int>(std::ceil(crossings[c + 1] - 0.5)) - 1, brush_);
    }
    // The outline over it.
    for (int m = 0; m < count; ++m) {
      int x0, x1;
      if (strokes[m].Row(y, x0, x1)) FillSpan(row, x0, x1, pen_);
    }
  }
}
