// The coordinates and their tables: each coordinate numbers its aspect one to one, the move
// tables agree with turning the pieces, and the distance tables are breadth-first distances.

#include "solve/two_phase/coordinates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "solve/scramble/random_state.h"
#include "two_phase_tables_fixture.h"

namespace {

struct CoordinateCase {
  const char* name;
  int count;
  std::function<void(CubeState&, int)> set;
  std::function<int(const CubeState&)> get;
};

std::vector<CoordinateCase> Coordinates() {
  return {
      {"twist", kTwists, SetTwist, TwistOf},
      {"flip", kFlips, SetFlip, FlipOf},
      {"slice", kSlices, SetSlice, SliceOf},
      {"sorted slice", kSortedSlices, SetSortedSlice, SortedSliceOf},
      {"corner perm", kCornerPerms, SetCornerPerm, CornerPermOf},
      {"UD edge perm", kUDEdgePerms, SetUDEdgePerm,
       [](const CubeState& s) { return UDEdgePermOf(s); }},
  };
}

TEST(Coordinates, EachValueNamesOneStateAspectAndSolvedIsZero) {
  for (const CoordinateCase& c : Coordinates()) {
    SCOPED_TRACE(c.name);
    for (int value = 0; value < c.count; ++value) {
      // A new solved state for each value. If two values set the same aspect, get could return
      // only one of them, so the round trip over the whole range proves them distinct.
      CubeState s;
      c.set(s, value);
      ASSERT_EQ(c.get(s), value);
    }
  }
  const CubeState solved;
  EXPECT_EQ(TwistOf(solved) + FlipOf(solved) + CornerPermOf(solved) + UDEdgePermOf(solved), 0);
  // The sorted slice number is the slice times 24 plus one of the 4! = 24 orders of its edges;
  // solved has order 0, but its slice has a number of its own.
  EXPECT_EQ(SortedSliceOf(solved), SolvedSlice() * 24);
}

// A coordinate's table entry after a turn is the coordinate of the turned state, for states
// that turns reach, not only the ones the tables were built from.
TEST(Coordinates, MoveTablesAgreeWithTurningThePieces) {
  const TwoPhaseTables& t = SharedTwoPhaseTables();
  SeededRandom random(17);
  for (int n = 0; n < 60; ++n) {
    const CubeState s = RandomCubeState(random);
    for (int turn = 0; turn < kTurnCount; ++turn) {
      const CubeState after = Apply(s, FaceTurn::FromIndex(turn));
      ASSERT_EQ(t.TwistMove(TwistOf(s), turn), TwistOf(after));
      ASSERT_EQ(t.FlipMove(FlipOf(s), turn), FlipOf(after));
      ASSERT_EQ(t.SliceMove(SliceOf(s), turn), SliceOf(after));
      ASSERT_EQ(t.SortedSliceMove(SortedSliceOf(s), turn), SortedSliceOf(after));
      ASSERT_EQ(t.CornerPermMove(CornerPermOf(s), turn), CornerPermOf(after));
    }
  }
  // The phase-2 tables, on states of the subgroup.
  CubeState in_subgroup;
  // Here turn / 3 is the face and turn % 3 the amount, 1 for a half turn: faces 0 and 3 keep all
  // their turns, the others only the half turn, such as 7 = 2 * 3 + 1.
  const int subgroup_turns[] = {0, 1, 2, 4, 7, 9, 10, 11, 13, 16};
  for (int n = 0; n < 2000; ++n) {
    const int turn = subgroup_turns[random.Next(10)];
    const CubeState after = Apply(in_subgroup, FaceTurn::FromIndex(turn));
    const int slice_perm = SortedSliceOf(in_subgroup) % 24;
    ASSERT_EQ(t.UDEdgePermMove(UDEdgePermOf(in_subgroup), turn), UDEdgePermOf(after));
    ASSERT_EQ(t.SlicePermMove(slice_perm, turn), SortedSliceOf(after) % 24);
    // The walk starts solved and must stay in the subgroup: the order taken by % 24 stands for the
    // whole sorted slice only while the quotient is the solved slice.
    ASSERT_EQ(SortedSliceOf(after) / 24, SolvedSlice());
    in_subgroup = after;
  }
}

// Distances by a plain queue, one pair at a time: the reference for the packed tables.
template <typename MoveA, typename MoveB>
std::vector<std::uint8_t> QueueDistances(int size_a, int size_b, MoveA move_a, MoveB move_b,
                                         const std::vector<int>& turns, int goal_b) {
  // The pair (a, b) sits at a * size_b + b: with size_b 24, (2, 5) is 53, and 53 / 24 and 53 % 24
  // give back 2 and 5. 0xFF marks a pair not reached yet.
  std::vector<std::uint8_t> dist(static_cast<std::size_t>(size_a) * size_b, 0xFF);
  std::vector<int> queue{goal_b};
  // The goal has a = 0, so its index is goal_b alone. The search runs outward from it, but as each
  // turn's inverse is among the turns too, the numbers are also distances to the goal.
  dist[goal_b] = 0;
  // Indexed, since push_back may move the vector's storage. Pairs are taken in order of distance,
  // so the first visit to a pair is by a shortest way.
  for (std::size_t next = 0; next < queue.size(); ++next) {
    const int a = queue[next] / size_b, b = queue[next] % size_b;
    for (const int turn : turns) {
      const int j = move_a(a, turn) * size_b + move_b(b, turn);
      if (dist[j] == 0xFF) {
        dist[j] = static_cast<std::uint8_t>(dist[queue[next]] + 1);
        queue.push_back(j);
      }
    }
  }
  return dist;
}

std::vector<int> Turns(bool subgroup_only) {
  std::vector<int> turns;
  for (int turn = 0; turn < kTurnCount; ++turn) {
    if (!subgroup_only || turn / 3 == 0 || turn / 3 == 3 || turn % 3 == 1) turns.push_back(turn);
  }
  return turns;
}

TEST(Coordinates, DistanceTablesMatchAPlainBreadthFirstSearch) {
  const TwoPhaseTables& t = SharedTwoPhaseTables();
  const int slice0 = SolvedSlice();
  const auto twist = [&t](int a, int turn) { return t.TwistMove(a, turn); };
  const auto flip = [&t](int a, int turn) { return t.FlipMove(a, turn); };
  const auto slice = [&t](int b, int turn) { return t.SliceMove(b, turn); };

  const auto ts = QueueDistances(kTwists, kSlices, twist, slice, Turns(false), slice0);
  const auto fs = QueueDistances(kFlips, kSlices, flip, slice, Turns(false), slice0);
  for (int a = 0; a < kTwists; ++a) {
    for (int b = 0; b < kSlices; ++b) {
      // The table gives distances modulo 3, enough to walk down by, as one turn changes a distance
      // by at most 1: from 7, kept as 1, a neighbour kept as 0 is at 6 and one kept as 2 at 8.
      ASSERT_EQ(t.TwistSliceMod3(a, b), ts[a * kSlices + b] % 3);
      if (a < kFlips) {
        ASSERT_EQ(t.FlipSliceMod3(a, b), fs[a * kSlices + b] % 3);
      }
    }
  }
  // The exact distances walked down from the packed ones, on a sample.
  for (int i = 0; i < kTwists * kSlices; i += 97) {
    EXPECT_EQ(t.TwistSliceDistance(i / kSlices, i % kSlices), ts[i]);
    EXPECT_EQ(t.FlipSliceDistance(i / kSlices % kFlips, i % kSlices),
              fs[(i / kSlices % kFlips) * kSlices + i % kSlices]);
  }
  // Twelve turns reach the subgroup from anywhere; the pairs alone need fewer.
  EXPECT_LE(*std::max_element(ts.begin(), ts.end()), 12);

#if !defined(__SANITIZE_ADDRESS__)
  const auto tf = QueueDistances(kTwists, kFlips, twist, flip, Turns(false), 0);
  for (int a = 0; a < kTwists; ++a) {
    for (int b = 0; b < kFlips; ++b) ASSERT_EQ(t.TwistFlipMod3(a, b), tf[a * kFlips + b] % 3);
  }
  EXPECT_EQ(t.TwistFlipDistance(kTwists - 1, kFlips - 1), tf.back());
#endif

  const auto slice_perm = [&t](int b, int turn) { return t.SlicePermMove(b, turn); };
  // Only subgroup turns here: another turn can carry edges out of the slice, where their order
  // alone no longer describes them.
  const auto cs = QueueDistances(
      kCornerPerms, kSlicePerms, [&t](int a, int turn) { return t.CornerPermMove(a, turn); },
      slice_perm, Turns(true), 0);
  const auto es = QueueDistances(
      kUDEdgePerms, kSlicePerms, [&t](int a, int turn) { return t.UDEdgePermMove(a, turn); },
      slice_perm, Turns(true), 0);
  for (int a = 0; a < kCornerPerms; ++a) {
    for (int b = 0; b < kSlicePerms; ++b) {
      // Compared only up to 15: a reference distance of 17 would count as 15, and so would an
      // unreached 0xFF.
      ASSERT_EQ(t.CornerSliceDistance(a, b), std::min<int>(cs[a * kSlicePerms + b], 15));
      ASSERT_EQ(t.EdgeSliceDistance(a, b), std::min<int>(es[a * kSlicePerms + b], 15));
    }
  }
}

}  // namespace
