#include "solve/two_phase/pair_distances.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

constexpr std::uint8_t kUnknown = 0xFF;

constexpr int kRowsPerCancelCheck = 256;

// One level of the search, from `depth` to depth + 1; returns how many pairs it marked.
// Forward, every pair at `depth` marks its unknown neighbours. Backward, every unknown pair
// with a neighbour at `depth` is marked: cheaper once few are unknown.
template <bool kBackward>
std::size_t Expand(const PairSpace& sp, std::span<const int> turns, int depth,
                   std::span<std::uint8_t> out, const BuildSteps& steps) {
  // The pairs whose neighbours are looked at, and the neighbours looked for.
  const std::uint8_t from = kBackward ? kUnknown : static_cast<std::uint8_t>(depth);
  const std::uint8_t to = kBackward ? static_cast<std::uint8_t>(depth) : kUnknown;
  const auto next = static_cast<std::uint8_t>(depth + 1);
  std::size_t marked = 0;
  std::vector<int> next_a(turns.size());
  for (int a = 0; a < sp.size_a; ++a) {
    if (a % kRowsPerCancelCheck == 0 && steps.Stop()) return 0;
    std::uint8_t* row = out.data() + static_cast<std::size_t>(a) * sp.size_b;
    if (std::find(row, row + sp.size_b, from) == row + sp.size_b) continue;
    for (std::size_t t = 0; t < turns.size(); ++t) {
      next_a[t] = sp.move_a[a * sp.stride + turns[t]];
    }
    for (int b = 0; b < sp.size_b; ++b) {
      if (row[b] != from) continue;
      for (std::size_t t = 0; t < turns.size(); ++t) {
        const std::size_t j =
            static_cast<std::size_t>(next_a[t]) * sp.size_b + sp.move_b[b * sp.stride + turns[t]];
        if (out[j] != to) continue;
        ++marked;
        if (kBackward) {
          row[b] = next;
          break;
        }
        out[j] = next;
      }
    }
  }
  return marked;
}

}  // namespace

bool FillPairDistances(const PairSpace& space, std::span<const int> turns, int start_a, int start_b,
                       std::span<std::uint8_t> out, const BuildSteps& steps) {
  std::fill(out.begin(), out.end(), kUnknown);
  out[static_cast<std::size_t>(start_a) * space.size_b + start_b] = 0;
  std::size_t known = 1;
  for (int depth = 0; known < out.size() && depth < kUnknown - 1; ++depth) {
    steps.Report(static_cast<double>(known) / static_cast<double>(out.size()));
    const bool backward = known * 2 > out.size();
    const std::size_t marked = backward ? Expand<true>(space, turns, depth, out, steps)
                                        : Expand<false>(space, turns, depth, out, steps);
    if (steps.Stop()) return false;
    if (marked == 0) break;
    known += marked;
  }
  return true;
}
