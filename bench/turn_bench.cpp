#include <benchmark/benchmark.h>

#include "bench_screen.h"
#include "puzzle/turn_engine.h"
#include "puzzles.h"

// One animated quarter turn of the front layer, unpaced: 40 frames and the final picture.
static void BM_QuarterTurn(benchmark::State& bs) {
  const BenchPuzzle puzzle = PuzzleFor(static_cast<int>(bs.range(0)));
  auto state = BuiltState(puzzle);
  ImageScreen screen(*state, puzzle.picture, PictureWidth(puzzle.kind.n), kPictureHeight);
  NoPump pump;
  SeededRandom random(1);
  TurnEngine engine(*state, pump, random);
  for (auto _ : bs) {
    engine.LayerTurn(puzzle.kind, screen, Axis::Z, 1);
    if (state->MoveHistory.size() > 1200) state->MoveHistory.clear();
  }
}
BENCHMARK(BM_QuarterTurn)
    ->ArgName("puzzle")
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->Unit(benchmark::kMillisecond);

// One whole scramble: three phases of turns applied at once, each followed by a picture.
static void BM_Scramble(benchmark::State& bs) {
  const BenchPuzzle puzzle = PuzzleFor(static_cast<int>(bs.range(0)));
  auto state = BuiltState(puzzle);
  ImageScreen screen(*state, puzzle.picture, PictureWidth(puzzle.kind.n), kPictureHeight);
  NoPump pump;
  SeededRandom random(1);
  TurnEngine engine(*state, pump, random);
  for (auto _ : bs) {
    engine.ScrambleCube(puzzle.kind, screen);
    if (state->MoveHistory.size() > 10000) state->MoveHistory.clear();
  }
}
BENCHMARK(BM_Scramble)
    ->ArgName("puzzle")
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->Unit(benchmark::kMicrosecond);
