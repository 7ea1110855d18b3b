#include "store/session.h"

#include "puzzle/apply_move.h"
#include "puzzle/build.h"
#include "render/show.h"
#include "store/state_format.h"

Session::Session(const PuzzleUnderTest& puzzle, PuzzleChoice c, std::uint32_t seed)
    : rig(puzzle), choice(c), rng_(seed) {}

void Session::Record(UndoStep step) {
  PuzzleState& s = *rig.state;
  s.MoveLog.insert(s.MoveLog.end(), step.moves.begin(), step.moves.end());
  s.UndoList.push_back(std::move(step));
  s.RedoList.clear();
}

void Session::Turn(Axis axis, int layer) {
  PuzzleState& s = *rig.state;
  const auto before = s.MoveHistory.size();
  const auto count = s.MoveCount;
  ASSERT_TRUE(rig.engine.LayerTurn(rig.kind, rig.screen, axis, layer));
  Record({{LayerMove(axis, layer, +1)},
          s.MoveHistory.substr(0, s.MoveHistory.size() - before),
          count,
          s.MoveCount,
          false});
}

void Session::WholeTurn(Axis axis) {
  PuzzleState& s = *rig.state;
  const auto before = s.MoveHistory.size();
  ASSERT_TRUE(rig.engine.WholeTurn(rig.kind, rig.screen, axis));
  Record({{WholeMove(axis, rig.kind.n, +1)},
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
      rig.random.script.push_back(layer - 1);
      moves.push_back(LayerMove(phase.axis, layer, phase.direction * ButtonDirection(phase.axis)));
    }
  }
  const auto before = s.MoveHistory.size();
  const auto count = s.MoveCount;
  rig.engine.ScrambleCube(rig.kind, rig.screen);
  ASSERT_TRUE(rig.random.script.empty());
  Record({moves, s.MoveHistory.substr(0, s.MoveHistory.size() - before), count, s.MoveCount, true});
}

void Session::Play(const std::vector<Move>& moves) {
  PuzzleState& s = *rig.state;
  for (const Move& m : moves) ApplyMove(s, m, rig.kind.n);
  s.MoveLog.insert(s.MoveLog.end(), moves.begin(), moves.end());
  ShowModel(s, rig.kind.n);
}

void Session::Undo() {
  PuzzleState& s = *rig.state;
  if (s.UndoList.empty()) return;
  UndoStep step = s.UndoList.back();
  s.UndoList.pop_back();
  std::vector<Move> inverse;
  for (auto m = step.moves.rbegin(); m != step.moves.rend(); ++m) inverse.push_back(Inverse(*m));
  Play(inverse);
  ASSERT_EQ(s.MoveHistory.compare(0, step.codes.size(), step.codes), 0);
  s.MoveHistory.erase(0, step.codes.size());
  s.MoveCount = step.count_before;
  s.RedoList.push_back(std::move(step));
}

void Session::Redo() {
  PuzzleState& s = *rig.state;
  if (s.RedoList.empty()) return;
  UndoStep step = s.RedoList.back();
  s.RedoList.pop_back();
  Play(step.moves);
  s.MoveHistory.insert(0, step.codes);
  s.MoveCount = step.count_after;
  s.UndoList.push_back(std::move(step));
}

void Session::Mix(int actions) {
  for (int a = 0; a < actions; ++a) {
    const auto axis = static_cast<Axis>(rng_() % 3);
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
