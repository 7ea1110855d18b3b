#include "solve/reduction/cube4_tables.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>

#include "solve/reduction/cube4_coords.h"
#include "solve/reduction/cube4_phases.h"
#include "solve/reduction/cube4_searches.h"
#include "solve/tables/chunk_workers.h"
#include "solve/tables/table_fingerprint.h"
#include "solve/tables/table_walks.h"

namespace {

using cube4::CentreIndex;
using cube4::Centres2Search;
using cube4::Centres3Search;
using cube4::PairsSearch;
using cube4::Phase1Search;
using cube4::Wings2Search;

constexpr std::uint8_t kUnseen = 255;
constexpr int kMostDistance = 30;
// A level is searched from the unseen states once it holds more than this share of them.
constexpr std::size_t kPullRatio = 4;
constexpr std::size_t kChunk = 16384;  // indices a thread takes at a time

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
// are measured (processor time); the perimeter takes the rest.
template <typename F>
void ForEachTable(F&& f) {
  f(Phase1Search{}, 0, 0.02);
  f(Centres2Search{}, 1, 0.08);
  f(Wings2Search{}, 2, 0.22);
  f(Centres3Search{}, 3, 0.01);
  f(PairsSearch{}, 4, 0.30);
}
constexpr int kTables = 5;
constexpr double kPerimeterFrom = 0.63;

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

std::size_t Cube4Tables::Phase2WingsEntry(std::uint32_t wings, bool odd_wings) {
  return static_cast<std::size_t>(SubsetRank(wings)) * 2 + odd_wings;
}

int Cube4Tables::Phase3Centres(std::uint8_t ud, std::uint8_t rl, std::uint8_t fb, bool odd) const {
  return Phase3CentresAt(Phase3CentresEntry(ud, rl, fb, odd));
}

std::size_t Cube4Tables::Phase3CentresEntry(std::uint8_t ud, std::uint8_t rl, std::uint8_t fb,
                                            bool odd) {
  return static_cast<std::size_t>(CentreIndex(ud | rl << 8 | fb << 16 | std::uint32_t{odd} << 24));
}
