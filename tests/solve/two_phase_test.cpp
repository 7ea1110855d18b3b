// The two-phase search: its answers solve, within 20 turns; it refuses states that turns do
// not reach, stops when asked, and its tables survive a round trip through bytes.

#include "solve/two_phase/two_phase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "solve/scramble/random_state.h"
#include "solve/two_phase/axis_views.h"
#include "two_phase_tables_fixture.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kStatesPerSeed = 4;
#else
constexpr int kStatesPerSeed = 50;
#endif

bool Solves(CubeState state, const std::vector<FaceTurn>& turns) {
  for (const FaceTurn& turn : turns) state = Apply(state, turn);
  return state == CubeState{};
}

// The slowest state known to this search (one view only, as it looks the same from all six),
// so it is shared over two threads.
TEST(TwoPhase, SuperflipTakesExactlyTwentyTurns) {
  CubeState superflip;
  superflip.eo.fill(1);
  const auto turns = SolveTwoPhase(SharedTwoPhaseTables(), superflip, 20, nullptr, 2);
  ASSERT_TRUE(turns.has_value());
  EXPECT_EQ(turns->size(), 20u) << TurnsText(turns->data(), static_cast<int>(turns->size()));
  EXPECT_TRUE(Solves(superflip, *turns));
}

TEST(TwoPhase, RandomStatesAreSolvedWithinTwentyTurns) {
  for (const std::uint64_t seed : {1u, 2024u}) {
    SeededRandom random(seed);
    for (int n = 0; n < kStatesPerSeed; ++n) {
      const CubeState state = RandomCubeState(random);
      const auto turns = SolveTwoPhase(SharedTwoPhaseTables(), state);
      ASSERT_TRUE(turns.has_value()) << "seed " << seed << " state " << n;
      EXPECT_LE(turns->size(), 20u);
      EXPECT_TRUE(Solves(state, *turns)) << "seed " << seed << " state " << n;
    }
  }
}

// Few turns from solved, the search finds no more turns than made the state.
TEST(TwoPhase, ShortScramblesGetNoLongerAnswers) {
  SeededRandom random(3);
  for (int length = 1; length <= 7; ++length) {
    CubeState state;
    for (int i = 0; i < length; ++i) state = Apply(state, FaceTurn::FromIndex(random.Next(18)));
    const auto turns = SolveTwoPhase(SharedTwoPhaseTables(), state, length);
    ASSERT_TRUE(turns.has_value()) << length;
    EXPECT_LE(static_cast<int>(turns->size()), length);
    EXPECT_TRUE(Solves(state, *turns));
  }
  const auto none = SolveTwoPhase(SharedTwoPhaseTables(), CubeState{});
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->empty());
}

// Each view's answer, turned back, solves the state itself.
TEST(TwoPhase, AnswersOfEveryViewTurnBackIntoAnswers) {
  SeededRandom random(11);
  const CubeState state = RandomCubeState(random);
  for (int v = 0; v < kAxisViews; ++v) {
    const AxisView view = AxisViewAt(v);
    const auto view_turns = SolveTwoPhase(SharedTwoPhaseTables(), ViewOf(state, view));
    ASSERT_TRUE(view_turns.has_value());
    EXPECT_TRUE(Solves(state, FromView(*view_turns, view))) << "view " << v;
  }
}

TEST(TwoPhase, StatesTurnsDoNotReachGetNoAnswer) {
  SeededRandom random(8);
  const CubeState base = RandomCubeState(random);
  CubeState twisted = base;
  twisted.co[3] = static_cast<std::uint8_t>((twisted.co[3] + 1) % 3);
  CubeState flipped = base;
  flipped.eo[5] ^= 1;
  CubeState swapped_edges = base;
  std::swap(swapped_edges.ep[0], swapped_edges.ep[7]);
  CubeState swapped_corners = base;
  std::swap(swapped_corners.cp[1], swapped_corners.cp[6]);
  CubeState doubled_piece = base;
  doubled_piece.ep[2] = doubled_piece.ep[3];
  CubeState out_of_range = base;
  out_of_range.co[0] = 3;
  for (const CubeState& bad :
       {twisted, flipped, swapped_edges, swapped_corners, doubled_piece, out_of_range}) {
    EXPECT_FALSE(TurnsReach(bad));
    EXPECT_FALSE(SolveTwoPhase(SharedTwoPhaseTables(), bad).has_value());
  }
  // Two swaps together, or a twist and its opposite, are reached again.
  CubeState both = swapped_edges;
  std::swap(both.cp[1], both.cp[6]);
  EXPECT_TRUE(TurnsReach(both));
  EXPECT_TRUE(SolveTwoPhase(SharedTwoPhaseTables(), both).has_value());
}

// A cube a few turns from solved gets no more turns back than it was given, however long the
// first answer that the two phases find.
TEST(TwoPhase, ShortSearchGivesAFewTurnsBack) {
  SeededRandom random(41);
  for (int length = 1; length <= 6; ++length) {
    CubeState state;
    int last_face = -1;
    for (int n = 0; n < length; ++n) {
      int face = random.Next(kFaces);
      while (face == last_face) face = random.Next(kFaces);
      last_face = face;
      state =
          Apply(state, {static_cast<Face>(face), static_cast<std::uint8_t>(1 + random.Next(3))});
    }
    const auto turns =
        SolveTwoPhaseShort(SharedTwoPhaseTables(), state, nullptr, std::chrono::seconds(5));
    ASSERT_TRUE(turns.has_value());
    EXPECT_LE(static_cast<int>(turns->size()), length)
        << TurnsText(turns->data(), static_cast<int>(turns->size()));
    EXPECT_TRUE(Solves(state, *turns));
  }
}

// The strong tables' build, the longest, reports its progress in order and stops soon after a
// cancel that comes while it fills the large table (past 15 % of the whole), unfit for use.
TEST(TwoPhase, StrongTablesBuildStopsOnCancel) {
  std::atomic<bool> cancel{false};
  int reports = 0;
  double last = -1;
  bool ordered = true;
  std::chrono::steady_clock::time_point cancelled_at;
  const ProgressSink sink = [&](double share) {
    ordered = ordered && share >= last && share <= 1.0;
    last = share;
    ++reports;
    if (share > 0.3 && !cancel) {
      cancelled_at = std::chrono::steady_clock::now();
      cancel = true;
    }
  };
  TwoPhaseTables tables(true);
  const bool built = tables.Build({&cancel, &sink});
  ASSERT_TRUE(cancel.load());
  EXPECT_LT(std::chrono::steady_clock::now() - cancelled_at, std::chrono::seconds(2));
  EXPECT_FALSE(built);
  EXPECT_FALSE(tables.Ready());
  EXPECT_GT(reports, 10);
  EXPECT_TRUE(ordered);
}

TEST(TwoPhase, CancelFlagStopsTheSearch) {
  SeededRandom random(21);
  const CubeState state = RandomCubeState(random);
  std::atomic<bool> cancel{true};
  EXPECT_FALSE(SolveTwoPhase(SharedTwoPhaseTables(), state, 20, &cancel).has_value());

  // A bound of 14 keeps the search busy far longer than the flag takes to come.
  cancel = false;
  const auto start = std::chrono::steady_clock::now();
  std::thread stopper([&cancel] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    cancel = true;
  });
  const auto turns = SolveTwoPhase(SharedTwoPhaseTables(), state, 14, &cancel);
  stopper.join();
  EXPECT_FALSE(turns.has_value());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// Two solves at once on the same tables, each shared out over two threads, as the window and
// a second search may run them: the answers are those of a single thread. A shared search
// stops on the flag like a single one.
TEST(TwoPhase, ConcurrentAndSharedSearchesGiveTheSingleThreadAnswers) {
  const int count = kStatesPerSeed / 5 + 1;
  const auto solve_some = [count](std::uint64_t seed, int* same) {
    SeededRandom random(seed);
    for (int n = 0; n < count; ++n) {
      const CubeState state = RandomCubeState(random);
      const auto shared = SolveTwoPhase(SharedTwoPhaseTables(), state, 20, nullptr, 2);
      const auto single = SolveTwoPhase(SharedTwoPhaseTables(), state, 20, nullptr, 1);
      if (shared && single && *shared == *single && Solves(state, *shared)) ++*same;
    }
  };
  int same[2] = {0, 0};
  std::thread first(solve_some, 31, &same[0]);
  std::thread second(solve_some, 32, &same[1]);
  first.join();
  second.join();
  EXPECT_EQ(same[0], count);
  EXPECT_EQ(same[1], count);

  SeededRandom random(33);
  const CubeState state = RandomCubeState(random);
  std::atomic<bool> cancel{false};
  std::thread stopper([&cancel] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    cancel = true;
  });
  EXPECT_FALSE(SolveTwoPhase(SharedTwoPhaseTables(), state, 14, &cancel, 2).has_value());
  stopper.join();
}

TEST(TwoPhase, TablesRoundTripThroughBytesAndRefuseAWrongSize) {
  const std::vector<std::uint8_t> bytes = SharedTwoPhaseTables().Serialize();
  ASSERT_EQ(bytes.size(), SharedTwoPhaseTables().SerializedSize());
  TwoPhaseTables loaded;
  ASSERT_TRUE(loaded.Load(bytes));
  EXPECT_EQ(loaded.Serialize(), bytes);
  SeededRandom random(4);
  const CubeState state = RandomCubeState(random);
  const auto turns = SolveTwoPhase(loaded, state);
  ASSERT_TRUE(turns.has_value());
  EXPECT_TRUE(Solves(state, *turns));

  TwoPhaseTables refused;
  EXPECT_FALSE(refused.Load(std::span(bytes).first(bytes.size() - 1)));
  std::vector<std::uint8_t> longer = bytes;
  longer.push_back(0);
  EXPECT_FALSE(refused.Load(longer));
  EXPECT_FALSE(refused.Load({}));
  // A move entry that points outside its table.
  std::vector<std::uint8_t> bad = bytes;
  bad[0] = bad[1] = 0xFF;
  EXPECT_FALSE(refused.Load(bad));
  EXPECT_FALSE(refused.Ready());
  EXPECT_FALSE(SolveTwoPhase(refused, state).has_value());

  // The symmetry tables and the flip-slice-twist table, each damaged where its checks look:
  // the first value's class, the twist table's first row, an empty entry in the large table.
  const std::size_t large_at = bytes.size() - kFlipSliceTwistBytes;
  const std::size_t symmetry_at = large_at - FlipSliceSymmetry::Bytes();
  const std::size_t twist_row_at = large_at - std::size_t{kTwists} * kUDSymmetries * 2;
  const struct {
    const char* what;
    std::size_t at;
    std::uint8_t value;
  } damages[] = {{"class of the first value", symmetry_at, 0x50},
                 {"twist seen through a symmetry", twist_row_at + 2, 7},
                 {"empty flip-slice-twist entry", large_at + 12345, 0xFF}};
  for (const auto& damage : damages) {
    std::vector<std::uint8_t> damaged = bytes;
    ASSERT_NE(damaged[damage.at], damage.value) << damage.what;
    damaged[damage.at] = damage.value;
    EXPECT_FALSE(refused.Load(damaged)) << damage.what;
  }
}

}  // namespace
