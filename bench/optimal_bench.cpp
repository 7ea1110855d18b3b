// The optimal solver on 20 random 3x3x3 states from a fixed seed and on the superflip: per
// state the time, the proven length, the nodes and the nodes a second per core, then the
// lengths' distribution. Each state has a time budget; a state not proven within it is said so.
//   zekor_optimal_bench [TABLE_FOLDER] [--budget=SECONDS] [--states=N] [--phase1-only]
//                       [--corners-only] [--threads=N] [--depths] [--turns=K]
//                       [--slice-order] [--mean-bounds]
// --mean-bounds prints each bound's mean over 10,000 random states instead of searching.
// --slice-order reads the phase-1 bound from the larger table that knows the middle edges'
// order (845 MB; built, timed and written to TABLE_FOLDER on first use).
// --turns=K takes states made by K random turns (no face twice in a row) for the random ones.
// The tables are read from TABLE_FOLDER (the program's cache folder holds them after its first
// optimal answer), else built and written there.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "solve/optimal/corner_distances.h"
#include "solve/optimal/optimal_search.h"
#include "solve/scramble/random_state.h"
#include "solve/tables/table_file.h"
#include "solve/two_phase/two_phase.h"

namespace {

constexpr std::uint64_t kSeed = 20261218;

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <typename T>
bool ReadOrBuild(T& tables, const std::filesystem::path& file, std::uint32_t layout) {
  const auto start = std::chrono::steady_clock::now();
  tables.Allocate();
  if (!file.empty() && ReadTableFile(file, layout, tables.Parts()) && tables.Accept()) {
    std::printf("read %s in %.2f s\n", file.filename().c_str(), Since(start));
    return true;
  }
  if (!tables.Build({}, 2)) return false;
  std::printf("built %s in %.2f s\n", file.filename().c_str(), Since(start));
  if (!file.empty()) WriteTableFile(file, layout, tables.Parts());
  return true;
}

CubeState Superflip() {
  CubeState s;
  s.eo.fill(1);
  return s;
}

// The mean of each bound, and of the largest, over random states: how much each table knows.
void PrintMeanBounds(const TwoPhaseTables& phase1, const CornerDistances& corners,
                     const SliceOrderDistances* larger) {
  constexpr int kStates = 10000;
  SeededRandom random(kSeed);
  std::vector<std::pair<const char*, OptimalBounds>> kinds = {
      {"corners", {false, true, nullptr}},
      {"phase 1 x3", {true, false, nullptr}},
      {"phase 1 x3, corners", {true, true, nullptr}}};
  if (larger) {
    kinds.push_back({"slice order x3", {true, false, larger}});
    kinds.push_back({"slice order x3, corners", {true, true, larger}});
  }
  std::vector<double> sums(kinds.size());
  for (int n = 0; n < kStates; ++n) {
    const CubeState state = RandomCubeState(random);
    for (std::size_t k = 0; k < kinds.size(); ++k)
      sums[k] += OptimalLowerBound(phase1, corners, state, kinds[k].second);
  }
  for (std::size_t k = 0; k < kinds.size(); ++k)
    std::printf("mean bound over %d random states, %-24s %.3f\n", kStates, kinds[k].first,
                sums[k] / kStates);
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path folder;
  double budget = 60;
  int states = 20, threads = 0;
  bool depths = false;
  int turns = 0;  // above 0: states made by that many random turns instead of random states  // a
                  // line at each depth's start: nodes and seconds so far
  OptimalBounds bounds;
  bool slice_order = false, mean_bounds = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--budget=", 0) == 0) {
      budget = std::stod(arg.substr(9));
    } else if (arg.rfind("--states=", 0) == 0) {
      states = std::stoi(arg.substr(9));
    } else if (arg.rfind("--threads=", 0) == 0) {
      threads = std::stoi(arg.substr(10));
    } else if (arg.rfind("--turns=", 0) == 0) {
      turns = std::stoi(arg.substr(8));
    } else if (arg == "--depths") {
      depths = true;
    } else if (arg == "--phase1-only") {
      bounds.corners = false;
    } else if (arg == "--mean-bounds") {
      mean_bounds = true;
    } else if (arg == "--slice-order") {
      slice_order = true;
    } else if (arg == "--corners-only") {
      bounds.phase1 = false;
    } else {
      folder = arg;
    }
  }
  TwoPhaseTables phase1(true);
  CornerDistances corners;
  if (!ReadOrBuild(phase1, folder.empty() ? folder : folder / "two-phase-strong.tables",
                   TwoPhaseTables::FileLayout(true)) ||
      !ReadOrBuild(corners, folder.empty() ? folder : folder / CornerDistances::kFileName,
                   CornerDistances::FileLayout())) {
    std::printf("tables could not be made\n");
    return 1;
  }
  SliceOrderDistances larger(
      std::shared_ptr<const TwoPhaseTables>(std::shared_ptr<void>{}, &phase1));
  if (slice_order) {
    if (!ReadOrBuild(larger, folder.empty() ? folder : folder / SliceOrderDistances::kFileName,
                     SliceOrderDistances::FileLayout())) {
      std::printf("the larger table could not be made\n");
      return 1;
    }
    bounds.slice_order = &larger;
  }
  if (mean_bounds) {
    PrintMeanBounds(phase1, corners, slice_order ? &larger : nullptr);
    return 0;
  }
  const int cores = threads > 0 ? threads : static_cast<int>(std::thread::hardware_concurrency());
  std::printf(
      "%d threads, budget %.0f s a state, bounds:%s%s\n", cores, budget,
      bounds.phase1 ? (slice_order ? " phase-1 with the slice order x3" : " phase-1 x3") : "",
      bounds.corners ? " corners" : "");
  std::printf("%-10s %6s %6s %9s %14s %12s\n", "state", "short", "length", "seconds", "nodes",
              "nodes/s/core");
  SeededRandom random(kSeed);
  std::vector<double> times;
  std::map<int, int> lengths;
  int unproven = 0;
  for (int n = 0; n <= states; ++n) {
    const bool superflip = n == states;
    CubeState state = superflip ? Superflip() : RandomCubeState(random);
    if (!superflip && turns > 0) {
      state = CubeState{};
      for (int t = 0, last = -1; t < turns;) {
        const int turn = random.Next(18);
        if (turn / 3 == last) continue;
        state = Apply(state, FaceTurn::FromIndex(turn));
        last = turn / 3;
        ++t;
      }
    }
    std::atomic<bool> cancel{false};
    std::atomic<bool> over{false};
    std::thread timer([&] {
      const auto until = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(static_cast<int>(budget * 1000));
      while (!over && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      cancel = true;
    });
    int last_depth = -1;
    const OptimalProgressSink depth_lines = [&](const OptimalProgress& p) {
      if (!depths || p.depth == last_depth) return;
      last_depth = p.depth;
      std::printf("  depth %2d begins: %llu nodes, %.2f s\n", p.depth,
                  static_cast<unsigned long long>(p.nodes), p.seconds);
    };
    const auto start = std::chrono::steady_clock::now();
    const auto known = SolveTwoPhaseShort(phase1, state, nullptr);
    const OptimalOutcome out =
        SearchOptimal(phase1, corners, state, known, cancel, depth_lines, {}, bounds, threads);
    const double took = Since(start);
    over = true;
    timer.join();
    const int length = out.turns ? static_cast<int>(out.turns->size()) : -1;
    std::printf("%-10s %6d %5d%s %9.2f %14llu %12.3g\n",
                superflip ? "superflip" : ("random " + std::to_string(n + 1)).c_str(),
                known ? static_cast<int>(known->size()) : -1, length, out.proven ? " " : "?", took,
                static_cast<unsigned long long>(out.nodes), out.nodes / took / cores);
    std::fflush(stdout);
    if (out.faulty) std::printf("  FAULT: the tables contradicted themselves\n");
    if (superflip) continue;
    times.push_back(took);
    if (out.proven) {
      ++lengths[length];
    } else {
      ++unproven;
    }
  }
  std::sort(times.begin(), times.end());
  if (!times.empty())
    std::printf("random states: median %.2f s, slowest %.2f s, %d not proven within %.0f s\n",
                times[times.size() / 2], times.back(), unproven, budget);
  for (const auto& [length, count] : lengths)
    std::printf("  %d turns: %d of %d\n", length, count, states);
  return 0;
}
