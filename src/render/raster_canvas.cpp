#include "render/raster_canvas.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kEps = 1e-9;
constexpr int kMaxPoints = 8;

}  // namespace

RasterCanvas::RasterCanvas(std::uint32_t* pixels, int width, int height, int stride)
    : pixels_(pixels), width_(width), height_(height), stride_(stride) {}

void RasterCanvas::SetPen(int width, Colour colour) {
  pen_radius_ = width / 2.0;
  pen_ = ToPixel(colour);
}

void RasterCanvas::SetBrush(Colour colour) {
  brush_ = ToPixel(colour);
}

void RasterCanvas::Polygon(const ScreenPoint* points, int count) {
  if (count < 2 || count > kMaxPoints) return;
  FillPolygon(points, count);
  for (int m = 0; m < count; ++m) StrokeSegment(points[m], points[(m + 1) % count]);
}

void RasterCanvas::FillSpan(int y, int x0, int x1, std::uint32_t pixel) {
  if (y < 0 || y >= height_) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, width_ - 1);
  if (x0 <= x1)
    std::fill_n(pixels_ + static_cast<std::ptrdiff_t>(y) * stride_ + x0, x1 - x0 + 1, pixel);
}

void RasterCanvas::FillPolygon(const ScreenPoint* points, int count) {
  int top = points[0].y, bottom = points[0].y;
  for (int m = 1; m < count; ++m) {
    top = std::min(top, points[m].y);
    bottom = std::max(bottom, points[m].y);
  }
  top = std::max(top, 0);
  bottom = std::min(bottom, height_);
  double crossings[kMaxPoints];
  for (int y = top; y < bottom; ++y) {
    const double yc = y + 0.5;
    int n = 0;
    for (int m = 0; m < count; ++m) {
      const ScreenPoint a = points[m], b = points[(m + 1) % count];
      if ((a.y <= yc) != (b.y <= yc))
        crossings[n++] = a.x + (yc - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y);
    }
    // A row crosses a polygon of a few points a few times: insertion sort.
    for (int c = 1; c < n; ++c)
      for (int d = c; d > 0 && crossings[d] < crossings[d - 1]; --d)
        std::swap(crossings[d], crossings[d - 1]);
    for (int c = 0; c + 1 < n; c += 2) {
      // The pixels whose centres x + 0.5 lie in [left, right).
      const int x0 = static_cast<int>(std::ceil(crossings[c] - 0.5));
      const int x1 = static_cast<int>(std::ceil(crossings[c + 1] - 0.5)) - 1;
      FillSpan(y, x0, x1, brush_);
    }
  }
}

void RasterCanvas::StrokeSegment(ScreenPoint a, ScreenPoint b) {
  // The pen covers a capsule: all points within r of the segment. It is convex, so each row
  // meets it in one interval, the hull of the row's intervals through the two end discs and
  // through the band along the segment. The band's interval moves linearly from row to row.
  const double r = pen_radius_;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  const double rlen = r * std::sqrt(len2);
  // Along the segment: 0 <= (p - a).d <= |d|^2, that is x in a.x - ry dy/dx + [0, |d|^2/dx].
  const double along_slope = dx != 0 ? dy / dx : 0;
  const double along_width = dx != 0 ? len2 / dx : 0;
  // Across it: |(p - a) x d| <= r |d|, that is x in a.x + ry dx/dy + [-r|d|/dy, r|d|/dy].
  const double across_slope = dy != 0 ? dx / dy : 0;
  const double across_half = dy != 0 ? std::fabs(rlen / dy) : 0;

  const int reach = static_cast<int>(std::floor(r));
  const int y0 = std::max(std::min(a.y, b.y) - reach, 0);
  const int y1 = std::min(std::max(a.y, b.y) + reach, height_ - 1);
  for (int y = y0; y <= y1; ++y) {
    double lo = 1e300, hi = -1e300;
    for (const ScreenPoint& end : {a, b}) {
      const double h = y - end.y;
      if (std::fabs(h) <= r + kEps) {
        const double w = std::sqrt(std::max(0.0, r * r - h * h));
        lo = std::min(lo, end.x - w);
        hi = std::max(hi, end.x + w);
      }
    }
    if (len2 > 0) {
      const double ry = y - a.y;
      double blo = -1e300, bhi = 1e300;
      if (dx != 0) {
        const double s = a.x - ry * along_slope;
        blo = s + std::min(0.0, along_width);
        bhi = s + std::max(0.0, along_width);
      } else if (ry * dy < -kEps || ry * dy > len2 + kEps) {
        blo = 1e300;
      }
      if (dy != 0) {
        const double c = a.x + ry * across_slope;
        blo = std::max(blo, c - across_half);
        bhi = std::min(bhi, c + across_half);
      } else if (std::fabs(ry * dx) > rlen + kEps) {
        blo = 1e300;
      }
      if (blo <= bhi + kEps) {
        lo = std::min(lo, blo);
        hi = std::max(hi, bhi);
      }
    }
    if (lo <= hi)
      FillSpan(y, static_cast<int>(std::ceil(lo - kEps)), static_cast<int>(std::floor(hi + kEps)),
               pen_);
  }
}
