#pragma once

// The level loop of a distance table's breadth-first fill, shared by the tables that fill one
// depth at a time: each depth's rows are shared out over the threads in takes, and the search
// turns backward once the entries at a depth outnumber a third of the unknown ones (each
// unknown entry then soon finds a neighbour, where forward would expand them all).

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

#include "solve/tables/build_steps.h"

struct LevelFill {
  std::size_t entries = 0;  // in the whole table; the goals are known before the first depth
  std::size_t goals = 1;
  int rows = 0;  // the units the threads take, `per_take` at a time
  int per_take = 64;
  int most_depths = 20;     // the loop ends here at the latest
  double depths_told = 12;  // progress: depth / depths_told
};

// row(r, depth, backward) fills row r at `depth` and returns how many entries it set. True
// once every entry is known; false when cancelled or when the table stays incomplete.
template <typename Row>
bool FillByLevels(const LevelFill& fill, const BuildSteps& steps, int threads, Row row) {
  std::size_t known = fill.goals, at_depth = fill.goals;
  threads = std::max(threads, 1);
  for (int depth = 0; known < fill.entries && depth < fill.most_depths; ++depth) {
    const bool backward = at_depth * 3 > fill.entries - known;
    std::atomic<int> next_take{0};
    std::atomic<std::size_t> set{0};
    std::atomic<bool> stopped{false};
    const auto work = [&](bool reports) {
      std::size_t mine = 0;
      for (int first = next_take.fetch_add(fill.per_take); first < fill.rows;
           first = next_take.fetch_add(fill.per_take)) {
        if (steps.Stop()) {
          stopped = true;
          break;
        }
        if (reports)
          steps.Report(
              std::min(1.0, (depth + static_cast<double>(first) / fill.rows) / fill.depths_told));
        const int last = std::min(first + fill.per_take, fill.rows);
        for (int r = first; r < last; ++r) mine += row(r, depth, backward);
      }
      set += mine;
    };
    std::vector<std::thread> helpers;
    for (int h = 1; h < threads; ++h) helpers.emplace_back(work, false);
    work(true);
    for (std::thread& h : helpers) h.join();
    if (stopped || steps.Stop()) return false;
    if (set == 0) break;
    known += set;
    at_depth = set;
  }
  return known == fill.entries;
}
