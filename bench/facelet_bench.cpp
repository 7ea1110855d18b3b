// The check of a painted puzzle, as the dialog runs it on every change of a sticker: a full
// sheet of a random 4x4x4 (from notation, fixed seed), read as pieces and checked.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "puzzle/apply_move.h"
#include "puzzle/build.h"
#include "puzzle/notation.h"
#include "solve/pieces/facelets.h"

namespace {

FaceletSheet RandomCube4Sheet() {
  std::mt19937 random(4444);
  static const char* kTurns[] = {"U", "R", "F", "D", "L", "B", "Uw", "Rw", "Fw", "2U", "2R", "2F"};
  static const char* kSuffix[] = {"", "'", "2"};
  std::string notation;
  for (int t = 0; t < 40; ++t)
    notation += std::string(kTurns[random() % 12]) + kSuffix[random() % 3] + " ";
  auto state = std::make_unique<PuzzleState>();
  BuildCube(*state, 4);
  for (const Move& m : ParseMoves(notation, 4).moves) ApplyMove(*state, m, 4);
  return *SheetOf(state->ModelGrid, 4);
}

void BM_CheckFaceletsCube4(benchmark::State& state) {
  const FaceletSheet sheet = RandomCube4Sheet();
  if (!CheckFacelets(sheet, SolvePuzzle::Cube4).ok()) state.SkipWithError("sheet refused");
  for (auto _ : state) benchmark::DoNotOptimize(CheckFacelets(sheet, SolvePuzzle::Cube4));
}
BENCHMARK(BM_CheckFaceletsCube4)->Unit(benchmark::kMicrosecond);

}  // namespace
