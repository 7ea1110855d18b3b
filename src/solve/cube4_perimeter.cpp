#include "solve/cube4_perimeter.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "solve/cube4_coords.h"
#include "solve/cube4_phases.h"
#include "solve/table_walks.h"

namespace {

constexpr int kBucketBits = 20;

std::uint64_t BucketOf(std::uint64_t key) {
  return (key * 0x9E3779B97F4A7C15ull) >> (64 - kBucketBits);
}

// Entries ordered by bucket, then by key.
bool Before(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t ba = BucketOf(a >> 3), bb = BucketOf(b >> 3);
  return ba != bb ? ba < bb : a < b;
}

// Sorts, looking at the cancel flag every so many comparisons, so that a cancel never waits
// for a whole sort of tens of millions of entries: the comparison throws, which std::sort
// allows (the range is then left in some order, and thrown away).
struct SortStopped {};
template <typename T, typename Less = std::less<T>>
bool SortOrStop(std::vector<T>& v, const BuildSteps& steps, Less less = {}) {
  std::uint32_t compared = 0;
  try {
    std::sort(v.begin(), v.end(), [&](const T& a, const T& b) {
      if (++compared % (1u << 20) == 0 && steps.Stop()) throw SortStopped{};
      return less(a, b);
    });
  } catch (const SortStopped&) {
    return false;
  }
  return !steps.Stop();
}

// The goals: each axis's colour on either face of its axis, an even number of them on the
// second faces (as the centre table's goals), the edges paired, the parities matching. Which
// edge lies where does not matter, so each edge is taken to lie at its own position.
std::vector<Phase3View> Goals() {
  std::vector<Phase3View> goals;
  for (int flips = 0; flips < 8; ++flips) {
    if (std::popcount(static_cast<unsigned>(flips)) % 2 != 0) continue;
    Phase3View goal;
    for (int axis = 0; axis < 3; ++axis)
      goal.centres |= std::uint32_t{flips >> axis & 1 ? 0xF0u : 0x0Fu} << (8 * axis);
    for (int e = 0; e < 12; ++e) goal.first[e] = goal.second[e] = static_cast<std::uint8_t>(e);
    goals.push_back(goal);
  }
  return goals;
}

}  // namespace

std::uint64_t Phase3Perimeter::Key(const Phase3View& v) {
  // The partner map (first-side position to second-side position) as its rank among the 12!
  // orders, then the centres and the parity.
  std::array<std::uint8_t, 12> partner{};
  for (int e = 0; e < 12; ++e) partner[v.first[e]] = v.second[e];
  std::uint64_t rank = 0;
  std::uint32_t used = 0;
  for (int p = 0; p < 12; ++p) {
    const int below = std::popcount(used & ((std::uint32_t{1} << partner[p]) - 1));
    rank = rank * (12 - p) + (partner[p] - below);
    used |= std::uint32_t{1} << partner[p];
  }
  const std::uint64_t centres =
      (RankOfFour(v.centres & 0xFF) * 70u + RankOfFour((v.centres >> 8) & 0xFF)) * 70u +
      RankOfFour(v.centres >> 16);
  return (rank * 343000 + centres) * 2 + v.odd;
}

bool Phase3Perimeter::Build(const BuildSteps& steps) {
  const std::vector<int> turns = PhaseTurns(3);
  std::vector<Phase3View> frontier = Goals();
  std::vector<std::uint64_t> known;  // keys met so far, ordered
  std::vector<std::uint64_t> found;  // key << 3 | distance
  for (const Phase3View& goal : frontier) {
    known.push_back(Key(goal));
    found.push_back(known.back() << 3);
  }
  std::sort(known.begin(), known.end());
  for (int d = 1; d <= kDepth; ++d) {
    // The levels grow about sixfold each: the last takes most of the time.
    const BuildSteps level =
        steps.Part(d < kDepth ? 0.03 * (d - 1) : 0.15, d < kDepth ? 0.03 * d : 0.95);
    if (level.Stop()) return false;
    // Each new state once, by key; the last layer needs no views, as it is not turned again.
    const bool last = d == kDepth;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> reached;  // key, view in `views`
    std::vector<Phase3View> views;
    std::vector<std::uint64_t> keys;
    for (std::size_t i = 0; i < frontier.size(); ++i) {
      if (i % 4096 == 0 && level.Stop()) return false;
      for (int t : turns) {
        const Phase3View w = TurnPhase3(frontier[i], t);
        const std::uint64_t key = Key(w);
        if (last) {
          keys.push_back(key);
        } else {
          reached.emplace_back(key, static_cast<std::uint32_t>(views.size()));
          views.push_back(w);
        }
      }
    }
    level.Report(0.4);
    if (!(last ? SortOrStop(keys, level) : SortOrStop(reached, level))) return false;
    level.Report(0.8);
    std::vector<Phase3View> next;
    std::vector<std::uint64_t> fresh;
    const std::size_t size = last ? keys.size() : reached.size();
    for (std::size_t i = 0; i < size; ++i) {
      if (i % 65536 == 0 && level.Stop()) return false;
      const std::uint64_t key = last ? keys[i] : reached[i].first;
      if (i > 0 && key == (last ? keys[i - 1] : reached[i - 1].first)) continue;
      if (std::binary_search(known.begin(), known.end(), key)) continue;
      fresh.push_back(key);
      found.push_back(key << 3 | static_cast<std::uint64_t>(d));
      if (!last) next.push_back(views[reached[i].second]);
    }
    std::vector<std::uint64_t> merged;
    merged.reserve(known.size() + fresh.size());
    std::merge(known.begin(), known.end(), fresh.begin(), fresh.end(), std::back_inserter(merged));
    known.swap(merged);
    frontier.swap(next);
  }
  if (!SortOrStop(found, steps.Part(0.95, 1.0), Before)) return false;
  count_ = found.size();
  found.resize(std::max<std::size_t>(found.size(), kCapacity), 0);
  entries_ = std::move(found);
  Index();
  steps.Report(1.0);
  return true;
}

std::vector<std::span<std::uint8_t>> Phase3Perimeter::Parts() {
  if (entries_.empty()) entries_.assign(kCapacity, 0);
  // The file keeps bytes; its header checks that they are read back in this byte order.
  const auto bytes = [](auto* data, std::size_t count) {
    return std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(data), count * sizeof(*data));
  };
  return {bytes(&count_, 1), bytes(entries_.data(), entries_.size())};
}

bool Phase3Perimeter::Accept() {
  if (count_ == 0 || count_ > kCapacity || entries_.size() != kCapacity) return false;
  for (std::size_t i = 0; i < count_; ++i) {
    if ((entries_[i] & 7) > kDepth) return false;
    if (i > 0 && !Before(entries_[i - 1], entries_[i])) return false;
  }
  Index();
  return true;
}

void Phase3Perimeter::Index() {
  buckets_.assign((std::size_t{1} << kBucketBits) + 1, 0);
  for (std::size_t i = 0; i < count_; ++i) ++buckets_[BucketOf(entries_[i] >> 3) + 1];
  for (std::size_t b = 1; b < buckets_.size(); ++b) buckets_[b] += buckets_[b - 1];
}

int Phase3Perimeter::Distance(const Phase3View& view) const {
  if (buckets_.empty()) return -1;
  const std::uint64_t key = Key(view);
  const std::uint64_t bucket = BucketOf(key);
  for (std::uint32_t i = buckets_[bucket]; i < buckets_[bucket + 1]; ++i)
    if (entries_[i] >> 3 == key) return static_cast<int>(entries_[i] & 7);
  return -1;
}

bool Phase3Perimeter::Agrees() const {
  const std::vector<Phase3View> goals = Goals();
  std::vector<std::uint64_t> goal_keys;
  for (const Phase3View& goal : goals) goal_keys.push_back(Key(goal));
  std::sort(goal_keys.begin(), goal_keys.end());
  static const std::vector<int> kTurns = PhaseTurns(3);
  // Walks of kDepth - 1 turns: every neighbour of a state they reach lies within the perimeter.
  return WalksAgree<Phase3View>(
      goals, [this](const Phase3View& v) { return Distance(v); },
      [](const Phase3View& v, auto&& visit) {
        for (int t : kTurns) visit(TurnPhase3(v, t));
      },
      [&](const Phase3View& v) {
        return std::binary_search(goal_keys.begin(), goal_keys.end(), Key(v));
      },
      kDepth, 32, kDepth - 1);
}

std::size_t Phase3Perimeter::Bytes() const {
  return entries_.size() * sizeof(std::uint64_t) + buckets_.size() * sizeof(std::uint32_t);
}
