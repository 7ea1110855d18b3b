// The coordinates and their tables: each coordinate numbers its aspect one to one, the move
// tables agree with turning the pieces, and the distance tables are breadth-first distances.

#include "solve/coordinates.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "solve/random_state.h"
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
      CubeState s;
      c.set(s, value);
      ASSERT_EQ(c.get(s), value);
    }
  }
  const CubeState solved;
  EXPECT_EQ(TwistOf(solved) + FlipOf(solved) + CornerPermOf(solved) + UDEdgePermOf(solved), 0);
  EXPECT_EQ(SortedSliceOf(solved), SolvedSlice() * 24);
}

// A coordinate's table entry after a turn is the coordinate of the turned state, for states
// that turns reach, not only the ones the tables were built from.
TEST(Coordinates, MoveTablesAgreeWithTurningThePieces) {
  const TwoPhaseTables& t = SharedTwoPhaseTables();
  SeededRandom random(17);
  for (int n = 0; n < 200; ++n) {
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
  const int subgroup_turns[] = {0, 1, 2, 4, 7, 9, 10, 11, 13, 16};
  for (int n = 0; n < 2000; ++n) {
    const int turn = subgroup_turns[random.Next(10)];
    const CubeState after = Apply(in_subgroup, FaceTurn::FromIndex(turn));
    const int slice_perm = SortedSliceOf(in_subgroup) % 24;
    ASSERT_EQ(t.UDEdgePermMove(UDEdgePermOf(in_subgroup), turn), UDEdgePermOf(after));
    ASSERT_EQ(t.SlicePermMove(slice_perm, turn), SortedSliceOf(after) % 24);
    ASSERT_EQ(SortedSliceOf(after) / 24, SolvedSlice());
    in_subgroup = after;
  }
}

// Every distance is one more than the least among its neighbours (0 only at the goal), which
// is what breadth-first search gives, whichever way it ran.
TEST(Coordinates, DistanceTablesAreBreadthFirstDistances) {
  const TwoPhaseTables& t = SharedTwoPhaseTables();
  std::mt19937_64 pick(5);
  const int slice0 = SolvedSlice();
  for (int n = 0; n < 20000; ++n) {
    const int tw = static_cast<int>(pick() % kTwists);
    const int fl = static_cast<int>(pick() % kFlips);
    const int sl = static_cast<int>(pick() % kSlices);
    const int cp = static_cast<int>(pick() % kCornerPerms);
    const int ep = static_cast<int>(pick() % kUDEdgePerms);
    const int sp = static_cast<int>(pick() % kSlicePerms);
    int least_ts = 99, least_fs = 99, least_tf = 99, least_cs = 99, least_es = 99;
    for (int turn = 0; turn < kTurnCount; ++turn) {
      const int tw2 = t.TwistMove(tw, turn), fl2 = t.FlipMove(fl, turn);
      const int sl2 = t.SliceMove(sl, turn);
      least_ts = std::min(least_ts, t.TwistSliceDistance(tw2, sl2));
      least_fs = std::min(least_fs, t.FlipSliceDistance(fl2, sl2));
      least_tf = std::min(least_tf, t.TwistFlipDistance(tw2, fl2));
      if (turn / 3 == 0 || turn / 3 == 3 || turn % 3 == 1) {
        const int sp2 = t.SlicePermMove(sp, turn);
        least_cs = std::min(least_cs, t.CornerSliceDistance(t.CornerPermMove(cp, turn), sp2));
        least_es = std::min(least_es, t.EdgeSliceDistance(t.UDEdgePermMove(ep, turn), sp2));
      }
    }
    const int ts = t.TwistSliceDistance(tw, sl);
    const int fs = t.FlipSliceDistance(fl, sl);
    const int tf = t.TwistFlipDistance(tw, fl);
    const int cs = t.CornerSliceDistance(cp, sp);
    ASSERT_EQ(ts, tw == 0 && sl == slice0 ? 0 : least_ts + 1);
    ASSERT_EQ(fs, fl == 0 && sl == slice0 ? 0 : least_fs + 1);
    ASSERT_EQ(tf, tw == 0 && fl == 0 ? 0 : least_tf + 1);
    ASSERT_EQ(cs, cp == 0 && sp == 0 ? 0 : least_cs + 1);
    ASSERT_EQ(t.EdgeSliceDistance(ep, sp), ep == 0 && sp == 0 ? 0 : least_es + 1);
  }
}

}  // namespace
