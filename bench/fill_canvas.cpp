/*
 * Fills polygons row by row: it finds where the edges cross the height of the row's pixel centres,
 * sorts those crossings and fills between each pair with the brush colour, cut to the image's
 * bounds.
 */
#include "fill_canvas.h"

#include <algorithm>
#include <cmath>

#include "raster/raster_canvas.h"

void FillCanvas::SetBrush(Colour colour) {
  brush_ = ToPixel(colour);
}

void FillCanvas::Polygon(const ScreenPoint* points, int count) {
  constexpr int kMax = 8;
  if (count < 3 || count > kMax) return;
  struct Edge {
    int top, bottom;  // the rows whose centres it crosses: top <= y < bottom
    double x_at_0, slope;
  } edges[kMax];
  int edge_count = 0;
  int top = height_, bottom = 0;
  for (int m = 0; m < count; ++m) {
    const ScreenPoint a = points[m], b = points[(m + 1) % count];
    // A level edge crosses no row of centres, and its slope would divide by zero.
    if (a.y == b.y) continue;
    const double slope = static_cast<double>(b.x - a.x) / (b.y - a.y);
    const int lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
    edges[edge_count++] = {lo, hi, a.x - a.y * slope, slope};
    top = std::min(top, lo);
    bottom = std::max(bottom, hi);
  }
  double crossings[kMax];
  for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y) {
    const double yc = y + 0.5;
    int n = 0;
    for (int e = 0; e < edge_count; ++e) {
      if (y >= edges[e].top && y < edges[e].bottom)
        crossings[n++] = edges[e].x_at_0 + yc * edges[e].slope;
    }
    for (int c = 1; c < n; ++c)
      for (int d = c; d > 0 && crossings[d] < crossings[d - 1]; --d)
        std::swap(crossings[d], crossings[d - 1]);
    std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * stride_;
    for (int c = 0; c + 1 < n; c += 2) {
      // A pixel is filled when its centre is at or right of the left crossing and left of the
      // right one: crossings 2.3 and 5.5 give x0 = 2 and x1 = 5, so pixels 2 to 4.
      const int x0 = std::max(static_cast<int>(std::ceil(crossings[c] - 0.5)), 0);
      const int x1 = std::min(static_cast<int>(std::ceil(crossings[c + 1] - 0.5)), width_);
      if (x0 < x1) std::fill(row + x0, row + x1, brush_);
    }
  }
}
