// The solver as the window uses it: its tables built per puzzle and read back from the cache
// folder, and answers from the model for 1000 random 2x2x2 and 3x3x3 states and 200 random
// 4x4x4 states from fixed seeds (median, 99th percentile and slowest time, and how many answers
// of each length).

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
constexpr int kCube4States = 200;  // each answer takes most of a second
constexpr int kLongest = 64;       // the longest answer counted on its own

std::filesystem::path Folder(const char* name) {
  const auto folder = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(folder);
  return folder;
}

int OrderOf(SolvePuzzle puzzle) {
  return puzzle == SolvePuzzle::Cube2 ? 2 : puzzle == SolvePuzzle::Cube4 ? 4 : 3;
}

const CubieGrid& SolvedModel(SolvePuzzle puzzle) {
  static const auto make = [](int n) {
    auto state = std::make_unique<PuzzleState>();
    BuildCube(*state, n);
    return state->ModelGrid;
  };
  static const CubieGrid kCube2 = make(2);
  static const CubieGrid kCube3 = make(3);
  static const CubieGrid kCube4 = make(4);
  return puzzle == SolvePuzzle::Cube2 ? kCube2 : puzzle == SolvePuzzle::Cube4 ? kCube4 : kCube3;
}

// The puzzle one turn from solved: a solved 4x4x4 is answered before its tables are needed.
const CubieGrid& TurnedModel(SolvePuzzle puzzle) {
  static CubieGrid models[4];
  CubieGrid& model = models[static_cast<int>(puzzle)];
  auto state = std::make_unique<PuzzleState>();
  state->ModelGrid = SolvedModel(puzzle);
  ApplyMove(*state, LayerMove(Axis::X, OrderOf(puzzle), +1), OrderOf(puzzle));
  model = state->ModelGrid;
  return model;
}

// A new solver's first answer: its tables built from nothing (and written to a fresh folder).
void BM_TablesBuilt(benchmark::State& bs, SolvePuzzle puzzle) {
  for (auto _ : bs) {
    Solver solver(Folder("zekor-solve-bench-build"));
    benchmark::DoNotOptimize(solver.Solve(TurnedModel(puzzle), puzzle));
  }
}

// The same with the tables' file already in the folder.
void BM_TablesReadBack(benchmark::State& bs, SolvePuzzle puzzle) {
  const auto folder = Folder("zekor-solve-bench-read");
  Solver(folder).Solve(TurnedModel(puzzle), puzzle);
  for (auto _ : bs) {
    Solver solver(folder);
    benchmark::DoNotOptimize(solver.Solve(TurnedModel(puzzle), puzzle));
  }
  std::filesystem::remove_all(folder);
}

// The answer's length in outer block turns: an inner layer alone (2R) counts two, any turn
// that moves an outer layer one.
int OuterBlockTurns(const SolveResult& answer, int n) {
  int count = 0;
  for (const auto& turn : answer.turns)
    if (!turn.empty()) count += turn.front().first > 1 && turn.front().last < n ? 2 : 1;
  return count;
}

// Random states, each scrambled on the model with its own turns; each answer timed from the
// model to the turns. Lengths in face turns, block turns on the 4x4x4 (and there also in
// outer block turns, the metric its answers are kept short in: *_obtm).
void BM_SolveRandomStates(benchmark::State& bs, SolvePuzzle puzzle, std::uint64_t seed) {
  const int states = puzzle == SolvePuzzle::Cube4 ? kCube4States : kStates;
  // The tables the command line answers with: the strong 3x3x3 tables for the 3x3x3 alone.
  Solver solver({}, {}, puzzle == SolvePuzzle::Cube3 ? CubeTables::Strong : CubeTables::Small);
  const int n = OrderOf(puzzle);
  std::vector<CubieGrid> models;
  auto state = std::make_unique<PuzzleState>();
  SeededRandom random(seed);
  for (int s = 0; s < states; ++s) {
    state->ModelGrid = SolvedModel(puzzle);
    for (const Move& m : solver.RandomScramble(puzzle, random).Moves()) ApplyMove(*state, m, n);
    models.push_back(state->ModelGrid);
  }
  std::vector<double> ms;
  std::vector<int> lengths(kLongest + 1, 0);
  std::vector<int> obtm;
  for (auto _ : bs) {
    ms.clear();
    obtm.clear();
    std::fill(lengths.begin(), lengths.end(), 0);
    for (const CubieGrid& model : models) {
      const auto start = std::chrono::steady_clock::now();
      const SolveResult answer = solver.Solve(model, puzzle);
      ms.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
      if (answer.status != SolveResult::Status::Solved) bs.SkipWithError("not solved");
      ++lengths[std::min(answer.FaceTurns(), kLongest)];
      obtm.push_back(OuterBlockTurns(answer, n));
    }
  }
  if (puzzle == SolvePuzzle::Cube4) {
    std::sort(obtm.begin(), obtm.end());
    double sum = 0;
    for (int len : obtm) sum += len;
    bs.counters["median_obtm"] = obtm[obtm.size() / 2];
    bs.counters["mean_obtm"] = sum / static_cast<double>(obtm.size());
    bs.counters["longest_obtm"] = obtm.back();
  }
  std::sort(ms.begin(), ms.end());
  bs.counters["median_ms"] = ms[ms.size() / 2];
  bs.counters["p99_ms"] = ms[ms.size() * 99 / 100];
  bs.counters["slowest_ms"] = ms.back();
  double sum = 0;
  for (int len = 0; len <= kLongest; ++len) {
    sum += len * lengths[len];
    if (lengths[len] > 0) bs.counters["len" + std::to_string(len)] = lengths[len];
    if (lengths[len] > 0) bs.counters["longest_turns"] = len;
  }
  bs.counters["mean_turns"] = sum / states;
  int below = 0;  // the median length: the first whose count reaches half the states
  for (int len = 0; len <= kLongest; ++len)
    if ((below += lengths[len]) * 2 >= states) {
      bs.counters["median_turns"] = len;
      break;
    }
}

BENCHMARK_CAPTURE(BM_TablesBuilt, Cube2, SolvePuzzle::Cube2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_TablesBuilt, Cube3, SolvePuzzle::Cube3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_TablesBuilt, Cube4, SolvePuzzle::Cube4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_TablesReadBack, Cube2, SolvePuzzle::Cube2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_TablesReadBack, Cube3, SolvePuzzle::Cube3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_TablesReadBack, Cube4, SolvePuzzle::Cube4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_SolveRandomStates, Cube2, SolvePuzzle::Cube2, 2222)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_SolveRandomStates, Cube3, SolvePuzzle::Cube3, 3333)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_SolveRandomStates, Cube4, SolvePuzzle::Cube4, 4444)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
