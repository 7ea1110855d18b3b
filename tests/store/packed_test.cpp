// The packed turns that check kept files agree with the model's own turns.

#include "store/packed.h"

#include "puzzle/apply_move.h"
#include "store/session.h"

namespace {

// Reads the model's grid to within 1e-9 of the lattice, then packs it. ASSERT cannot be used in a
// function that returns a value, so a failed step is recorded by EXPECT and a default position
// returned, without reading an empty optional.
PackedPosition Packed(const PuzzleState& state, PuzzleChoice choice) {
  const auto lattice = ToLattice(state.ModelGrid, choice, 1e-9);
  EXPECT_TRUE(lattice);
  const auto packed = lattice ? Pack(*lattice, choice) : std::nullopt;
  EXPECT_TRUE(packed);
  return packed.value_or(PackedPosition{});
}

TEST(Packed, TurnsAgreeWithTheModelsTurnsOnEveryPuzzle) {
  for (const StorePuzzle& p : kStorePuzzles) {
    SCOPED_TRACE(p.puzzle->name);
    const int n = p.puzzle->kind->n;
    Rig rig(*p.puzzle);
    ASSERT_EQ(ToLattice(rig.state->ModelGrid, p.choice, 0.0), SolvedPosition(p.choice));
    PackedPosition packed = PackedSolved(p.choice);
    std::mt19937 rng(7);
    for (int t = 0; t < 400; ++t) {
      const auto axis = static_cast<Axis>(rng() % 3);
      const int first = static_cast<int>(rng() % n) + 1;
      // Keeps first <= last <= n: with n = 3 and first = 2 the remainder is 0 or 1, so last is 2
      // or 3.
      const int last = first + static_cast<int>(rng() % (n + 1 - first));
      const Move m{axis, first, last, rng() % 2 ? 1 : -1};
      ApplyMove(*rig.state, m, n);
      ApplyPackedMove(packed, m);
      ASSERT_EQ(Packed(*rig.state, p.choice), packed) << "after turn " << t;
    }
    // The history codes turn the same way as the engine's replay.
    Session session(*p.puzzle, p.choice, 9);
    session.Mix(40);
    PackedPosition replayed = Packed(*session.rig.state, p.choice);
    // The history holds undoing codes, newest first, so playing them from the mixed position has
    // to end at the solved one.
    ApplyCodes(replayed, *p.puzzle->kind, session.rig.state->MoveHistory);
    EXPECT_EQ(replayed, PackedSolved(p.choice));
  }
}

}  // namespace
