#pragma once

#include <cstdint>

#include "raster/canvas.h"

// The floor a picture is measured against: the same polygons filled as the raster canvas fills
// them (pixel centres inside, even-odd rule), without outlines, straight into the pixels in the
// order drawn.
class FillCanvas final : public Canvas {
 public:
  FillCanvas(std::uint32_t* pixels, int width, int height, int stride)
      : pixels_(pixels), width_(width), height_(height), stride_(stride) {}

  void SetPen(double, Colour) override {}
  void SetBrush(Colour colour) override;
  void Polygon(const ScreenPoint* points, int count) override;

 private:
  std::uint32_t* pixels_;
  int width_, height_, stride_;
  std::uint32_t brush_ = 0xFFFFFFFF;
};
