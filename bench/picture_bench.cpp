#include <benchmark/benchmark.h>

#include "puzzles.h"
#include "render/view.h"

// One picture as an animation frame makes it: copy the model into the view grid, turn it into
// the view, paint it into a white image of the paint box's size.
static void BM_Picture(benchmark::State& bs) {
  BenchRig rig(static_cast<int>(bs.range(0)));
  for (auto _ : bs) {
    rig.state->ViewGrid = rig.state->ModelGrid;
    PrepareView(rig.state->ViewGrid, rig.puzzle.kind.n);
    rig.screen.Paint();
  }
}
BENCHMARK(BM_Picture)->ArgName("puzzle")->DenseRange(2, 5)->Unit(benchmark::kMicrosecond);
