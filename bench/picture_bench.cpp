#include <benchmark/benchmark.h>

#include "fill_canvas.h"
#include "puzzles.h"
#include "render/view.h"

// Arguments: the puzzle (2, 3, 4 cubes, 5 cylinder) and the device pixel ratio (1 or 2; at 2
// the image is 1630 x 1334, 1548 x 1334 for the 4x4x4).

// One picture as an animation frame makes it: copy the model into the view grid, turn it into
// the view, paint it into a white image of the paint box's size.
static void BM_Picture(benchmark::State& bs) {
  BenchRig rig(static_cast<int>(bs.range(0)), static_cast<double>(bs.range(1)));
  for (auto _ : bs) {
    rig.state->ViewGrid = rig.state->ModelGrid;
    PrepareView(rig.state->ViewGrid, rig.puzzle.kind.n);
    rig.screen.Paint();
  }
}
BENCHMARK(BM_Picture)
    ->ArgNames({"puzzle", "dpr"})
    ->ArgsProduct({{2, 3, 4, 5}, {1, 2}})
    ->Unit(benchmark::kMicrosecond);

// The floor for BM_Picture: the same work with the same polygons only filled, no outlines,
// each straight into the white image in the order drawn.
static void BM_FillOnly(benchmark::State& bs) {
  BenchRig rig(static_cast<int>(bs.range(0)), static_cast<double>(bs.range(1)));
  QImage& image = rig.screen.Image();
  const double dpr = image.devicePixelRatio();
  for (auto _ : bs) {
    rig.state->ViewGrid = rig.state->ModelGrid;
    PrepareView(rig.state->ViewGrid, rig.puzzle.kind.n);
    image.fill(Qt::white);
    FillCanvas canvas(reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
                      static_cast<int>(image.bytesPerLine() / 4));
    PaintPicture(rig.puzzle.picture, *rig.state, canvas, PictureWidth(rig.puzzle.kind.n),
                 kPictureHeight, dpr);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_FillOnly)
    ->ArgNames({"puzzle", "dpr"})
    ->ArgsProduct({{2, 3, 4, 5}, {1, 2}})
    ->Unit(benchmark::kMicrosecond);
