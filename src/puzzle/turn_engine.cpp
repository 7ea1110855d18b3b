/*
 * Applies quarter turns to the shared puzzle state, animated for clicks and playback, at once for
 * a scramble. An animation draws rotated copies only; after its last frame ModelGrid gets one
 * exact quarter turn of the corners, and the records move to their new slots. MoveHistory collects
 * at its front the codes that undo each new turn, and the playback feeds them back through
 * LayerTurn. Events run between frames, so TurnBusy keeps a second turn out and a changed
 * BuildEpoch makes a running one give up.
 */
#include "puzzle/turn_engine.h"

#include "puzzle/build.h"
#include "puzzle/history.h"
#include "puzzle/turns.h"
#include "render/view.h"

namespace {

// Which way the painter groups the cubies while a layer of this axis turns.
int LayerSortMode(Axis axis) {
  switch (axis) {
    case Axis::Z:
      return 1;
    case Axis::X:
      return 2;
    case Axis::Y:
    default:
      return 3;
  }
}

}  // namespace

template <typename TurnWork>
bool TurnEngine::Animate(const PuzzleKind& kind, PuzzleScreen& screen, Axis axis, TurnWork turn) {
  const auto epoch = state_.BuildEpoch;
  // The last angle drawn is about 1.56, just short of the quarter turn at about 1.5708, which the
  // callers then apply exactly.
  const double step = ButtonDirection(axis) * kFrameStep;
  // Theta advances by repeated addition; every frame turns the unchanged ModelGrid by the
  // whole angle, so no error builds up.
  for (double theta = 0; step > 0 ? theta <= kQuarterTurn : theta >= -kQuarterTurn; theta += step) {
    state_.WorkGrid = state_.ModelGrid;
    turn(theta);
    state_.ViewGrid = state_.WorkGrid;
    PrepareView(state_.ViewGrid, kind.n);
    screen.Paint();
    pump_.FrameShown();
    if (state_.BuildEpoch != epoch) return false;
    // Leaving by break still returns true, so a closing window gets its turn completed on
    // ModelGrid. The epoch test comes first because a rebuilt model must not receive the old turn.
    if (state_.Closing) break;
  }
  return true;
}

bool TurnEngine::LayerTurn(const PuzzleKind& kind, PuzzleScreen& screen, Axis axis,
                           int button_layer) {
  if (state_.TurnBusy) return false;
  state_.TurnBusy = true;
  ++state_.MoveCount;
  screen.ShowMoveCount(state_.MoveCount);
  const bool replayed = state_.ReplayLayer > 0;
  const int layer = replayed ? state_.ReplayLayer : button_layer;
  // A code replays as one quarter turn in the button's direction, so three after this one complete
  // the circle. Were replayed turns recorded too, the history would grow during playback instead
  // of emptying.
  if (!replayed) state_.MoveHistory.insert(0, 3, MoveCodeChar(kind, axis, layer));
  state_.SortMode = LayerSortMode(axis);

  const bool finished = Animate(kind, screen, axis, [&](double theta) {
    TurnLayerCorners(state_.WorkGrid, axis, layer, theta, kind.n);
  });
  if (finished) {
    const int s = ButtonDirection(axis);
    TurnLayerCorners(state_.ModelGrid, axis, layer, s * kQuarterTurn, kind.n);
    ShowModel(state_, kind.n);
    screen.Paint();
    SettleLayer(state_, axis, layer, kind.n, s);
  }
  state_.TurnBusy = false;
  return finished;
}

bool TurnEngine::WholeTurn(const PuzzleKind& kind, PuzzleScreen& screen, Axis axis) {
  if (state_.TurnBusy) return false;
  state_.TurnBusy = true;
  std::string undo;
  // Turns about one axis commute, so the order of the layers is free; order 3 gives nine codes.
  for (int layer = 1; layer <= kind.n; ++layer) undo.append(3, MoveCodeChar(kind, axis, layer));
  state_.MoveHistory.insert(0, undo);
  state_.SortMode = 1;

  const bool finished = Animate(kind, screen, axis, [&](double theta) {
    for (int layer = 1; layer <= kind.n; ++layer)
      TurnLayerCorners(state_.WorkGrid, axis, layer, theta, kind.n);
  });
  if (finished) {
    const int s = ButtonDirection(axis);
    for (int layer = 1; layer <= kind.n; ++layer) {
      TurnLayerCorners(state_.ModelGrid, axis, layer, s * kQuarterTurn, kind.n);
      SettleLayer(state_, axis, layer, kind.n, s);
    }
    ShowModel(state_, kind.n);
    screen.Paint();
  }
  state_.TurnBusy = false;
  return finished;
}

void TurnEngine::PlaySolution(const PuzzleKind& kind, PuzzleScreen& screen) {
  // Started only when idle: while it plays this click is "Stopp", and while a turn animates
  // a playback could not turn anything.
  if (!state_.SolveRunning && !state_.TurnBusy && !state_.MoveHistory.empty()) {
    const auto epoch = state_.BuildEpoch;
    state_.MoveCount = 0;
    screen.ShowPlaying(true);
    state_.SolveRunning = true;
    RemoveFullTurns(state_.MoveHistory);
    while (!state_.MoveHistory.empty() && state_.SolveRunning) {
      // The code is taken off before it is played. A turn clicked between two replayed
      // turns then goes in front of the rest and is undone as well.
      const DecodedMove move = DecodeMove(kind, state_.MoveHistory.front());
      state_.MoveHistory.erase(0, 1);
      state_.ReplayLayer = move.layer;
      LayerTurn(kind, screen, move.axis, 1);
      // Cleared before pending events run, so that a turn clicked there takes its own layer and is
      // recorded.
      state_.ReplayLayer = 0;
      if (state_.BuildEpoch != epoch) break;
      pump_.ProcessPending();
      if (state_.BuildEpoch != epoch) break;
    }
  }
  screen.ShowPlaying(false);
  // A click during playback comes straight here: the outer call's loop then ends at its next test,
  // and the codes not yet played stay in MoveHistory.
  state_.SolveRunning = false;
  state_.ReplayLayer = 0;
}

void TurnEngine::ScrambleCube(const PuzzleKind& kind, PuzzleScreen& screen) {
  if (state_.TurnBusy) return;
  state_.MoveCount = 0;
  screen.ShowMoveCount(0);
  state_.ReplayLayer = 0;
  for (const ScrambleRule& phase : kind.scramble) ScramblePhase(kind, screen, phase);
}

void TurnEngine::ScramblePhase(const PuzzleKind& kind, PuzzleScreen& screen,
                               const ScrambleRule& phase) {
  // Emptied for each phase, or the insertion below would put the codes of earlier phases into the
  // history twice.
  state_.ScrambleLog.clear();
  // With 20 choices and a minimum of 5 this gives 5 to 24 turns.
  const int turns = random_.Next(phase.count_choices) + phase.count_min;
  for (int t = 0; t < turns; ++t) {
    const int layer = random_.Next(kind.n) + 1;
    state_.ScrambleLog.insert(0, phase.copies, MoveCodeChar(kind, phase.axis, layer));
    TurnLayerCorners(state_.ModelGrid, phase.axis, layer, phase.direction * kQuarterTurn, kind.n);
    SettleLayer(state_, phase.axis, layer, kind.n, phase.direction);
  }
  CondenseLog(state_.ScrambleLog, 3 * kind.codes_per_row);
  state_.MoveHistory.insert(0, state_.ScrambleLog);
  ShowModel(state_, kind.n);
  screen.Paint();
}
