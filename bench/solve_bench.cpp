// The solver as the window uses it: its tables built per puzzle and read back from the cache
// folder, and answers from the model for 1000 random 2x2x2 and 3x3x3 states from fixed seeds
// (median and slowest time, and how many answers of each length).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "puzzle/apply_move.h"
#include "puzzle/build.h"
#include "solve/solver.h"

namespace {

constexpr int kStates = 1000;

std::filesystem::path Folder(const char* name) {
  const auto folder = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(folder);
  return folder;
}

int OrderOf(SolvePuzzle puzzle) {
  return puzzle == SolvePuzzle::Cube2 ? 2 : 3;
}

const CubieGrid& SolvedModel(SolvePuzzle puzzle) {
  static const auto make = [](int n) {
    auto state = std::make_unique<PuzzleState>();
    BuildCube(*state, n);
    return state->ModelGrid;
  };
  static const CubieGrid kCube2 = make(2);
  static const CubieGrid kCube3 = make(3);
  return puzzle == SolvePuzzle::Cube2 ? kCube2 : kCube3;
}

// A new solver's first answer: its tables built from nothing (and written to a fresh folder).
void BM_TablesBuilt(benchmark::State& bs, SolvePuzzle puzzle) {
  for (auto _ : bs) {
    Solver solver(Folder("zekor-solve-bench-build"));
    benchmark::DoNotOptimize(solver.Solve(SolvedModel(puzzle), puzzle));
  }
}

// The same with the tables' file already in the folder.
void BM_TablesReadBack(benchmark::State& bs, SolvePuzzle puzzle) {
  const auto folder = Folder("zekor-solve-bench-read");
  Solver(folder).Solve(SolvedModel(puzzle), puzzle);
  for (auto _ : bs) {
    Solver solver(folder);
    benchmark::DoNotOptimize(solver.Solve(SolvedModel(puzzle), puzzle));
  }
  std::filesystem::remove_all(folder);
}

// 1000 random states, each scrambled on the model with its own turns; each answer timed
// from the model to the turns.
void BM_SolveRandomStates(benchmark::State& bs, SolvePuzzle puzzle, std::uint64_t seed) {
  Solver solver;
  const int n = OrderOf(puzzle);
  std::vector<CubieGrid> models;
  auto state = std::make_unique<PuzzleState>();
  SeededRandom random(seed);
  for (int s = 0; s < kStates; ++s) {
    state->ModelGrid = SolvedModel(puzzle);
    for (const Move& m : solver.RandomScramble(puzzle, random).Moves()) ApplyMove(*state, m, n);
    models.push_back(state->ModelGrid);
  }
  std::vector<double> ms;
  std::vector<int> lengths(21, 0);
  for (auto _ : bs) {
    ms.clear();
    std::fill(lengths.begin(), lengths.end(), 0);
    for (const CubieGrid& model : models) {
      const auto start = std::chrono::steady_clock::now();
      const SolveResult answer = solver.Solve(model, puzzle);
      ms.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
      if (answer.status != SolveResult::Status::Solved) bs.SkipWithError("not solved");
      ++lengths[std::min(answer.FaceTurns(), 20)];
    }
  }
  std::sort(ms.begin(), ms.end());
  bs.counters["median_ms"] = ms[ms.size() / 2];
  bs.counters["slowest_ms"] = ms.back();
  double sum = 0;
  for (int len = 0; len <= 20; ++len) {
    sum += len * lengths[len];
    if (lengths[len] > 0) bs.counters["len" + std::to_string(len)] = lengths[len];
  }
  bs.counters["mean_turns"] = sum / kStates;
}

BENCHMARK_CAPTURE(BM_TablesBuilt, Cube2, SolvePuzzle::Cube2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_TablesBuilt, Cube3, SolvePuzzle::Cube3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_TablesReadBack, Cube2, SolvePuzzle::Cube2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_TablesReadBack, Cube3, SolvePuzzle::Cube3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_SolveRandomStates, Cube2, SolvePuzzle::Cube2, 2222)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_SolveRandomStates, Cube3, SolvePuzzle::Cube3, 3333)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
