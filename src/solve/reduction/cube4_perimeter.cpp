#include "solve/reduction/cube4_perimeter.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <utility>

#include "solve/reduction/cube4_coords.h"
#include "solve/reduction/cube4_phases.h"
#include "solve/tables/bit_count.h"
#include "solve/tables/chunk_workers.h"
#include "solve/tables/table_walks.h"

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

constexpr std::size_t kChunk = 4096;  // states a thread turns at a time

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

// A set of keys with their distances, open addressing sized for the perimeter, which threads
// fill at once: a key is written into an empty slot by one atomic exchange, so each key is
// kept once, with the distance of the level that reached it first.
class Phase3Perimeter::KeySet {
 public:
  static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
  static constexpr int kSlotBits = 23;  // 8,388,608 slots, kCapacity fills 59 % of them

  KeySet() : slots_(std::size_t{1} << kSlotBits, kEmpty) {}
  // False when the key was in the set already.
  bool Insert(std::uint64_t key, int distance) {
    const std::uint64_t entry = key << 3 | static_cast<std::uint64_t>(distance);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Home(key);; i = (i + 1) & mask) {
      std::atomic_ref<std::uint64_t> slot(slots_[i]);
      std::uint64_t held = slot.load(std::memory_order_relaxed);
      if (held == kEmpty && slot.compare_exchange_strong(held, entry, std::memory_order_relaxed))
        return true;
      if (held >> 3 == key) return false;
    }
  }
  // Asks for the key's first slot ahead of its Insert: a level's keys land all over the set.
  void Prefetch(std::uint64_t key) const { __builtin_prefetch(&slots_[Home(key)]); }
  const std::vector<std::uint64_t>& Slots() const { return slots_; }

 private:
  static std::size_t Home(std::uint64_t key) {
    return (key * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits);
  }

  std::vector<std::uint64_t> slots_;
};

// A view with the key's partner map, centres and parity: each edge taken to have its first-side
// wing at its own position.
Phase3View Phase3Perimeter::ViewOfKey(std::uint64_t key) {
  Phase3View v;
  v.odd = (key & 1) != 0;
  key >>= 1;
  std::uint64_t centres = key % 343000, rank = key / 343000;
  for (int axis = 2; axis >= 0; --axis, centres /= 70)
    v.centres |= SubsetOfRank(static_cast<int>(centres % 70), 4) << (8 * axis);
  std::array<int, 12> digit{};
  for (int p = 11; p >= 0; --p) {
    digit[p] = static_cast<int>(rank % (12 - p));
    rank /= 12 - p;
  }
  std::uint32_t used = 0;
  for (int p = 0; p < 12; ++p) {
    int pos = 0;
    for (int left = digit[p];; ++pos)
      if (!(used >> pos & 1) && left-- == 0) break;
    used |= std::uint32_t{1} << pos;
    v.first[p] = static_cast<std::uint8_t>(p);
    v.second[p] = static_cast<std::uint8_t>(pos);
  }
  return v;
}

std::uint64_t Phase3Perimeter::Key(const Phase3View& v) {
  // The partner map (first-side position to second-side position) as its rank among the 12!
  // orders, then the centres and the parity.
  std::array<std::uint8_t, 12> partner{};
  for (int e = 0; e < 12; ++e) partner[v.first[e]] = v.second[e];
  std::uint64_t rank = 0;
  std::uint32_t used = 0;
  for (int p = 0; p < 12; ++p) {
    const int below = Ones12(used & ((std::uint32_t{1} << partner[p]) - 1));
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
  const int threads = BuildThreads();
  KeySet set;
  std::vector<std::uint64_t> frontier;  // the keys of the last level
  for (const Phase3View& goal : Goals())
    if (set.Insert(Key(goal), 0)) frontier.push_back(Key(goal));
  for (int d = 1; d <= kDepth; ++d) {
    // The levels grow about sixfold each: the last takes most of the time.
    const BuildSteps level =
        steps.Part(d < kDepth ? 0.03 * (d - 1) : 0.15, d < kDepth ? 0.03 * d : 0.9);
    // Each thread gathers the states it was first to reach; the last level is not turned again.
    std::vector<std::vector<std::uint64_t>> fresh(threads);
    const bool last = d == kDepth;
    const bool whole = ForChunks(frontier.size(), kChunk, level,
                                 [&](int worker, std::size_t begin, std::size_t end) {
                                   std::vector<std::uint64_t> keys(turns.size());
                                   for (std::size_t i = begin; i < end; ++i) {
                                     const Phase3View view = ViewOfKey(frontier[i]);
                                     // Every key first, so that their slots load meanwhile.
                                     for (std::size_t t = 0; t < turns.size(); ++t) {
                                       keys[t] = Key(TurnPhase3(view, turns[t]));
                                       set.Prefetch(keys[t]);
                                     }
                                     for (std::uint64_t key : keys)
                                       if (set.Insert(key, d) && !last)
                                         fresh[worker].push_back(key);
                                   }
                                 });
    if (!whole) return false;
    frontier.clear();
    for (const std::vector<std::uint64_t>& keys : fresh)
      frontier.insert(frontier.end(), keys.begin(), keys.end());
  }
  frontier = {};
  return Gather(set, steps.Part(0.9, 1.0));
}

// The set's entries ordered by bucket, then by key, and zeros past them: counted per bucket,
// placed, and each bucket's few sorted.
bool Phase3Perimeter::Gather(const KeySet& set, const BuildSteps& steps) {
  const std::vector<std::uint64_t>& slots = set.Slots();
  buckets_.assign((std::size_t{1} << kBucketBits) + 1, 0);
  count_ = 0;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (i % kChunk == 0 && steps.Stop()) return false;
    if (slots[i] == KeySet::kEmpty) continue;
    ++buckets_[BucketOf(slots[i] >> 3) + 1];
    ++count_;
  }
  if (count_ > kCapacity) return false;
  for (std::size_t b = 1; b < buckets_.size(); ++b) buckets_[b] += buckets_[b - 1];
  steps.Report(0.3);
  entries_.assign(kCapacity, 0);
  std::vector<std::uint32_t> place(buckets_.begin(), buckets_.end() - 1);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (i % kChunk == 0 && steps.Stop()) return false;
    if (slots[i] != KeySet::kEmpty) entries_[place[BucketOf(slots[i] >> 3)]++] = slots[i];
  }
  steps.Report(0.7);
  for (std::size_t b = 0; b + 1 < buckets_.size(); ++b) {
    if (b % kChunk == 0 && steps.Stop()) return false;
    std::sort(entries_.begin() + buckets_[b], entries_.begin() + buckets_[b + 1]);
  }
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
