#include "solve/cube4_tables.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>

#include "solve/chunk_workers.h"
#include "solve/cube4_coords.h"
#include "solve/cube4_phases.h"
#include "solve/table_fingerprint.h"
#include "solve/table_walks.h"

namespace {

constexpr std::uint8_t kUnseen = 255;
constexpr int kMostDistance = 30;
// A level is searched from the unseen states once it holds more than this share of them.
constexpr std::size_t kPullRatio = 4;
constexpr std::size_t kChunk = 16384;  // indices a thread takes at a time

constexpr std::uint32_t kParityBit = std::uint32_t{1} << 24;

int MaskIndex(std::uint64_t state) {
  return SubsetRank(state & 0xFFFFFF) * 2 + static_cast<int>(state >> 24);
}

int CentreIndex(std::uint64_t state) {
  return ((RankOfFour(state & 0xFF) * 70 + RankOfFour((state >> 8) & 0xFF)) * 70 +
          RankOfFour((state >> 16) & 0xFF)) *
             2 +
         static_cast<int>(state >> 24);
}

// A quad state packs the four first-side positions in its low 16 bits and the second-side
// ones in its high 16 bits, four bits each.
int QuadIndex(std::uint64_t state) {
  std::array<std::uint8_t, 4> a{}, b{};
  for (int i = 0; i < 4; ++i) {
    a[i] = static_cast<std::uint8_t>(state >> (4 * i) & 15);
    b[i] = static_cast<std::uint8_t>(state >> (16 + 4 * i) & 15);
  }
  return QuadRank(a, b);
}

// Turns a masked state (24 bits and a parity bit) with the given turns, each flipping the
// parity bit where `odd` says so.
template <typename Visit>
void MaskNeighbours(const MaskTurns& masks, const std::vector<int>& turns,
                    const std::vector<std::uint32_t>& odd, std::uint64_t state, Visit&& visit) {
  for (std::size_t i = 0; i < turns.size(); ++i)
    visit(masks.Apply(turns[i], state & 0xFFFFFF) | ((state & kParityBit) ^ odd[i]));
}

// The parity bit each of the phase's turns flips.
template <typename Flip>
std::vector<std::uint32_t> ParityBits(const std::vector<int>& turns, Flip flips) {
  std::vector<std::uint32_t> bits;
  for (int t : turns) bits.push_back(flips(t) ? kParityBit : 0);
  return bits;
}

// Each distance table as a breadth-first search fills it: its goals, where a state (a 64-bit
// word) lies in the table, and its neighbours over the phase's turns. The build and the check
// of a table read back share them.

// Phase 1: eight centres onto U and D.
struct Phase1Search {
  static std::vector<std::uint64_t> Goals() { return {0xFF}; }
  static int Index(std::uint64_t s) { return SubsetRank(static_cast<std::uint32_t>(s)); }
  static std::uint64_t State(int index) { return SubsetOfRank(index, 8); }
  template <typename Visit>
  static void Next(std::uint64_t s, Visit&& visit) {
    static const std::vector<int> kTurns = PhaseTurns(1);
    static const std::vector<std::uint32_t> kOdd(kTurns.size(), 0);
    MaskNeighbours(CentreMaskTurns(), kTurns, kOdd, s, visit);
  }
};

// Phase 2's side centres: the R/L pair's slots in the low word, the F colour's in the high
// one, the wings' parity in the top bit.
struct Centres2Search {
  static std::vector<std::uint64_t> Goals() {
    std::vector<std::uint64_t> goals;
    for (int f = 0; f < 256; ++f)
      if (std::popcount(static_cast<unsigned>(f)) == 4 && FbCentresSolvable(f))
        goals.push_back(0xFF00 | std::uint64_t(f) << 48);
    return goals;
  }
  static int Index(std::uint64_t s) {
    return SideCentresRank(s & 0xFFFFFF, (s >> 32) & 0xFFFFFF) * 2 + static_cast<int>(s >> 63);
  }
  static std::uint64_t State(int index) {
    std::uint32_t rl = 0, f = 0;
    SideCentresOfRank(index / 2, rl, f);
    return rl | std::uint64_t{f} << 32 | std::uint64_t(index & 1) << 63;
  }
  template <typename Visit>
  static void Next(std::uint64_t s, Visit&& visit) {
    static const std::vector<int> kTurns = PhaseTurns(2);
    static const std::vector<std::uint32_t> kOdd = ParityBits(kTurns, OddOnWings);
    const MaskTurns& masks = CentreMaskTurns();
    for (std::size_t i = 0; i < kTurns.size(); ++i) {
      const std::uint64_t odd = (s >> 63) ^ (kOdd[i] != 0);
      visit(masks.Apply(kTurns[i], s & 0xFFFFFF) |
            std::uint64_t{masks.Apply(kTurns[i], (s >> 32) & 0xFFFFFF)} << 32 | odd << 63);
    }
  }
};

// Phase 2's wings: twelve onto the first sides, their parity even.
struct Wings2Search {
  static std::vector<std::uint64_t> Goals() { return {0x555555}; }
  static int Index(std::uint64_t s) { return MaskIndex(s); }
  static std::uint64_t State(int index) {
    return SubsetOfRank(index / 2, 12) | std::uint64_t(index & 1) << 24;
  }
  template <typename Visit>
  static void Next(std::uint64_t s, Visit&& visit) {
    static const std::vector<int> kTurns = PhaseTurns(2);
    static const std::vector<std::uint32_t> kOdd = ParityBits(kTurns, OddOnWings);
    MaskNeighbours(WingMaskTurns(), kTurns, kOdd, s, visit);
  }
};

// Phase 3's centres: each axis's colour on either face of its axis, an even number of them on
// the second faces.
struct Centres3Search {
  static std::vector<std::uint64_t> Goals() {
    std::vector<std::uint64_t> goals;
    for (int flips = 0; flips < 8; ++flips) {
      if (std::popcount(static_cast<unsigned>(flips)) % 2 != 0) continue;
      std::uint32_t state = 0;
      for (int axis = 0; axis < 3; ++axis)
        state |= std::uint32_t{flips >> axis & 1 ? 0xF0u : 0x0Fu} << (8 * axis);
      goals.push_back(state);
    }
    return goals;
  }
  static int Index(std::uint64_t s) { return CentreIndex(s); }
  static std::uint64_t State(int index) {
    std::uint64_t state = std::uint64_t(index & 1) << 24;
    int ranks = index / 2;
    for (int axis = 2; axis >= 0; --axis, ranks /= 70)
      state |= std::uint64_t{SubsetOfRank(ranks % 70, 4)} << (8 * axis);
    return state;
  }
  template <typename Visit>
  static void Next(std::uint64_t s, Visit&& visit) {
    static const std::vector<int> kTurns = PhaseTurns(3);
    static const std::vector<std::uint32_t> kOdd = ParityBits(kTurns, SplitsWingAndCornerParity);
    MaskNeighbours(CentreMaskTurns(), kTurns, kOdd, s, visit);
  }
};

// Phase 3's pairing of four edges: any four positions, each wing beside its partner.
struct PairsSearch {
  static std::vector<std::uint64_t> Goals() {
    std::vector<std::uint64_t> goals;
    for (int a = 0; a < 12; ++a)
      for (int b = a + 1; b < 12; ++b)
        for (int c = b + 1; c < 12; ++c)
          for (int d = c + 1; d < 12; ++d) {
            const std::uint64_t half = a | b << 4 | c << 8 | d << 12;
            goals.push_back(half | half << 16);
          }
    return goals;
  }
  static int Index(std::uint64_t s) { return QuadIndex(s); }
  static std::uint64_t State(int index) {
    std::array<std::uint8_t, 4> a{}, b{};
    QuadOfRank(index, a, b);
    std::uint64_t state = 0;
    for (int i = 0; i < 4; ++i)
      state |= std::uint64_t{a[i]} << (4 * i) | std::uint64_t{b[i]} << (16 + 4 * i);
    return state;
  }
  template <typename Visit>
  static void Next(std::uint64_t s, Visit&& visit) {
    static const std::vector<int> kTurns = PhaseTurns(3);
    const SideTurns& sides = WingSideTurns();
    for (int t : kTurns) {
      std::uint32_t next = 0;
      for (int i = 0; i < 4; ++i) {
        next |= std::uint32_t{sides.first[t][s >> (4 * i) & 15]} << (4 * i);
        next |= std::uint32_t{sides.second[t][s >> (16 + 4 * i) & 15]} << (16 + 4 * i);
      }
      visit(next);
    }
  }
};

// Fills `dist` by a breadth-first search from the goals, level by level over the table itself,
// with no queue: at level d, while few states lie at d, each of them marks its unseen
// neighbours d + 1; once most of the table is reached, each unseen state looks for a neighbour
// at d instead, which it mostly finds among its first few. The phases' turns come with their
// inverses, so both ways fill the same table. A level's indices are shared between threads:
// every write of a level writes the same value, so the table does not depend on their order.
// False once cancelled.
template <typename Search>
bool Breadth(std::vector<std::uint8_t>& dist, const BuildSteps& steps) {
  using Slot = std::atomic_ref<std::uint8_t>;
  constexpr auto kRelaxed = std::memory_order_relaxed;
  std::size_t level = 0;  // states at the level being turned
  for (std::uint64_t goal : Search::Goals()) {
    std::uint8_t& slot = dist[Search::Index(goal)];
    if (slot == kUnseen) {
      slot = 0;
      ++level;
    }
  }
  const std::size_t size = dist.size();
  std::size_t seen = level;
  double shown = 0;
  for (int d = 0; level > 0 && d + 1 < kUnseen; ++d) {
    const std::size_t unseen = seen < size ? size - seen : 0;
    const bool pull = level * kPullRatio > unseen;
    const auto at = static_cast<std::uint8_t>(d), next = static_cast<std::uint8_t>(d + 1);
    std::atomic<std::size_t> reached{0};
    // The share of the table reached so far stands for the share of the work done.
    shown = std::max(shown, static_cast<double>(seen) / static_cast<double>(size));
    const BuildSteps part = steps.Part(shown, shown + (1 - shown) / 2);
    shown += (1 - shown) / 2;
    const bool whole = ForChunks(size, kChunk, part, [&](int, std::size_t begin, std::size_t end) {
      std::size_t count = 0;
      for (std::size_t i = begin; i < end; ++i) {
        const std::uint8_t here = Slot(dist[i]).load(kRelaxed);
        if (pull && here == kUnseen) {
          bool found = false;
          Search::Next(Search::State(static_cast<int>(i)), [&](std::uint64_t n) {
            found = found || Slot(dist[Search::Index(n)]).load(kRelaxed) == at;
          });
          if (found) {
            Slot(dist[i]).store(next, kRelaxed);
            ++count;
          }
        } else if (!pull && here == at) {
          Search::Next(Search::State(static_cast<int>(i)), [&](std::uint64_t n) {
            Slot slot(dist[Search::Index(n)]);
            if (slot.load(kRelaxed) == kUnseen) {
              slot.store(next, kRelaxed);
              ++count;  // two threads may both count one state: only a guide for the next level
            }
          });
        }
      }
      reached += count;
    });
    if (!whole) return false;
    level = reached;
    seen += level;
  }
  steps.Report(1.0);
  return true;
}

// Whether a table read back agrees with its search along random walks from its goals.
template <typename Search>
bool Agrees(const std::vector<std::uint8_t>& dist) {
  const std::vector<std::uint64_t> goals = Search::Goals();
  std::vector<int> goal_places;
  for (std::uint64_t g : goals) goal_places.push_back(Search::Index(g));
  std::sort(goal_places.begin(), goal_places.end());
  return WalksAgree<std::uint64_t>(
      goals, [&](std::uint64_t s) { return static_cast<int>(dist[Search::Index(s)]); },
      [](std::uint64_t s, auto&& visit) { Search::Next(s, visit); },
      [&](std::uint64_t s) {
        return std::binary_search(goal_places.begin(), goal_places.end(), Search::Index(s));
      },
      kMostDistance, 24, 16);
}

// The goals' places and their neighbours' give away a change of index, goals or turns.
template <typename Search>
void Print(TableFingerprint& print) {
  const std::vector<std::uint64_t> goals = Search::Goals();
  print.Add(goals.size());
  for (std::size_t g = 0; g < goals.size(); g += goals.size() / 5 + 1) {
    print.Add(Search::Index(goals[g]));
    Search::Next(goals[g], [&print](std::uint64_t s) { print.Add(Search::Index(s)); });
  }
}

// Calls f(search, part, share of the build's time) for each table in file order. The shares
// are measured; the perimeter takes the last tenth.
template <typename F>
void ForEachTable(F&& f) {
  f(Phase1Search{}, 0, 0.02);
  f(Centres2Search{}, 1, 0.19);
  f(Wings2Search{}, 2, 0.34);
  f(Centres3Search{}, 3, 0.01);
  f(PairsSearch{}, 4, 0.34);
}
constexpr int kTables = 5;
constexpr double kPerimeterFrom = 0.90;

}  // namespace

std::size_t Cube4Tables::SizeOf(int part) {
  static const std::size_t kSizes[kTables] = {
      static_cast<std::size_t>(Binomial(24, 8)), kSideCentreStates * 2u,
      static_cast<std::size_t>(Binomial(24, 12)) * 2u, 70u * 70u * 70u * 2u,
      static_cast<std::size_t>(kQuadStates)};
  return kSizes[part];
}

std::vector<std::uint8_t>& Cube4Tables::Table(int part) {
  std::vector<std::uint8_t>* tables[kTables] = {&phase1_, &centres2_, &wings2_, &centres3_,
                                                &pairs_};
  return *tables[part];
}

const std::vector<std::uint8_t>& Cube4Tables::Table(int part) const {
  return const_cast<Cube4Tables*>(this)->Table(part);
}

bool Cube4Tables::Build(const BuildSteps& steps) {
  double from = 0;
  bool whole = true;
  ForEachTable([&](auto search, int part, double share) {
    std::vector<std::uint8_t>& table = Table(part);
    table.assign(SizeOf(part), kUnseen);
    whole = whole && Breadth<decltype(search)>(table, steps.Part(from, from + share));
    from += share;
  });
  return whole && perimeter_.Build(steps.Part(kPerimeterFrom, 1.0));
}

bool Cube4Tables::BuildPart(int part, const BuildSteps& steps) {
  if (part == kTables) return perimeter_.Build(steps);
  bool whole = false;
  ForEachTable([&](auto search, int p, double) {
    if (p != part) return;
    std::vector<std::uint8_t>& table = Table(p);
    table.assign(SizeOf(p), kUnseen);
    whole = Breadth<decltype(search)>(table, steps);
  });
  return whole;
}

std::uint32_t Cube4Tables::FileLayout() {
  TableFingerprint print(0x3434);  // "44"
  ForEachTable([&](auto search, int part, double) {
    print.Add(SizeOf(part));
    Print<decltype(search)>(print);
  });
  for (int phase = 1; phase <= 3; ++phase)
    for (int t : PhaseTurns(phase)) print.Add(t);
  print.Add(Phase3Perimeter::kDepth).Add(Phase3Perimeter::kCapacity);
  return print.Value();
}

bool Cube4Tables::Accept() {
  return perimeter_.Accept() && Plausible();
}

std::vector<std::span<std::uint8_t>> Cube4Tables::Parts() {
  std::vector<std::span<std::uint8_t>> parts;
  for (int part = 0; part < kTables; ++part) {
    std::vector<std::uint8_t>& table = Table(part);
    if (table.size() != SizeOf(part)) table.resize(SizeOf(part));
    parts.push_back(table);
  }
  for (std::span<std::uint8_t> part : perimeter_.Parts()) parts.push_back(part);
  return parts;
}

bool Cube4Tables::Plausible() const {
  bool agree = true;
  ForEachTable([&](auto search, int part, double) {
    const std::vector<std::uint8_t>& table = Table(part);
    agree = agree && table.size() == SizeOf(part) && Agrees<decltype(search)>(table);
  });
  return agree && perimeter_.States() <= Phase3Perimeter::kCapacity && perimeter_.Agrees();
}

std::size_t Cube4Tables::Bytes() const {
  return phase1_.size() + centres2_.size() + wings2_.size() + centres3_.size() + pairs_.size() +
         perimeter_.Bytes();
}

int Cube4Tables::Phase1(std::uint32_t centres) const {
  return phase1_[SubsetRank(centres)];
}

int Cube4Tables::Phase2Centres(std::uint32_t rl, std::uint32_t f, bool odd_wings) const {
  return centres2_[SideCentresRank(rl, f) * 2 + odd_wings];
}

int Cube4Tables::Phase2Wings(std::uint32_t wings, bool odd_wings) const {
  return wings2_[SubsetRank(wings) * 2 + odd_wings];
}

int Cube4Tables::Phase3Centres(std::uint8_t ud, std::uint8_t rl, std::uint8_t fb, bool odd) const {
  return centres3_[CentreIndex(ud | rl << 8 | fb << 16 | std::uint32_t{odd} << 24)];
}
