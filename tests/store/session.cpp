/*
 * Drives one puzzle through the turn engine and checks the undo step the engine stores for each
 * recorded action. Turn, WholeTurn and Scramble note the log first, run the engine, then pass the
 * step they predict to Expect. Mix chooses among the actions with the session's own generator, so
 * the seed fixes the sequence of draws. Kept and File turn the state reached into a captured state
 * and its encoded bytes.
 */
#include "store/session.h"

#include "puzzle/apply_move.h"
#include "puzzle/build.h"
#include "store/state_format.h"

Session::Session(const PuzzleUnderTest& puzzle, PuzzleChoice c, std::uint32_t seed)
    : rig(puzzle), choice(c), rng_(seed) {}

// The engine keeps the move log and the undo and redo lists itself; the session checks that
// the steps it records are the ones it expects.
void Session::Expect(const UndoStep& step) {
  const PuzzleState& s = *rig.state;
  // back() on an empty list is undefined, so the check stops here.
  ASSERT_FALSE(s.UndoList.empty());
  EXPECT_EQ(s.UndoList.back(), step);
  EXPECT_TRUE(s.RedoList.empty());
}

void Session::Turn(Axis axis, int layer) {
  PuzzleState& s = *rig.state;
  const auto before = s.MoveHistory.size();
  const auto count = s.MoveCount;
  const Move move = LayerMove(axis, layer, +1);
  ASSERT_TRUE(rig.engine.Turn(rig.kind, rig.screen, move));
  // New codes go in front of the log: if it grows from 6 to 9 characters, the step's codes are the
  // first 3.
  Expect(
      {{move}, s.MoveHistory.substr(0, s.MoveHistory.size() - before), count, s.MoveCount, false});
}

void Session::WholeTurn(Axis axis) {
  PuzzleState& s = *rig.state;
  const auto before = s.MoveHistory.size();
  ASSERT_TRUE(rig.engine.WholeTurn(rig.kind, rig.screen, axis));
  // Equal counts before and after: a whole turn must not count as a move.
  Expect({{WholeMove(axis, rig.kind.n, +1)},
          s.MoveHistory.substr(0, s.MoveHistory.size() - before),
          s.MoveCount,
          s.MoveCount,
          false});
}

void Session::Scramble() {
  // The engine draws the number of turns of each phase, then each turn's layer; scripting
  // the draws tells which quarter turns it makes.
  PuzzleState& s = *rig.state;
  std::vector<Move> moves;
  for (const ScrambleRule& phase : rig.kind.scramble) {
    const int choice_of_count = static_cast<int>(rng_() % phase.count_choices);
    rig.random.script.push_back(choice_of_count);
    for (int t = 0; t < choice_of_count + phase.count_min; ++t) {
      const int layer = static_cast<int>(rng_() % rig.kind.n) + 1;
      // The script takes the zero-based draw, while LayerMove counts layers from 1.
      rig.random.script.push_back(layer - 1);
      moves.push_back(LayerMove(phase.axis, layer, phase.direction * ButtonDirection(phase.axis)));
    }
  }
  const auto before = s.MoveHistory.size();
  const auto count = s.MoveCount;
  rig.engine.ScrambleCube(rig.kind, rig.screen);
  // Anything left over means the engine drew fewer numbers than predicted.
  ASSERT_TRUE(rig.random.script.empty());
  Expect({moves, s.MoveHistory.substr(0, s.MoveHistory.size() - before), count, s.MoveCount, true});
}

void Session::Undo() {
  rig.engine.Undo(rig.kind, rig.screen);
}

void Session::Redo() {
  rig.engine.Redo(rig.kind, rig.screen);
}

void Session::Mix(int actions) {
  for (int a = 0; a < actions; ++a) {
    const auto axis = static_cast<Axis>(rng_() % 3);
    // Of ten values, five fall to the default and turn a layer, and two undo.
    switch (rng_() % 10) {
      case 0:
        Scramble();
        break;
      case 1:
        WholeTurn(axis == Axis::Z ? Axis::Y : axis);  // whole turns exist about y and x
        break;
      case 2:
      case 3:
        Undo();
        break;
      case 4:
        Redo();
        break;
      default:
        Turn(axis, static_cast<int>(rng_() % rig.kind.n) + 1);
    }
  }
}

KeptState Session::Kept() const {
  CaptureResult captured = Capture(*rig.state, choice);
  // An ASSERT cannot be used in a function that returns a value, so a refused capture is recorded
  // as a failure and an empty state returned.
  EXPECT_TRUE(captured.state) << captured.error;
  return captured.state ? *captured.state : KeptState{};
}

QByteArray Session::File() const {
  return Encode(Kept());
}

QByteArray SessionFile(const StorePuzzle& p, std::uint32_t seed, int actions) {
  Session session(*p.puzzle, p.choice, seed);
  session.Mix(actions);
  return session.File();
}
