// The optimal search: the corners' table holds the published counts, every bound stays at or
// below the true distance, the proven length is a plain bidirectional search's, damaged tables
// give no wrong "shortest", and a cancel ends the search at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <functional>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_map>

#include "corner_distances_fixture.h"
#include "puzzle/notation.h"
#include "solve/optimal/free_memory.h"
#include "solve/optimal/optimal_search.h"
#include "solve/optimal/symmetric_start.h"
#include "solve/scramble/random_state.h"
#include "solve/tables/table_file.h"
#include "solve/two_phase/two_phase.h"
#include "solve_fixture.h"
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

// The state face turns written as "R U2 F'" make.
CubeState StateOf(const std::string& turns) {
  CubeState state;
  std::istringstream words(turns);
  for (std::string w; words >> w;) {
    const int face = static_cast<int>(std::string("URFDLB").find(w[0]));
    const int quarters = w.size() == 1 ? 1 : w[1] == '2' ? 2 : 3;
    state = Apply(state, FaceTurn::FromIndex(face * 3 + quarters - 1));
  }
  return state;
}

CubeState Scrambled(SeededRandom& random, int turns) {
  CubeState state;
  for (int i = 0; i < turns; ++i) state = Apply(state, FaceTurn::FromIndex(random.Next(18)));
  return state;
}

// Each bound alone and together, with the phase-1 bound from either table.
std::vector<OptimalBounds> EachBound() {
  const SliceOrderDistances* larger = &SharedSliceOrderDistances();
  return {{true, false, nullptr},
          {false, true, nullptr},
          {true, true, nullptr},
          {true, false, larger},
          {true, true, larger}};
}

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
      for (OptimalBounds bounds : EachBound())
        EXPECT_LE(OptimalLowerBound(SharedTwoPhaseTables(), SharedCornerDistances(), state, bounds),
                  truth)
            << turns << " turns, phase1 " << bounds.phase1 << " corners " << bounds.corners
            << " larger " << (bounds.slice_order != nullptr);
      // Without a known answer, and with the short search's as the one to beat; with either
      // phase-1 table.
      std::atomic<bool> cancel{false};
      const auto known = SolveTwoPhaseShort(SharedTwoPhaseTables(), state, nullptr);
      OptimalBounds larger;
      larger.slice_order = &SharedSliceOrderDistances();
      for (const auto& [given, bounds] :
           {std::pair{std::optional<std::vector<FaceTurn>>{}, OptimalBounds{}},
            std::pair{known, OptimalBounds{}}, std::pair{known, larger}}) {
        const OptimalOutcome out = SearchOptimal(SharedTwoPhaseTables(), SharedCornerDistances(),
                                                 state, given, cancel, {}, {}, bounds);
        ASSERT_TRUE(out.turns.has_value()) << turns << " turns";
        EXPECT_TRUE(out.proven);
        EXPECT_FALSE(out.faulty);
        EXPECT_EQ(static_cast<int>(out.turns->size()), truth) << turns << " turns";
        EXPECT_TRUE(Solves(state, *out.turns));
      }
    }
  }
}

// States that symmetries of the cube map onto themselves, where the search tries one of each
// set of first turns those symmetries map onto each other: the proven length is still the
// plain search's.
TEST(OptimalSearch, SymmetricStatesKeepTheirShortestAnswer) {
  for (const char* pattern :
       {"U2 D2", "U D'", "R2 L2 U2 D2 F2 B2", "R L' U D' F B'", "R2 L2 U2 D2", "U D"}) {
    const CubeState state = StateOf(pattern);
    ASSERT_GT(std::popcount(SymmetriesOf(state)), 1) << pattern;
    const int truth = BidirectionalDistance(state);
    std::atomic<bool> cancel{false};
    const OptimalOutcome out =
        SearchOptimal(SharedTwoPhaseTables(), SharedCornerDistances(), state, std::nullopt, cancel);
    ASSERT_TRUE(out.turns.has_value()) << pattern;
    EXPECT_TRUE(out.proven);
    EXPECT_EQ(static_cast<int>(out.turns->size()), truth) << pattern;
    EXPECT_TRUE(Solves(state, *out.turns)) << pattern;
  }
}

// Far from solved, where no plain search reaches: no bound exceeds the short answer's length.
TEST(OptimalSearch, BoundsStayWithinTheShortAnswersOfRandomStates) {
  SeededRandom random(5);
  for (int n = 0; n < 20; ++n) {
    const CubeState state = RandomCubeState(random);
    const auto known = SolveTwoPhaseShort(SharedTwoPhaseTables(), state, nullptr);
    ASSERT_TRUE(known.has_value());
    for (OptimalBounds bounds : EachBound())
      EXPECT_LE(OptimalLowerBound(SharedTwoPhaseTables(), SharedCornerDistances(), state, bounds),
                static_cast<int>(known->size()));
  }
}

// The larger table's entry is a distance of the state itself, not of how it is stored: the
// 16 symmetries that keep the up-down axis see one distance, and a goal that holds the
// phase-1 table's goal lies no nearer than it.
TEST(SliceOrderDistances, SymmetricStatesShareADistanceNoNearerThanPhase1s) {
  const SliceOrderDistances& larger = SharedSliceOrderDistances();
  const TwoPhaseTables& p1 = SharedTwoPhaseTables();
  SeededRandom random(21);
  for (int n = 0; n < 30; ++n) {
    const CubeState state = n < 10 ? Scrambled(random, n) : RandomCubeState(random);
    const int d = larger.Distance(FlipOf(state), SortedSliceOf(state), TwistOf(state));
    ASSERT_GE(d, 0) << "state " << n;
    EXPECT_GE(d, p1.FlipSliceTwistDistance(FlipOf(state), SliceOf(state), TwistOf(state)));
    if (n < 10) {
      EXPECT_LE(d, n);
    }
    for (int s = 1; s < kUDSymmetries; ++s) {
      const CubeState seen = Conjugate(state, s);
      EXPECT_EQ(larger.Distance(FlipOf(seen), SortedSliceOf(seen), TwistOf(seen)), d)
          << "state " << n << ", symmetry " << s;
    }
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
    HugeBytes& bytes = damaged.Bytes();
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

// The larger table raised next to its goal: the check of a read file refuses it, and a search
// that reads it ends faulty or right, never with a wrong length called shortest.
TEST(SliceOrderDistances, ATableChangedNearItsGoalIsCaught) {
  SliceOrderDistances damaged = SharedSliceOrderDistances();
  const TwoPhaseTables& p1 = SharedTwoPhaseTables();
  std::set<std::size_t> near;
  for (int t = 0; t < 18; ++t) {
    const CubeState one = Apply(CubeState{}, FaceTurn::FromIndex(t));
    near.insert(damaged.IndexOf(FlipOf(one), SortedSliceOf(one), TwistOf(one)));
  }
  for (const std::size_t i : near) {
    const int shift = static_cast<int>(i & 3) * 2;
    const int raised = (damaged.Mod3At(i) + 1) % 3;
    std::uint8_t& byte = damaged.Bytes()[i >> 2];
    byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | raised << shift);
  }
  SeededRandom random(13);
  const CubeState state = Scrambled(random, 5);
  const int truth = BidirectionalDistance(state);
  std::atomic<bool> cancel{false};
  OptimalBounds bounds;
  bounds.slice_order = &damaged;
  const OptimalOutcome out =
      SearchOptimal(p1, SharedCornerDistances(), state, SolveTwoPhaseShort(p1, state, nullptr),
                    cancel, {}, {}, bounds);
  EXPECT_TRUE(out.faulty || (out.proven && static_cast<int>(out.turns->size()) == truth));
  EXPECT_FALSE(out.faulty && out.turns.has_value());
  EXPECT_FALSE(damaged.Accept());
  EXPECT_FALSE(damaged.Ready());
}

// Contents a file's checksum cannot vouch for: the check of a read table refuses each.
TEST(SliceOrderDistances, DamagedContentsAreRefused) {
  const struct {
    const char* name;
    std::function<void(HugeBytes&)> apply;
  } damages[] = {
      {"zeros", [](HugeBytes& b) { std::fill(b.begin(), b.end(), 0); }},
      {"every byte off by one",
       [](HugeBytes& b) {
         for (std::uint8_t& x : b) ++x;
       }},
      {"shifted by a byte", [](HugeBytes& b) { std::rotate(b.begin(), b.begin() + 1, b.end()); }},
  };
  for (const auto& damage : damages) {
    SliceOrderDistances damaged = SharedSliceOrderDistances();
    damage.apply(damaged.Bytes());
    EXPECT_FALSE(damaged.Accept()) << damage.name;
    EXPECT_FALSE(damaged.Ready()) << damage.name;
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
  const CornerDistances& corners = SharedCornerDistances();  // read before the clock starts
  std::atomic<bool> cancel{false};
  std::vector<OptimalProgress> heard;
  std::chrono::steady_clock::time_point asked;
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    asked = std::chrono::steady_clock::now();
    cancel = true;
  });
  const OptimalOutcome out =
      SearchOptimal(SharedTwoPhaseTables(), corners, state, known, cancel,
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

TEST(FreeMemory, TheLargerTableIsTakenWhereItFitsElseTheSmallSet) {
  using enum OptimalTableChoice;
  struct Case {
    std::optional<std::uint64_t> available;
    bool small_loaded, large_loaded;
    OptimalTableChoice expected;
  };
  // Small set 100 bytes, larger table 1000 more; a quarter to spare.
  for (const Case& c : std::initializer_list<Case>{{std::nullopt, false, false, Large},
                                                   {1375, false, false, Large},
                                                   {1374, false, false, Small},
                                                   {1250, true, false, Large},
                                                   {1249, true, false, Small},
                                                   {125, false, false, Small},
                                                   {124, false, false, Refuse},
                                                   {0, true, false, Small},
                                                   {0, true, true, Large}})
    EXPECT_EQ(ChooseOptimalTables(c.available, 100, c.small_loaded, 1000, c.large_loaded),
              c.expected)
        << (c.available ? static_cast<long long>(*c.available) : -1) << " " << c.small_loaded;
}

}  // namespace

namespace {

// Through the solver: each better answer is shorter than the one before, the short answer's
// first, and the last is the proven one given back; a cancel ends the call at once with the
// best known answer, not proven.
TEST(SolverOptimal, BetterAnswersShortenToTheProvenOneAndACancelKeepsTheBest) {
  auto model = Built(SolvePuzzle::Cube3);
  Play(*model, ParseMoves("R U F' D2 L B", 3).moves, 3);
  std::atomic<bool> cancel{false};
  std::vector<int> lengths;
  OptimalProgress last;
  const SolveResult result = SharedSolver().SolveOptimal(
      model->ModelGrid, SolvePuzzle::Cube3, cancel,
      [&last](const OptimalProgress& p) {
        if (p.table_share < 0) last = p;
      },
      [&](const SolveResult& r) { lengths.push_back(r.FaceTurns()); });
  ASSERT_EQ(result.status, SolveResult::Status::Solved);
  EXPECT_TRUE(result.proven);
  EXPECT_EQ(result.FaceTurns(), 6);
  ASSERT_FALSE(lengths.empty());
  EXPECT_EQ(lengths.back(), 6);
  for (std::size_t i = 1; i < lengths.size(); ++i) EXPECT_LT(lengths[i], lengths[i - 1]);
  // The last report: every depth below the answer searched whole.
  EXPECT_EQ(last.best, 6);
  EXPECT_EQ(last.searched, 5);

  auto far = Built(SolvePuzzle::Cube3);
  Play(*far, ParseMoves("R U2 F' L D B2 R' F U' L2 B D' R2 U F2 L' D B' R2 F' U L2 D' B", 3).moves,
       3);
  std::chrono::steady_clock::time_point asked;
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    asked = std::chrono::steady_clock::now();
    cancel = true;
  });
  const SolveResult cancelled =
      SharedSolver().SolveOptimal(far->ModelGrid, SolvePuzzle::Cube3, cancel);
  const auto ended = std::chrono::steady_clock::now();
  canceller.join();
  EXPECT_LT(ended - asked, std::chrono::milliseconds(500));
  EXPECT_EQ(cancelled.status, SolveResult::Status::Cancelled);
  EXPECT_FALSE(cancelled.proven);
  EXPECT_FALSE(cancelled.turns.empty());
}

TEST(SolverOptimal, TheOtherPuzzlesAreRefused) {
  std::atomic<bool> cancel{false};
  for (SolvePuzzle puzzle : {SolvePuzzle::Cube2, SolvePuzzle::Cube4}) {
    const SolveResult result =
        SharedSolver().SolveOptimal(Built(puzzle)->ModelGrid, puzzle, cancel);
    EXPECT_EQ(result.status, SolveResult::Status::Failed);
    EXPECT_EQ(result.memory_needed, 0u);
  }
}

}  // namespace
