// The exact lattice turns used to check kept files agree with the model's own turns.

#include "store/lattice.h"

#include "puzzle/apply_move.h"
#include "store/session.h"

namespace {

TEST(Lattice, ExactTurnsAgreeWithTheModelsTurnsOnEveryPuzzle) {
  for (const StorePuzzle& p : kStorePuzzles) {
    SCOPED_TRACE(p.puzzle->name);
    const int n = p.puzzle->kind->n;
    Rig rig(*p.puzzle);
    LatticePosition lattice = SolvedPosition(p.choice);
    ASSERT_EQ(ToLattice(rig.state->ModelGrid, p.choice, 0.0), lattice);
    std::mt19937 rng(7);
    for (int t = 0; t < 400; ++t) {
      const auto axis = static_cast<Axis>(rng() % 3);
      const int first = static_cast<int>(rng() % n) + 1;
      const int last = first + static_cast<int>(rng() % (n + 1 - first));
      const Move m{axis, first, last, rng() % 2 ? 1 : -1};
      ApplyMove(*rig.state, m, n);
      ApplyLatticeMove(lattice, m);
      ASSERT_EQ(ToLattice(rig.state->ModelGrid, p.choice, 1e-9), lattice) << "after turn " << t;
    }
    // The history codes turn the same way as the engine's replay.
    Session session(*p.puzzle, p.choice, 9);
    session.Mix(40);
    LatticePosition replayed = *ToLattice(session.rig.state->ModelGrid, p.choice, 1e-9);
    ApplyCodes(replayed, *p.puzzle->kind, session.rig.state->MoveHistory);
    EXPECT_EQ(replayed, SolvedPosition(p.choice));
  }
}

}  // namespace
