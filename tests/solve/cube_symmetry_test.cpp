// The cube's 48 symmetries and the flip-slice classes under the 16 that keep the up-down axis,
// against facts from outside this code: the symmetries form a group that carries face turns to
// face turns, and the published class counts (64,430 flip-slice classes, 2,768 corner
// permutation classes).

#include "solve/two_phase/cube_symmetry.h"

#include <gtest/gtest.h>

#include <set>
#include <unordered_map>

#include "solve/scramble/random_state.h"
#include "solve/two_phase/flip_slice_symmetry.h"
#include "two_phase_tables_fixture.h"

namespace {

CubeState TurnState(int turn) {
  return Apply(CubeState{}, FaceTurn::FromIndex(turn));
}

TEST(CubeSymmetry, FortyEightSymmetriesFormAGroup) {
  std::set<std::pair<std::array<std::uint8_t, 8>, std::array<std::uint8_t, 20>>> distinct;
  int mirrors = 0;
  for (int a = 0; a < kSymmetries; ++a) {
    const CubeState& s = Symmetry(a);
    std::array<std::uint8_t, 20> rest{};
    std::copy(s.co.begin(), s.co.end(), rest.begin());
    std::copy(s.ep.begin(), s.ep.end(), rest.begin() + 8);
    distinct.insert({s.cp, rest});
    mirrors += IsMirror(a) ? 1 : 0;
    // The inverse undoes it either way round.
    EXPECT_EQ(ComposeSymmetric(s, Symmetry(InverseSymmetry(a))), CubeState{}) << a;
    EXPECT_EQ(ComposeSymmetric(Symmetry(InverseSymmetry(a)), s), CubeState{}) << a;
    // Closed: every product is one of the 48; a product is a mirror when one factor is.
    for (int b = 0; b < kSymmetries; ++b) {
      const CubeState product = ComposeSymmetric(s, Symmetry(b));
      int found = -1;
      for (int c = 0; c < kSymmetries; ++c)
        if (Symmetry(c) == product) found = c;
      ASSERT_GE(found, 0) << a << " " << b;
      EXPECT_EQ(IsMirror(found), IsMirror(a) != IsMirror(b));
      if (a < kUDSymmetries && b < kUDSymmetries) {
        EXPECT_LT(found, kUDSymmetries);
      }
    }
  }
  EXPECT_EQ(distinct.size(), 48u);
  EXPECT_EQ(mirrors, 24);
  EXPECT_EQ(Symmetry(0), CubeState{});
}

// Seen through a symmetry a face turn is a face turn: a quarter turn stays a quarter turn, the
// other way round under a mirror, and U and D stay on their axis under the first 16 only.
TEST(CubeSymmetry, FaceTurnsAreCarriedToFaceTurns) {
  for (int s = 0; s < kSymmetries; ++s) {
    std::set<int> faces;
    for (int turn = 0; turn < 18; ++turn) {
      const CubeState seen = Conjugate(TurnState(turn), s);
      int found = -1;
      for (int t = 0; t < 18; ++t)
        if (TurnState(t) == seen) found = t;
      ASSERT_GE(found, 0) << "symmetry " << s << " turn " << turn;
      const int quarters = turn % 3 + 1, seen_quarters = found % 3 + 1;
      EXPECT_EQ(seen_quarters, quarters == 2 ? 2 : IsMirror(s) ? 4 - quarters : quarters);
      faces.insert(found / 3);
      if (turn / 3 == 0) {
        const bool up_down = found / 3 == 0 || found / 3 == 3;
        EXPECT_EQ(up_down, s < kUDSymmetries) << s;
      }
    }
    EXPECT_EQ(faces.size(), 6u);
  }
}

// Conjugation keeps products, and of a state turns reach it makes one.
TEST(CubeSymmetry, ConjugationKeepsProducts) {
  SeededRandom random(48);
  for (int n = 0; n < 20; ++n) {
    const CubeState a = RandomCubeState(random), b = RandomCubeState(random);
    for (int s = 0; s < kSymmetries; ++s) {
      const CubeState ca = Conjugate(a, s);
      for (const std::uint8_t o : ca.co) ASSERT_LT(o, 3);
      EXPECT_EQ(Conjugate(Compose(a, b), s), Compose(ca, Conjugate(b, s)));
      EXPECT_EQ(Conjugate(ca, InverseSymmetry(s)), a);
    }
  }
}

TEST(CubeSymmetry, CornerPermutationsFallIntoThePublishedClassCount) {
  std::vector<bool> seen(kCornerPerms, false);
  int classes = 0;
  for (int perm = 0; perm < kCornerPerms; ++perm) {
    if (seen[perm]) continue;
    ++classes;
    CubeState state;
    SetCornerPerm(state, perm);
    for (int s = 0; s < kUDSymmetries; ++s) seen[CornerPermOf(Conjugate(state, s))] = true;
  }
  EXPECT_EQ(classes, 2768);
}

TEST(FlipSliceSymmetry, ClassesMatchThePublishedCountAndCarryOntoTheirRepresentatives) {
  const FlipSliceSymmetry& sym = SharedTwoPhaseTables().Symmetries();
  ASSERT_TRUE(sym.Ready());
  // Counted afresh here: every value's orbit under the 16 symmetries.
  std::vector<bool> seen(kFlipSlices, false);
  int classes = 0;
  for (int raw = 0; raw < kFlipSlices; ++raw) {
    if (seen[raw]) continue;
    ++classes;
    for (int s = 0; s < kUDSymmetries; ++s)
      seen[FlipSliceSymmetry::ConjugateFlipSlice(raw, s)] = true;
  }
  EXPECT_EQ(classes, 64430);
  for (int raw = 0; raw < kFlipSlices; raw += 101) {
    const int rep = sym.Representative(sym.ClassOf(raw));
    ASSERT_EQ(FlipSliceSymmetry::ConjugateFlipSlice(raw, sym.SymmetryOf(raw)), rep) << raw;
  }
}

// The phase-1 bound from the classes is the same through every symmetry, never above 12 (the
// most phase 1 ever needs), and exact near the goal, where a plain breadth-first search over
// the raw coordinates finds every state within five turns.
TEST(FlipSliceSymmetry, PhaseOneBoundIsExactNearTheGoalAndTheSameUnderSymmetry) {
  const TwoPhaseTables& t = SharedTwoPhaseTables();
  const auto key = [](int flip, int slice, int twist) {
    return (static_cast<long>(twist) * kSlices + slice) * kFlips + flip;
  };
  std::unordered_map<long, int> depth{{key(0, SolvedSlice(), 0), 0}};
  std::vector<std::array<int, 3>> frontier{{0, SolvedSlice(), 0}};
  for (int d = 1; d <= 5; ++d) {
    std::vector<std::array<int, 3>> next;
    for (const auto& [flip, slice, twist] : frontier) {
      for (int turn = 0; turn < kTurnCount; ++turn) {
        const std::array<int, 3> c{t.FlipMove(flip, turn), t.SliceMove(slice, turn),
                                   t.TwistMove(twist, turn)};
        if (depth.emplace(key(c[0], c[1], c[2]), d).second) next.push_back(c);
      }
    }
    frontier = std::move(next);
  }
  for (const auto& [k, d] : depth) {
    const int flip = static_cast<int>(k % kFlips), slice = static_cast<int>(k / kFlips % kSlices);
    const int twist = static_cast<int>(k / kFlips / kSlices);
    ASSERT_EQ(t.FlipSliceTwistDistance(flip, slice, twist), d)
        << flip << " " << slice << " " << twist;
  }
  SeededRandom random(64);
  for (int n = 0; n < 40; ++n) {
    const CubeState state = RandomCubeState(random);
    const int d = t.FlipSliceTwistDistance(FlipOf(state), SliceOf(state), TwistOf(state));
    EXPECT_LE(d, 12);
    EXPECT_GE(d, t.TwistFlipDistance(TwistOf(state), FlipOf(state)));
    for (int s = 0; s < kUDSymmetries; ++s) {
      const CubeState seen = Conjugate(state, s);
      EXPECT_EQ(t.FlipSliceTwistDistance(FlipOf(seen), SliceOf(seen), TwistOf(seen)), d);
    }
  }
}

}  // namespace
