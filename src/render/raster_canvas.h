#pragma once

#include <cstdint>

#include "render/canvas.h"

// Paints straight into 32-bit pixels (0xAARRGGBB, as Qt's RGB32 images hold them), without
// antialiasing. A polygon is filled by the even-odd rule, taking the pixels whose centres lie
// inside, and outlined with a round pen: every pixel within half the pen's width of an edge.
// Drawing the outlines ourselves keeps a picture well under a millisecond; the general path
// stroker of a painter takes several times longer for the same polygons.
class RasterCanvas final : public Canvas {
 public:
  // `stride` is the number of pixels from one row to the next.
  RasterCanvas(std::uint32_t* pixels, int width, int height, int stride);

  void SetPen(int width, Colour colour) override;
  void SetBrush(Colour colour) override;
  void Polygon(const ScreenPoint* points, int count) override;

 private:
  void FillPolygon(const ScreenPoint* points, int count);
  void StrokeSegment(ScreenPoint a, ScreenPoint b);
  void FillSpan(int y, int x0, int x1, std::uint32_t pixel);

  std::uint32_t* pixels_;
  int width_, height_, stride_;
  double pen_radius_ = 0.5;
  std::uint32_t pen_ = 0xFF000000;
  std::uint32_t brush_ = 0xFFFFFFFF;
};

// The 32-bit pixel of a colour.
constexpr std::uint32_t ToPixel(Colour colour) {
  const Rgb rgb = ToRgb(colour);
  return 0xFF000000u | static_cast<std::uint32_t>(rgb.r << 16 | rgb.g << 8 | rgb.b);
}
