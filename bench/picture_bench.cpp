#include <benchmark/benchmark.h>

#include "bench_screen.h"
#include "puzzles.h"
#include "render/view.h"

// One picture as an animation frame makes it: copy the model into the view grid, turn it into
// the view, paint it into a white image of the paint box's size.
static void BM_Picture(benchmark::State& bs) {
  const BenchPuzzle puzzle = PuzzleFor(static_cast<int>(bs.range(0)));
  auto state = BuiltState(puzzle);
  ImageScreen screen(*state, puzzle.picture, PictureWidth(puzzle.kind.n), kPictureHeight);
  for (auto _ : bs) {
    state->ViewGrid = state->ModelGrid;
    PrepareView(state->ViewGrid, puzzle.kind.n);
    screen.Paint();
  }
}
BENCHMARK(BM_Picture)
    ->ArgName("puzzle")
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->Unit(benchmark::kMicrosecond);
