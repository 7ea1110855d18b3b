// The raster canvas draws nearest first and skips what is hidden; its pixels must be exactly
// those of the plain reference rasterizer that draws every polygon over the earlier ones.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "puzzle/axis.h"
#include "puzzle/build.h"
#include "puzzle/turns.h"
#include "puzzle/view_grid.h"
#include "raster/layer_cache.h"
#include "raster/raster_canvas.h"
#include "render/polygon_list.h"
#include "render/view.h"
#include "rig.h"
#include "support/reference_canvas.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;

struct Pixels {
  int width, height;
  std::vector<std::uint32_t> data;
  Pixels(int w, int h, std::uint32_t fill) : width(w), height(h), data(std::size_t(w) * h, fill) {}
};

// The first differing pixel, if any, as a failure message.
::testing::AssertionResult SamePixels(const Pixels& got, const Pixels& want) {
  for (int y = 0; y < want.height; ++y) {
    for (int x = 0; x < want.width; ++x) {
      const std::size_t i = std::size_t(y) * want.width + x;
      if (got.data[i] != want.data[i]) {
        return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is " << std::hex
                                             << got.data[i] << ", reference " << want.data[i];
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Both canvases draw the picture of `state` as the window does (white surface, then the
// painter) at the device pixel ratio.
::testing::AssertionResult SamePicture(const PuzzleUnderTest& p, const PuzzleState& state,
                                       double dpr) {
  const int w = DevicePixels(p.width, dpr), h = DevicePixels(667, dpr);
  Pixels fast(w, h, 0x12345678), reference(w, h, kWhite);
  PuzzleState a = state, b = state;
  RasterCanvas canvas(fast.data.data(), w, h, w);
  PaintPicture(*p.style, a, canvas, p.width, 667, dpr);
  canvas.Finish(kWhite);
  ReferenceCanvas ref(reference.data.data(), w, h, w);
  PaintPicture(*p.style, b, ref, p.width, 667, dpr);
  return SamePixels(fast, reference);
}

int SortModeFor(Axis axis) {
  return axis == Axis::Z ? 1 : axis == Axis::X ? 2 : 3;
}

// Random scrambles of every puzzle, each shown at rest and in the middle of a random layer or
// whole-puzzle turn at a random angle, in all three sort modes' situations.
TEST(RasterMatch, RandomStatesOfAllPuzzlesMatchTheReferencePixelForPixel) {
  std::mt19937 random(1103);
  const Axis axes[] = {Axis::X, Axis::Y, Axis::Z};
  for (const PuzzleUnderTest* p : {&kPocket, &kZekor, &kMaster, &kWalze}) {
    const int n = p->kind->n;
    for (int round = 0; round < 40; ++round) {
      auto state = SolvedState(*p->kind, p->cylinder);
      const int turns = std::uniform_int_distribution<>(0, 25)(random);
      for (int t = 0; t < turns; ++t) {
        const Axis axis = axes[random() % 3];
        const int layer = static_cast<int>(random() % n) + 1;
        const int s = random() % 2 ? 1 : -1;
        TurnLayerCorners(state->ModelGrid, axis, layer, s * kQuarterTurn, n);
        SettleLayer(*state, axis, layer, n, s);
      }
      ShowModel(*state, n);
      // At rest, and mid-turn: one layer or all, at an angle of the animation's or any.
      const Axis axis = axes[random() % 3];
      const bool whole = random() % 4 == 0;
      const int layer = static_cast<int>(random() % n) + 1;
      const double theta = round % 2 ? ButtonDirection(axis) * 0.04 * (random() % 40)
                                     : std::uniform_real_distribution<>(-1.6, 1.6)(random);
      auto turning = std::make_unique<PuzzleState>(*state);
      turning->WorkGrid = turning->ModelGrid;
      for (int l = 1; l <= n; ++l)
        if (whole || l == layer) TurnLayerCorners(turning->WorkGrid, axis, l, theta, n);
      turning->ViewGrid = turning->WorkGrid;
      PrepareView(turning->ViewGrid, n);
      turning->SortMode = whole ? 1 : SortModeFor(axis);

      const double dpr = round % 8 == 0 ? 2.0 : round % 8 == 4 ? 1.5 : 1.0;
      SCOPED_TRACE(testing::Message() << p->name << " round " << round << " dpr " << dpr);
      state->SortMode = 1 + static_cast<int>(random() % 3);
      EXPECT_TRUE(SamePicture(*p, *state, dpr)) << "at rest";
      EXPECT_TRUE(SamePicture(*p, *turning, dpr)) << "turning by " << theta;
    }
  }
}

// Whole turns about each axis in fine steps: on the way, faces pass edge-on to the viewer and
// cubies' far faces stop being hidden, the moments where leaving them out could show.
TEST(RasterMatch, FineTurnAnglesMatchTheReference) {
  const Axis axes[] = {Axis::X, Axis::Y, Axis::Z};
  for (const PuzzleUnderTest* p : {&kPocket, &kZekor}) {
    const int n = p->kind->n;
    auto state = SolvedState(*p->kind, p->cylinder);
    for (const Axis axis : axes) {
      for (int step = 0; step <= 160; ++step) {
        const double theta = step * kQuarterTurn / 160;
        auto turning = std::make_unique<PuzzleState>(*state);
        turning->WorkGrid = turning->ModelGrid;
        for (int l = 1; l <= n; ++l) TurnLayerCorners(turning->WorkGrid, axis, l, theta, n);
        turning->ViewGrid = turning->WorkGrid;
        PrepareView(turning->ViewGrid, n);
        turning->SortMode = 1;
        SCOPED_TRACE(testing::Message() << p->name << " step " << step);
        ASSERT_TRUE(SamePicture(*p, *turning, 1.0));
      }
    }
  }
}

// The raster canvas and the reference over two copies of a surface that already holds a
// picture (every pixel different), given the same polygons.
class BothCanvases {
 public:
  BothCanvases(int w, int h) : fast_(w, h, 0), reference_(w, h, 0) {
    for (std::size_t i = 0; i < fast_.data.size(); ++i)
      fast_.data[i] = reference_.data[i] =
          0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u);
  }
  void Polygon(double pen, Colour pen_colour, Colour brush,
               const std::vector<ScreenPoint>& points) {
    for (Canvas* c : {static_cast<Canvas*>(&canvas_), static_cast<Canvas*>(&ref_)}) {
      c->SetPen(pen, pen_colour);
      c->SetBrush(brush);
      c->Polygon(points.data(), static_cast<int>(points.size()));
    }
  }
  // Draws what the raster canvas kept and compares.
  ::testing::AssertionResult Match() {
    canvas_.Finish();
    return SamePixels(fast_, reference_);
  }

 private:
  Pixels fast_, reference_;
  RasterCanvas canvas_{fast_.data.data(), fast_.width, fast_.height, fast_.width};
  ReferenceCanvas ref_{reference_.data.data(), reference_.width, reference_.height,
                       reference_.width};
};

// Random polygons of every size and shape (points, lines, triangles, crossed and clipped
// ones), pens of whole and fractional widths, thin and very wide, over a surface that already holds
// a picture.
TEST(RasterMatch, RandomPolygonsMatchTheReference) {
  std::mt19937 random(77);
  for (int round = 0; round < 200; ++round) {
    const int w = 40 + static_cast<int>(random() % 60), h = 30 + static_cast<int>(random() % 60);
    BothCanvases both(w, h);
    const int polygons = 1 + static_cast<int>(random() % 30);
    for (int q = 0; q < polygons; ++q) {
      // Now and then a pen far wider than the window's, whose end discs reach many rows.
      const double pen = q % 10 == 9 ? 36.5 : (random() % 13) * 0.5;
      const Colour pen_colour = random() & 0xFFFFFF, brush = random() & 0xFFFFFF;
      const int count = 2 + static_cast<int>(random() % 7);
      std::vector<ScreenPoint> points;
      const int spread = random() % 3 == 0 ? 3 : w;
      const int cx = static_cast<int>(random() % (w + 20)) - 10;
      const int cy = static_cast<int>(random() % (h + 20)) - 10;
      for (int m = 0; m < count; ++m) {
        points.push_back({cx + static_cast<int>(random() % (2 * spread + 1)) - spread,
                          cy + static_cast<int>(random() % (2 * spread + 1)) - spread});
      }
      both.Polygon(pen, pen_colour, brush, points);
    }
    ASSERT_TRUE(both.Match()) << "round " << round;
  }
}

// Convex polygons, drawn a row at a time with the outline's two runs and the fill between
// them: points on ellipses of every size and slant, pens from just under the width where that
// holds (a pixel's diagonal) to very wide, overlapping each other in any order.
TEST(RasterMatch, ConvexPolygonsMatchTheReference) {
  std::mt19937 random(4242);
  const double pens[] = {1.0, 1.4142, 1.4144, 1.5, 2.0, 3.0, 4.5, 7.0, 36.5};
  for (int round = 0; round < 150; ++round) {
    const int w = 60 + static_cast<int>(random() % 80), h = 50 + static_cast<int>(random() % 80);
    BothCanvases both(w, h);
    const int polygons = 1 + static_cast<int>(random() % 25);
    for (int q = 0; q < polygons; ++q) {
      const double pen = pens[random() % std::size(pens)];
      const Colour pen_colour = random() & 0xFFFFFF, brush = random() & 0xFFFFFF;
      const int count = 3 + static_cast<int>(random() % 6);
      std::uniform_real_distribution<> unit(0.0, 1.0);
      const double cx = unit(random) * w, cy = unit(random) * h;
      const double rx = 0.5 + unit(random) * w / 2, ry = 0.5 + unit(random) * h / 2;
      const double slant = unit(random) * 3.2;
      std::vector<double> angles(count);
      for (double& a : angles) a = unit(random) * 6.2832;
      std::sort(angles.begin(), angles.end());
      std::vector<ScreenPoint> points;
      for (double a : angles) {
        const double u = rx * std::cos(a), v = ry * std::sin(a);
        points.push_back(
            {static_cast<int>(std::lround(cx + u * std::cos(slant) - v * std::sin(slant))),
             static_cast<int>(std::lround(cy + u * std::sin(slant) + v * std::cos(slant)))});
      }
      if (random() % 2) std::reverse(points.begin(), points.end());
      both.Polygon(pen, pen_colour, brush, points);
    }
    ASSERT_TRUE(both.Match()) << "round " << round;
  }
}

}  // namespace

namespace {

// The frames of turns drawn one over the other on one surface, as the paint box draws them:
// with the extents of the frame before, only what it covered is whitened again; clipped to
// where the polygons of the two frames differ, only that part is drawn at all; and with the
// layers at rest drawn once into images of their own and copied in every frame. The clipped
// ways draw the polygons that told the difference again instead of painting anew.
TEST(RasterMatch, FramesDrawnOverTheLastOneMatchFreshPictures) {
  enum class Way { kWhole, kClipped, kClippedWithLayers };
  struct Phase {
    Axis axis;
    int layer;  // 0: the whole puzzle
  };
  // One cache for all: it meets pictures of other puzzles and of another size (the 4x4x4's).
  LayerCache layers;
  for (const PuzzleUnderTest* p : {&kPocket, &kZekor, &kMaster, &kWalze}) {
    const int n = p->kind->n;
    // Outer layers (the resting ones behind or in front), a middle one (both), then the whole
    // puzzle, where the picture shrinks and grows and no layer rests.
    const Phase phases[] = {{Axis::X, 1}, {Axis::Z, n}, {Axis::Y, 2}, {Axis::Z, 1}, {Axis::Y, 0}};
    for (Way way : {Way::kWhole, Way::kClipped, Way::kClippedWithLayers}) {
      SCOPED_TRACE(testing::Message() << p->name << " way " << static_cast<int>(way));
      PolygonList last;
      const int w = p->width, h = 667;
      auto state = SolvedState(*p->kind, p->cylinder);
      Pixels surface(w, h, 0x12345678);
      RasterCanvas::RowExtents extents;
      std::size_t layer_frames = 0;
      for (int frame = 0; frame < 100; ++frame) {
        const Phase& phase = phases[frame / 20];
        const double theta = ButtonDirection(phase.axis) * 0.08 * (frame % 20);
        state->WorkGrid = state->ModelGrid;
        for (int l = 1; l <= n; ++l)
          if (phase.layer == 0 || l == phase.layer)
            TurnLayerCorners(state->WorkGrid, phase.axis, l, theta, n);
        state->ViewGrid = state->WorkGrid;
        PrepareView(state->ViewGrid, n);
        state->SortMode = phase.layer == 0 ? 1 : SortModeFor(phase.axis);

        RasterCanvas canvas(surface.data.data(), w, h, w);
        PolygonList now;
        PaintPicture(*p->style, *state, now, w, h);
        if (way != Way::kWhole && frame > 0) {
          const PolygonList::Rect dirty = PolygonList::Difference(last, now);
          canvas.SetClip(dirty.x0, dirty.y0, dirty.x1, dirty.y1);
        }
        // The clipped ways draw the polygons kept for the difference again, as the paint box
        // does, rather than painting the picture anew.
        if (way == Way::kWhole) {
          PaintPicture(*p->style, *state, canvas, w, h);
        } else {
          now.DrawOn(canvas);
        }
        last = std::move(now);
        const bool with_layers = way == Way::kClippedWithLayers;
        canvas.Finish(kWhite, &extents, with_layers ? &layers : nullptr);
        if (with_layers && layers.BehindRun() + layers.InFrontRun() > 0) ++layer_frames;
        Pixels reference(w, h, kWhite);
        ReferenceCanvas ref(reference.data.data(), w, h, w);
        PaintPicture(*p->style, *state, ref, w, h);
        ASSERT_TRUE(SamePixels(surface, reference)) << "frame " << frame;
      }
      // The layer images were used in most frames of the layer turns.
      if (way == Way::kClippedWithLayers) {
        EXPECT_GE(layer_frames, 60u);
      }
    }
  }
}

}  // namespace
