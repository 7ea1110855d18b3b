// The raster canvas: which pixels a filled, outlined polygon covers, and that nothing is
// written outside the surface.

#include "raster/raster_canvas.h"

#include <gtest/gtest.h>

#include <vector>

#include "raster/polygon_rows.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kGuard = 0x12345678;

// A surface of width x height inside a larger buffer whose rows carry a guard margin, and
// with guard rows above and below, so that any write outside the surface shows.
class Surface {
 public:
  static constexpr int kMargin = 8;
  Surface(int width, int height)
      : width_(width),
        height_(height),
        stride_(width + 2 * kMargin),
        buffer_(static_cast<size_t>(stride_) * (height + 2 * kMargin), kGuard) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) At(x, y) = kWhite;
  }
  RasterCanvas Canvas() { return RasterCanvas(&At(0, 0), width_, height_, stride_); }
  std::uint32_t& At(int x, int y) {
    return buffer_[static_cast<size_t>(y + kMargin) * stride_ + x + kMargin];
  }
  // Nothing was written outside the surface.
  bool GuardIntact() {
    for (int y = -kMargin; y < height_ + kMargin; ++y) {
      for (int x = -kMargin; x < width_ + kMargin; ++x) {
        const bool outside = x < 0 || y < 0 || x >= width_ || y >= height_;
        if (outside && At(x, y) != kGuard) return false;
      }
    }
    return true;
  }

 private:
  int width_, height_, stride_;
  std::vector<std::uint32_t> buffer_;
};

constexpr Colour kFill = colours::kYellow;
constexpr Colour kPen = colours::kMaroon;

TEST(RasterCanvas, FillsPixelCentresInsideAndOutlinesWithARoundThreePixelPen) {
  Surface s(40, 30);
  RasterCanvas c = s.Canvas();
  c.SetPen(3, kPen);
  c.SetBrush(kFill);
  const ScreenPoint rect[] = {{10, 10}, {20, 10}, {20, 16}, {10, 16}};
  c.Polygon(rect, 4);
  c.Finish();

  const struct {
    int x, y;
    Colour expected;  // kWhite stands for untouched
    const char* why;
  } kPixels[] = {
      {15, 13, kFill, "inside"},
      {12, 12, kFill, "inside, two pixels from the edges"},
      {15, 10, kPen, "on the top edge"},
      {15, 9, kPen, "one pixel above it"},
      {15, 11, kPen, "one pixel below it"},
      {15, 8, kWhite, "two pixels above: outside the 3-pixel pen"},
      {9, 13, kPen, "one left of the left edge"},
      {8, 13, kWhite, "two left of it"},
      {21, 13, kPen, "one right of the right edge"},
      {22, 13, kWhite, "two right of it"},
      {9, 9, kPen, "diagonal neighbour of a corner: within 1.5"},
      {8, 9, kWhite, "beyond the round corner"},
      {21, 17, kPen, "diagonal neighbour of the far corner"},
      {15, 17, kPen, "one below the bottom edge"},
      {15, 18, kWhite, "two below it"},
  };
  for (const auto& p : kPixels) {
    SCOPED_TRACE(p.why);
    const std::uint32_t want = p.expected == kWhite ? kWhite : ToPixel(p.expected);
    EXPECT_EQ(s.At(p.x, p.y), want) << "at (" << p.x << "," << p.y << ")";
  }
}

TEST(RasterCanvas, AFaceSeenEdgeOnIsAThreePixelLineAndAPointIsADot) {
  Surface s(30, 30);
  RasterCanvas c = s.Canvas();
  c.SetPen(3, kPen);
  c.SetBrush(kFill);
  const ScreenPoint flat[] = {{5, 5}, {15, 5}, {15, 5}, {5, 5}};
  c.Polygon(flat, 4);
  c.Finish();
  for (int y = 3; y <= 7; ++y) EXPECT_EQ(s.At(10, y) == ToPixel(kPen), y >= 4 && y <= 6) << y;
  const ScreenPoint dot[] = {{20, 20}, {20, 20}, {20, 20}};
  c.Polygon(dot, 3);
  c.Finish();
  int covered = 0;
  for (int y = 17; y <= 23; ++y)
    for (int x = 17; x <= 23; ++x) covered += s.At(x, y) == ToPixel(kPen);
  EXPECT_EQ(covered, 9);  // the 3 x 3 pixels within 1.5 of the point
}

TEST(RasterCanvas, TrianglesUseTheEvenOddFillAndThePenOverIt) {
  Surface s(40, 40);
  RasterCanvas c = s.Canvas();
  c.SetPen(3, kPen);
  c.SetBrush(kFill);
  const ScreenPoint triangle[] = {{5, 5}, {35, 5}, {5, 35}};
  c.Polygon(triangle, 3);
  c.Finish();
  EXPECT_EQ(s.At(10, 10), ToPixel(kFill));
  EXPECT_EQ(s.At(30, 30), kWhite);         // beyond the slanted side
  EXPECT_EQ(s.At(20, 20), ToPixel(kPen));  // on it
}

TEST(RasterCanvas, PolygonsReachingOutsideTheSurfaceAreClipped) {
  Surface s(20, 20);
  RasterCanvas c = s.Canvas();
  c.SetPen(3, kPen);
  c.SetBrush(kFill);
  const ScreenPoint across[] = {{-50, -30}, {70, -10}, {60, 80}, {-40, 50}};
  c.Polygon(across, 4);
  const ScreenPoint far_off[] = {{-500, -500}, {-400, -500}, {-400, -400}};
  c.Polygon(far_off, 3);
  const ScreenPoint edge[] = {{0, 0}, {19, 0}, {19, 19}, {0, 19}};
  c.Polygon(edge, 4);
  c.Finish();
  EXPECT_TRUE(s.GuardIntact());
  EXPECT_EQ(s.At(10, 10), ToPixel(kFill));
}

}  // namespace

namespace {

// Which polygons are drawn a row at a time: only those whose outline is at most two runs per
// row with nothing but fill between them. Faces of the puzzles must be among them.
TEST(PolygonRows, OnlyConvexPolygonsWithAWideEnoughPenAreDrawnRowByRow) {
  struct Case {
    const char* what;
    std::vector<ScreenPoint> points;
    double pen_radius;
    bool convex;
  };
  const Case cases[] = {
      {"a face", {{10, 10}, {40, 14}, {44, 40}, {12, 36}}, 1.5, true},
      {"the other way round", {{12, 36}, {44, 40}, {40, 14}, {10, 10}}, 1.5, true},
      {"a triangle with a point on an edge", {{0, 0}, {10, 0}, {20, 0}, {10, 10}}, 1.5, true},
      {"a pen thinner than a pixel's diagonal",
       {{10, 10}, {40, 14}, {44, 40}, {12, 36}},
       0.7,
       false},
      {"a bow tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, 1.5, false},
      {"a dent", {{0, 0}, {20, 0}, {10, 5}, {20, 20}, {0, 20}}, 1.5, false},
      {"a spike that turns back", {{0, 0}, {10, 0}, {20, 0}, {10, 0}, {10, 10}}, 1.5, false},
      {"a pentagram", {{10, 0}, {16, 20}, {0, 7}, {20, 7}, {4, 20}}, 1.5, false},
      {"a face seen edge-on", {{0, 0}, {10, 5}, {20, 10}, {10, 5}}, 1.5, false},
      {"a line", {{0, 0}, {10, 5}}, 1.5, false},
  };
  for (const Case& c : cases) {
    const PolygonRows rows(c.points.data(), static_cast<int>(c.points.size()), c.pen_radius);
    EXPECT_EQ(rows.Convex(), c.convex) << c.what;
  }
}

}  // namespace
