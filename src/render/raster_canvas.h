#pragma once

#include <cstdint>

#include "render/canvas.h"

// Paints straight into 32-bit pixels (0xAARRGGBB, as Qt's RGB32 images hold them), without
// antialiasing. A polygon is filled by the even-odd rule, taking the pixels whose centres lie
// inside, and outlined with a round pen: every pixel within half the pen's width of an edge.
// Each polygon is drawn in one sweep over its rows, the fill and then the outline of a row
// before the next row. Drawing this way keeps a picture near a millisecond; a general path
// stroker takes several times longer for the same polygons.
class RasterCanvas final : public Canvas {
 public:
  static constexpr int kMaxPoints = 8;

  // `stride` is the number of pixels from one row to the next.
  RasterCanvas(std::uint32_t* pixels, int width, int height, int stride);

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

// The 32-bit pixel of a colour.
constexpr std::uint32_t ToPixel(Colour colour) {
  const Rgb rgb = ToRgb(colour);
  return 0xFF000000u | static_cast<std::uint32_t>(rgb.r << 16 | rgb.g << 8 | rgb.b);
}
