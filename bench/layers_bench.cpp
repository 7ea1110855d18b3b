// The layer-by-layer method on 1000 random states from a fixed seed, for the 3x3x3, the 2x2x2
// and the 4x4x4: the answer's turns (median, longest), each stage's mean, how many found no
// answer that solves its state (the solver plays each before it gives it), and the time per
// answer (the first, which also builds the searches' small tables; then median, 99th
// percentile and slowest). The 4x4x4's turns are block turns (R, Rw, 2R one each), whole turns
// counted none.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "puzzle/move.h"
#include "solve/layers/cube4_layers.h"
#include "solve/layers/layers.h"
#include "solve/pieces/model_stickers.h"
#include "solve/pocket/pocket_tables.h"
#include "solve/scramble/random_state.h"

namespace {

constexpr int kStates = 1000;
constexpr std::uint64_t kSeed = 20240601;

// Face turns of a block: whole turns move all the layers at once and count none.
int FaceTurns(const LayerBlock& block, int order) {
  int count = 0;
  for (const auto& turn : block.turns) count += !turn.empty() && !IsWhole(turn.front(), order);
  return count;
}

// The counters over kStates states that `draw` gives, each answered by `solve`.
template <typename Draw, typename Solve>
void Measure(benchmark::State& state, int order, std::size_t stage_count, Draw draw, Solve solve) {
  std::vector<double> ms;
  std::vector<int> lengths;
  std::vector<double> stage_turns(stage_count, 0.0);
  int failures = 0;  // answers that did not solve their state
  for (auto _ : state) {
    SeededRandom random(kSeed);
    ms.clear();
    lengths.clear();
    for (int n = 0; n < kStates; ++n) {
      const auto cube = draw(random);
      const auto start = std::chrono::steady_clock::now();
      const auto answer = solve(cube);
      failures += !answer;
      const std::vector<LayerStage> stages = answer.value_or(std::vector<LayerStage>{});
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - start;
      ms.push_back(took.count());
      int length = 0;
      for (std::size_t s = 0; s < stages.size() && s < stage_turns.size(); ++s)
        for (const LayerBlock& block : stages[s].blocks) {
          length += FaceTurns(block, order);
          stage_turns[s] += FaceTurns(block, order);
        }
      lengths.push_back(length);
    }
  }
  // The first answer also builds the small tables of the first stages' searches.
  state.counters["failures"] = failures;
  state.counters["first_ms"] = ms.front();
  ms.erase(ms.begin());
  std::sort(ms.begin(), ms.end());
  state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["slowest_ms"] = ms.back();
  std::sort(lengths.begin(), lengths.end());
  state.counters["median_turns"] = lengths[lengths.size() / 2];
  state.counters["longest"] = lengths.back();
  state.counters["shortest"] = lengths.front();
  for (std::size_t s = 0; s < stage_turns.size(); ++s)
    state.counters["stage" + std::to_string(s + 1)] = stage_turns[s] / kStates;
}

void BM_LayersSolveRandom(benchmark::State& state) {
  Measure(state, 3, 7, RandomCubeState, [](const CubeState& cube) {
    return SolveStateByLayers(cube, BuiltColours(), SolvePuzzle::Cube3);
  });
}
BENCHMARK(BM_LayersSolveRandom)->Unit(benchmark::kMillisecond)->Iterations(1);

// The 2x2x2's states as its reading gives them, the down-back-left corner home.
void BM_LayersSolveRandomPocket(benchmark::State& state) {
  Measure(
      state, 2, 3,
      [](RandomSource& random) {
        return PocketTables::StateAt(random.Next(PocketTables::kStates));
      },
      [](const CubeState& cube) {
        return SolveStateByLayers(cube, BuiltColours(), SolvePuzzle::Cube2);
      });
}
BENCHMARK(BM_LayersSolveRandomPocket)->Unit(benchmark::kMillisecond)->Iterations(1);

// The 4x4x4's turns are block turns (R, Rw, 2R one each), whole turns counted none; its first
// answer also builds the centres' distance tables.
void BM_Cube4LayersSolveRandom(benchmark::State& state) {
  Measure(state, 4, 11, RandomCube4, [](const Facelets& cube) { return SolveCube4ByLayers(cube); });
}
BENCHMARK(BM_Cube4LayersSolveRandom)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
