// Short solutions asked of the dispatcher: searched on another thread, answered back here, and
// played only on the state they were found for.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "play/dispatcher.h"
#include "puzzle/apply_move.h"
#include "puzzle/notation.h"
#include "rig.h"
#include "support/prebuilt_tables.h"

namespace {

using namespace std::chrono_literals;
using Use = Dispatcher::SolveUse;

// One solver for the binary, so that each table is built once.
Solver& SharedSolver() {
  return SolverWithPrebuiltTables();
}

// Stands in for the window's event queue: answers wait here until the test runs them.
class PostBox {
 public:
  SearchRunner::Post Poster() {
    // The returned function holds a bare pointer to this box, so the box must outlive whatever may
    // still post to it. The lock is needed because the search thread adds to the list while the
    // test thread reads it.
    return [this](std::function<void()> f) {
      std::lock_guard lock(mutex_);
      posted_.push_back(std::move(f));
      arrived_.notify_all();
    };
  }
  // Waits for the search's answer to be posted, then runs what was posted.
  void RunWhenPosted() {
    std::vector<std::function<void()>> take;
    {
      std::unique_lock lock(mutex_);
      // The predicate also covers an answer that was posted before the wait began. A timeout fails
      // the test but returns only from this function, so the caller's next lines still run.
      ASSERT_TRUE(arrived_.wait_for(lock, 60s, [this] { return !posted_.empty(); }));
      // Taking the list under the lock and running it after the lock is released lets an answer
      // post again without blocking on the mutex its own caller holds.
      take.swap(posted_);
    }
    for (auto& f : take) f();
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<std::function<void()>> posted_;
};

// Members are destroyed in reverse order of declaration, so the runner goes before the dispatcher
// and the box that its answers lead to. Keep that order when adding members.
struct SolveRig : Rig {
  SolveRig(const PuzzleUnderTest& p, SolvePuzzle which)
      : Rig(p), puzzle_id(which), dispatcher(*state, engine), runner(SharedSolver(), box.Poster()) {
    dispatcher.Show(kind, screen);
    dispatcher.UseSearch(&runner);
    dispatcher.answered = [this](Use use, const SolveResult& r) { answers.push_back({use, r}); };
  }
  void Scramble(const char* text) {
    ASSERT_TRUE(dispatcher.TurnsAsOneStep(ParseMoves(text, kind.n).moves));
  }
  // Cubes are judged by their sides alone because a scramble may hold whole turns such as x, after
  // which a solved cube need not match the built one that IsSolved compares with.
  bool LooksSolved() const {
    if (!puzzle.cylinder) return EverySideOneColour(state->ModelGrid, kind.n);
    return LooksSolvedCylinder(state->ModelGrid, SolvedState(kind, true)->ModelGrid);
  }

  SolvePuzzle puzzle_id;
  PostBox box;
  Dispatcher dispatcher;
  SearchRunner runner;
  std::vector<std::pair<Use, SolveResult>> answers;
};

struct Case {
  const PuzzleUnderTest* p;
  SolvePuzzle which;
  const char* scramble;
};
const Case kCases[] = {{&kPocket, SolvePuzzle::Cube2, "R U F' R2 U' F"},
                       {&kZekor, SolvePuzzle::Cube3, "R U F' L2 D B' x U2 R"},
                       {&kWalze, SolvePuzzle::Cylinder, "R U F' L2 x D B' y"}};

TEST(SolveRequest, AnswerPlaysAsOneUndoStepAndSolves) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.p->name);
    SolveRig rig(*c.p, c.which);
    rig.Scramble(c.scramble);
    const CubieGrid scrambled = rig.state->ModelGrid;
    const std::size_t steps = rig.state->UndoList.size();
    ASSERT_TRUE(rig.dispatcher.FindSolution(Use::Play, c.which));
    EXPECT_TRUE(rig.dispatcher.Searching());
    // The first answer can't be delivered before RunWhenPosted, so this refusal doesn't depend on
    // how fast the search is.
    EXPECT_FALSE(rig.dispatcher.FindSolution(Use::Play, c.which)) << "one search at a time";
    rig.box.RunWhenPosted();
    EXPECT_FALSE(rig.dispatcher.Searching());
    ASSERT_EQ(rig.answers.size(), 1u);
    EXPECT_EQ(rig.answers[0].second.status, SolveResult::Status::Solved);
    EXPECT_TRUE(rig.LooksSolved());
    // However many turns the solution has, it adds one entry, and so the single Undo below must
    // bring back the whole scramble.
    ASSERT_EQ(rig.state->UndoList.size(), steps + 1);
    EXPECT_TRUE(rig.dispatcher.Undo());
    EXPECT_TRUE(SameModel(rig.state->ModelGrid, scrambled, rig.kind.n));
  }
}

TEST(SolveRequest, AnAnswerForAStateThatIsGoneIsDropped) {
  SolveRig rig(kZekor, SolvePuzzle::Cube3);
  rig.Scramble("R U F'");
  ASSERT_TRUE(rig.dispatcher.FindSolution(Use::Play, SolvePuzzle::Cube3));
  // Even if the search has already ended, its answer is still waiting in the box, so this turn
  // always comes before it.
  ASSERT_TRUE(rig.dispatcher.Turn(LayerMove(Axis::Y, 3, +1)));  // while the search runs
  const CubieGrid turned = rig.state->ModelGrid;
  rig.box.RunWhenPosted();
  EXPECT_TRUE(rig.answers.empty());
  EXPECT_TRUE(SameModel(rig.state->ModelGrid, turned, 3));
  EXPECT_FALSE(rig.dispatcher.Searching());
}

TEST(SolveRequest, StopCancelsTheSearchAndItsAnswerNeverPlays) {
  SolveRig rig(kZekor, SolvePuzzle::Cube3);
  rig.Scramble("R U F' D2 L");
  const CubieGrid scrambled = rig.state->ModelGrid;
  int changes = 0;
  // Counted from before the start, so that both the start and the stop are seen.
  rig.dispatcher.search_changed = [&] { ++changes; };
  ASSERT_TRUE(rig.dispatcher.FindSolution(Use::Play, SolvePuzzle::Cube3));
  rig.dispatcher.Stop();
  EXPECT_FALSE(rig.dispatcher.Searching());
  EXPECT_GE(changes, 2);
  // A new search may start at once; the cancelled one posts nothing, so the one answer that
  // comes is the new one's.
  ASSERT_TRUE(rig.dispatcher.FindSolution(Use::Copy, SolvePuzzle::Cube3));
  rig.box.RunWhenPosted();
  ASSERT_EQ(rig.answers.size(), 1u);
  EXPECT_EQ(rig.answers[0].first, Use::Copy);
  EXPECT_TRUE(SameModel(rig.state->ModelGrid, scrambled, 3)) << "a copy turns nothing";
}

TEST(SolveRequest, AHintOnThePocketCubeBringsItOneTurnNearer) {
  SolveRig rig(kPocket, SolvePuzzle::Cube2);
  rig.Scramble("R U2 F' R' U F2 R");
  // The distance is measured by the solver itself before and after the hint: if it was 7 face
  // turns, it must then be 6.
  const int before = SharedSolver().Solve(rig.state->ModelGrid, SolvePuzzle::Cube2).FaceTurns();
  ASSERT_GT(before, 0);
  ASSERT_TRUE(rig.dispatcher.FindSolution(Use::Hint, SolvePuzzle::Cube2));
  rig.box.RunWhenPosted();
  const int after = SharedSolver().Solve(rig.state->ModelGrid, SolvePuzzle::Cube2).FaceTurns();
  EXPECT_EQ(after, before - 1);
}

TEST(SolveRequest, AStateNoTurnsReachIsReportedAndNothingTurns) {
  SolveRig rig(kZekor, SolvePuzzle::Cube3);
  // Turns keep the sum of the corner twists a multiple of three, and twisting a single corner
  // breaks that. The grid is changed directly, so the move history knows nothing of it.
  TwistFrontTopRightCorner(rig.state->ModelGrid);
  const CubieGrid twisted = rig.state->ModelGrid;
  ASSERT_TRUE(rig.dispatcher.FindSolution(Use::Play, SolvePuzzle::Cube3));
  rig.box.RunWhenPosted();
  ASSERT_EQ(rig.answers.size(), 1u);
  EXPECT_EQ(rig.answers[0].second.status, SolveResult::Status::Unreachable);
  EXPECT_EQ(rig.answers[0].second.fault, SolveFault::CornerTwist);
  // Compares bytes, which is stricter than SameModel with its tolerance: not even a rounding
  // change may remain.
  EXPECT_EQ(std::memcmp(&rig.state->ModelGrid, &twisted, sizeof twisted), 0);
}

}  // namespace
