#pragma once

#include <algorithm>
#include <cmath>

#include "render/canvas.h"

// Draws nothing and keeps the bounding box of everything a raster canvas would draw: the
// polygons' points widened by the pen's reach and a pixel of rounding.
class BoundsCanvas final : public Canvas {
 public:
  void SetPen(double width, Colour) override {
    reach_ = static_cast<int>(std::ceil(width / 2)) + 1;
  }
  void SetBrush(Colour) override {}
  void Polygon(const ScreenPoint* points, int count) override {
    for (int m = 0; m < count; ++m) {
      left = std::min(left, points[m].x - reach_);
      right = std::max(right, points[m].x + reach_);
      top = std::min(top, points[m].y - reach_);
      bottom = std::max(bottom, points[m].y + reach_);
    }
  }
  bool Empty() const { return left > right; }

  int left = 1 << 30, top = 1 << 30, right = -(1 << 30), bottom = -(1 << 30);

 private:
  int reach_ = 1;
};
