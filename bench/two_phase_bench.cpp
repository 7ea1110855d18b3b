// The 3x3x3 two-phase search: building its tables from nothing, and solving 1000 random states
// from a fixed seed (median, slowest, and how many answers of each length) on one thread and
// shared over two.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "solve/scramble/random_state.h"
#include "solve/two_phase/two_phase.h"

namespace {

// One pass already holds 1000 separately timed solves, enough for a median and a slowest value, so
// the solve benchmark below asks for a single iteration.
constexpr int kStates = 1000;
constexpr std::uint64_t kSeed = 20240601;

// Builds the tables on the first call and hands out the same object afterwards, so the runs with
// one and two threads share one set.
const TwoPhaseTables& Tables() {
  static const TwoPhaseTables tables = [] {
    TwoPhaseTables built;
    built.Build();
    return built;
  }();
  return tables;
}

void BM_TwoPhaseTablesBuild(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    TwoPhaseTables tables;
    tables.Build();
    bytes = tables.Bytes();
    // Keeps the compiler from dropping a build whose tables are not otherwise used.
    benchmark::DoNotOptimize(tables);
  }
  state.counters["table_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_TwoPhaseTablesBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TwoPhaseSolveRandom(benchmark::State& state) {
  // Fetched before the timing loop, so the cost of building the tables does not count as solving
  // time.
  const TwoPhaseTables& tables = Tables();
  const int threads = static_cast<int>(state.range(0));
  std::vector<double> ms;
  // Indexed by the number of turns, from 0 to kGodsNumber inclusive, hence the extra element.
  std::vector<int> lengths(kGodsNumber + 1, 0);
  int failures = 0;
  for (auto _ : state) {
    // Seeded anew in each pass, so that every pass and both thread counts solve the same states
    // and their figures can be compared.
    SeededRandom random(kSeed);
    ms.clear();
    std::fill(lengths.begin(), lengths.end(), 0);
    for (int n = 0; n < kStates; ++n) {
      const CubeState cube = RandomCubeState(random);
      // The clock starts after the random state is made, so the times in ms cover the solve alone;
      // the benchmark's own total includes both.
      const auto start = std::chrono::steady_clock::now();
      const auto turns = SolveTwoPhase(tables, cube, kGodsNumber, nullptr, threads);
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - start;
      ms.push_back(took.count());
      if (!turns || turns->size() > kGodsNumber) {
        ++failures;
      } else {
        ++lengths[turns->size()];
      }
    }
  }
  double total = 0;
  for (const double one : ms) total += one;
  state.counters["mean_ms"] = total / static_cast<double>(ms.size());
  // The picks below need ascending order: of 1000 times, index 500 is the median (the upper of the
  // middle two), index 900 the p90, and the last the slowest.
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
  state.counters["slowest_ms"] = ms.back();
  state.counters["failures"] = failures;
  for (int len = 0; len <= kGodsNumber; ++len) {
    if (lengths[len] > 0) state.counters["len" + std::to_string(len)] = lengths[len];
  }
}
BENCHMARK(BM_TwoPhaseSolveRandom)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
