#pragma once

#include <cstdint>

#include "raster/canvas.h"
#include "raster/raster_canvas.h"

// A plain rasterizer with the raster canvas's rules (pixel centres inside by the even-odd rule,
// a round pen over every edge), drawing each polygon at once in the order given, row by row:
// the fill of a row, then its outline. Slow and simple; the raster canvas must give the same
// pixels.
class ReferenceCanvas final : public Canvas {
 public:
  static constexpr int kMaxPoints = 8;

  ReferenceCanvas(std::uint32_t* pixels, int width, int height, int stride);

  void SetPen(double width, Colour colour) override;
  void SetBrush(Colour colour) override;
  void Polygon(const ScreenPoint* points, int count) override;

 private:
  void FillSpan(std::uint32_t* row, int x0, int x1, std::uint32_t pixel) const;

  std::uint32_t* pixels_;
  int width_, height_, stride_;
  double pen_radius_ = 0.5;
  std::uint32_t pen_ = 0xFF000000;
  std::uint32_t brush_ = 0xFFFFFFFF;
};
