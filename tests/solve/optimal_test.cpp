// The optimal search: the corners' table holds the published counts, every bound stays at or
// below the true distance, the proven length is a plain bidirectional search's, damaged tables
// give no wrong "shortest", and a cancel ends the search at once.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <numeric>
#include <string>
#include <thread>
#include <unordered_map>

#include "corner_distances_fixture.h"
#include "solve/optimal/free_memory.h"
#include "solve/optimal/optimal_search.h"
#include "solve/scramble/random_state.h"
#include "solve/tables/table_file.h"
#include "solve/two_phase/two_phase.h"
#include "support/prebuilt_tables.h"
#include "two_phase_tables_fixture.h"

namespace {

std::string Key(const CubeState& s) {
  std::string key;
  for (auto a : {s.cp.data(), s.co.data()}) key.append(a, a + kCorners);
  for (auto a : {s.ep.data(), s.eo.data()}) key.append(a, a + kEdges);
  return key;
}

// Every state within `radius` face turns of solved, with its distance: breadth-first.
const std::unordered_map<std::string, int>& NearSolved(int radius) {
  static const std::unordered_map<std::string, int> near = [radius] {
    std::unordered_map<std::string, int> seen{{Key(CubeState{}), 0}};
    std::vector<CubeState> level{CubeState{}};
    for (int d = 1; d <= radius; ++d) {
      std::vector<CubeState> next;
      for (const CubeState& s : level)
        for (int t = 0; t < 18; ++t) {
          const CubeState c = Apply(s, FaceTurn::FromIndex(t));
          if (seen.emplace(Key(c), d).second) next.push_back(c);
        }
      level = std::move(next);
    }
    return seen;
  }();
  return near;
}

// The true distance of a state at most 8 turns from solved: breadth-first from it until it
// meets the states within 4 of solved (-1 beyond 8).
int BidirectionalDistance(const CubeState& state) {
  const auto& near = NearSolved(4);
  std::unordered_map<std::string, int> seen{{Key(state), 0}};
  std::vector<CubeState> level{state};
  int best = -1;
  for (int d = 0; d <= 4 && (best < 0 || d < best); ++d) {
    std::vector<CubeState> next;
    for (const CubeState& s : level) {
      if (const auto hit = near.find(Key(s)); hit != near.end())
        if (best < 0 || d + hit->second < best) best = d + hit->second;
      for (int t = 0; t < 18 && d < 4; ++t) {
        const CubeState c = Apply(s, FaceTurn::FromIndex(t));
        if (seen.emplace(Key(c), d + 1).second) next.push_back(c);
      }
    }
    level = std::move(next);
  }
  return best;
}

bool Solves(CubeState state, const std::vector<FaceTurn>& turns) {
  for (const FaceTurn& turn : turns) state = Apply(state, turn);
  return state == CubeState{};
}

CubeState Scrambled(SeededRandom& random, int turns) {
  CubeState state;
  for (int i = 0; i < turns; ++i) state = Apply(state, FaceTurn::FromIndex(random.Next(18)));
  return state;
}

constexpr OptimalBounds kEachBound[] = {{true, false}, {false, true}, {true, true}};

TEST(CornerDistances, HoldThePublishedCountAtEachDistance) {
  const std::array<std::uint64_t, 16> counts = SharedCornerDistances().Counts();
  // 8! orders times 3^7 twists, none farther than 11 face turns.
  EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), std::uint64_t{0}), 88179840u);
  for (int d = 0; d <= CornerDistances::kMaxDistance; ++d)
    EXPECT_EQ(counts[d], CornerDistances::kPublishedCounts[d]) << "distance " << d;
  EXPECT_GT(counts[11], 0u);
  for (int d = 12; d < 16; ++d) EXPECT_EQ(counts[d], 0u) << "distance " << d;
}

TEST(OptimalSearch, ProvenLengthIsTheBidirectionalSearchsAndNoBoundExceedsIt) {
  SeededRandom random(77);
  for (int turns = 1; turns <= 8; ++turns) {
    for (int n = 0; n < 2; ++n) {
      const CubeState state = Scrambled(random, turns);
      const int truth = BidirectionalDistance(state);
      ASSERT_GE(truth, 0);
      for (OptimalBounds bounds : kEachBound)
        EXPECT_LE(OptimalLowerBound(SharedTwoPhaseTables(), SharedCornerDistances(), state, bounds),
                  truth)
            << turns << " turns, phase1 " << bounds.phase1 << " corners " << bounds.corners;
      // Without a known answer, and with the short search's as the one to beat.
      std::atomic<bool> cancel{false};
      const auto known = SolveTwoPhaseShort(SharedTwoPhaseTables(), state, nullptr);
      for (const auto& given : {std::optional<std::vector<FaceTurn>>{}, known}) {
        const OptimalOutcome out =
            SearchOptimal(SharedTwoPhaseTables(), SharedCornerDistances(), state, given, cancel);
        ASSERT_TRUE(out.turns.has_value()) << turns << " turns";
        EXPECT_TRUE(out.proven);
        EXPECT_FALSE(out.faulty);
        EXPECT_EQ(static_cast<int>(out.turns->size()), truth) << turns << " turns";
        EXPECT_TRUE(Solves(state, *out.turns));
      }
    }
  }
}

// Far from solved, where no plain search reaches: no bound exceeds the short answer's length.
TEST(OptimalSearch, BoundsStayWithinTheShortAnswersOfRandomStates) {
  SeededRandom random(5);
  for (int n = 0; n < 20; ++n) {
    const CubeState state = RandomCubeState(random);
    const auto known = SolveTwoPhaseShort(SharedTwoPhaseTables(), state, nullptr);
    ASSERT_TRUE(known.has_value());
    EXPECT_LE(OptimalLowerBound(SharedTwoPhaseTables(), SharedCornerDistances(), state),
              static_cast<int>(known->size()));
  }
}

// A corners' table raised near solved, or raised as a whole, is caught: the search ends
// faulty (or with a right answer), never with a wrong length called shortest.
TEST(OptimalSearch, DamagedCornerTableGivesNoWrongShortest) {
  SeededRandom random(11);
  const CubeState state = Scrambled(random, 6);
  const int truth = BidirectionalDistance(state);
  const auto known = SolveTwoPhaseShort(SharedTwoPhaseTables(), state, nullptr);
  for (const bool whole : {false, true}) {
    CornerDistances damaged = SharedCornerDistances();
    std::vector<std::uint8_t>& bytes = damaged.Bytes();
    if (whole) {
      for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>((std::min(b & 15, 14) + 1) | (std::min(b >> 4, 14) + 1) << 4);
    } else {
      for (int t = 0; t < 18; ++t) {
        const std::size_t i = CornerDistances::IndexOf(Apply(CubeState{}, FaceTurn::FromIndex(t)));
        bytes[i >> 1] = static_cast<std::uint8_t>(bytes[i >> 1] | (9 << ((i & 1) * 4)));
      }
    }
    std::atomic<bool> cancel{false};
    const OptimalOutcome out = SearchOptimal(SharedTwoPhaseTables(), damaged, state, known, cancel);
    EXPECT_TRUE(out.faulty || (out.proven && static_cast<int>(out.turns->size()) == truth))
        << "whole " << whole;
    EXPECT_FALSE(out.faulty && out.turns.has_value());
  }
}

// A file whose checksum matches but whose contents a faulty build changed is refused.
TEST(CornerDistances, FileWithAChangedEntryIsRefused) {
  CornerDistances changed = SharedCornerDistances();
  changed.Bytes()[12345] ^= 0x10;
  const std::filesystem::path file = FreshTestFolder("zekor-corners-") / "corners.tables";
  ASSERT_TRUE(WriteTableFile(file, CornerDistances::FileLayout(), changed.Parts()));
  CornerDistances read;
  read.Allocate();
  ASSERT_TRUE(ReadTableFile(file, CornerDistances::FileLayout(), read.Parts()));
  EXPECT_FALSE(read.Accept());
  EXPECT_FALSE(read.Ready());
}

TEST(OptimalSearch, CancelEndsWithinHalfASecondKeepingTheKnownAnswer) {
  SeededRandom random(9);
  const CubeState state = RandomCubeState(random);
  const auto known = SolveTwoPhaseShort(SharedTwoPhaseTables(), state, nullptr);
  std::atomic<bool> cancel{false};
  std::vector<OptimalProgress> heard;
  std::chrono::steady_clock::time_point asked;
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    asked = std::chrono::steady_clock::now();
    cancel = true;
  });
  const OptimalOutcome out =
      SearchOptimal(SharedTwoPhaseTables(), SharedCornerDistances(), state, known, cancel,
                    [&heard](const OptimalProgress& p) { heard.push_back(p); });
  const auto ended = std::chrono::steady_clock::now();
  canceller.join();
  EXPECT_LT(ended - asked, std::chrono::milliseconds(500));
  EXPECT_TRUE(out.cancelled);
  EXPECT_FALSE(out.proven);
  EXPECT_EQ(out.turns, known);
  // Depths searched grow, each share lies in 0..1, and the best known is the short answer's.
  ASSERT_FALSE(heard.empty());
  for (std::size_t i = 0; i < heard.size(); ++i) {
    EXPECT_EQ(heard[i].depth, heard[i].searched + 1);
    EXPECT_GE(heard[i].share, 0.0);
    EXPECT_LE(heard[i].share, 1.0);
    EXPECT_EQ(heard[i].best, static_cast<int>(known->size()));
    if (i > 0) {
      EXPECT_GE(heard[i].searched, heard[i - 1].searched);
    }
  }
}

TEST(FreeMemory, IsReadFromMeminfoAndTablesThatDoNotFitAreRefused) {
  EXPECT_EQ(AvailableMemoryIn("MemTotal: 100 kB\nMemAvailable:    2048 kB\n"), 2048u * 1024);
  EXPECT_EQ(AvailableMemoryIn("MemTotal: 100 kB\n"), std::nullopt);
  EXPECT_TRUE(MemoryFits(100, std::nullopt));
  EXPECT_TRUE(MemoryFits(100, 200));
  EXPECT_FALSE(MemoryFits(100, 110));
}

}  // namespace
