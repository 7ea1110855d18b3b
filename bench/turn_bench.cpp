#include <benchmark/benchmark.h>

#include "puzzles.h"

// One animated quarter turn of the front layer, unpaced: 40 frames and the final picture, each
// drawn where it differs from the one before, as the window draws them.
static void BM_QuarterTurn(benchmark::State& bs) {
  BenchRig rig(static_cast<int>(bs.range(0)));
  rig.screen.SetIncremental(true);
  for (auto _ : bs) {
    rig.engine.LayerTurn(rig.puzzle.kind, rig.screen, Axis::Z, 1);
    if (rig.state->MoveHistory.size() > 1200) rig.state->MoveHistory.clear();
  }
}
BENCHMARK(BM_QuarterTurn)->ArgName("puzzle")->DenseRange(2, 5)->Unit(benchmark::kMillisecond);

// One whole scramble: three phases of turns applied at once, each followed by a picture.
static void BM_Scramble(benchmark::State& bs) {
  BenchRig rig(static_cast<int>(bs.range(0)));
  for (auto _ : bs) {
    rig.engine.ScrambleCube(rig.puzzle.kind, rig.screen);
    if (rig.state->MoveHistory.size() > 10000) rig.state->MoveHistory.clear();
  }
}
BENCHMARK(BM_Scramble)->ArgName("puzzle")->DenseRange(2, 5)->Unit(benchmark::kMicrosecond);

// The scramble's model work alone: its 15 to 87 quarter turns and the condensing, no pictures.
static void BM_ScrambleTurns(benchmark::State& bs) {
  BenchRig rig(static_cast<int>(bs.range(0)));
  BlindScreen blind;
  for (auto _ : bs) {
    rig.engine.ScrambleCube(rig.puzzle.kind, blind);
    if (rig.state->MoveHistory.size() > 10000) rig.state->MoveHistory.clear();
  }
}
BENCHMARK(BM_ScrambleTurns)->ArgName("puzzle")->DenseRange(2, 5)->Unit(benchmark::kMicrosecond);
