#include "play/turn_engine.h"

#include <algorithm>

#include "puzzle/apply_move.h"
#include "puzzle/books.h"
#include "puzzle/history.h"
#include "puzzle/turns.h"
#include "puzzle/view_grid.h"
#include "render/view.h"

namespace {

// Which way the painter groups the cubies while layers of this axis turn.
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

// Removes `codes` from the front of the history if they stand there; false if they do not.
bool TakeFront(std::string& history, const std::string& codes) {
  if (!history.starts_with(codes)) return false;
  history.erase(0, codes.size());
  return true;
}

// `step` with the turns of `next`, made after it, in it: one step, undone and redone at once.
UndoStep Joined(UndoStep step, const UndoStep& next) {
  step.moves.insert(step.moves.end(), next.moves.begin(), next.moves.end());
  step.codes.insert(0, next.codes);
  step.count_after = next.count_after;
  step.at_once = true;
  return step;
}

}  // namespace

void TurnEngine::JoinTurns(bool on) {
  joining_ = on;
  joined_any_ = false;
}

void TurnEngine::Moved(const Move& move, int n) {
  ++state_.ChangeCount;
  if (IsWhole(move, n)) rotation_.Then(move);
}

bool TurnEngine::Animate(const PuzzleKind& kind, PuzzleScreen& screen, const Move& move) {
  const auto epoch = state_.BuildEpoch;
  const int s = TurnSign(move);
  // Theta advances by repeated addition; every frame turns the unchanged ModelGrid by the
  // whole angle, so no error builds up. With turns waiting, each frame advances several steps.
  for (double theta = 0; s > 0 ? theta <= kQuarterTurn : theta >= -kQuarterTurn;) {
    state_.WorkGrid = state_.ModelGrid;
    for (int layer = move.first; layer <= move.last; ++layer)
      TurnLayerCorners(state_.WorkGrid, move.axis, layer, theta, kind.n);
    state_.ViewGrid = state_.WorkGrid;
    PrepareView(state_.ViewGrid, kind.n);
    screen.Paint();
    pump_.FrameShown();
    if (state_.BuildEpoch != epoch) return false;
    if (state_.Closing) break;
    const int steps = speed_up ? std::max(1, speed_up()) : 1;
    for (int m = 0; m < steps; ++m) theta += s * kFrameStep;
  }
  return true;
}

bool TurnEngine::AnimateMove(const PuzzleKind& kind, PuzzleScreen& screen, const Move& move) {
  if (state_.TurnBusy) return false;
  state_.TurnBusy = true;
  const bool single = move.first == move.last;
  state_.SortMode = IsWhole(move, kind.n) ? 1 : LayerSortMode(move.axis);
  const bool finished = Animate(kind, screen, move);
  if (finished) {
    const int s = TurnSign(move);
    if (single) {
      // The last picture shows the records in their old slots; they move after it.
      TurnLayerCorners(state_.ModelGrid, move.axis, move.first, s * kQuarterTurn, kind.n);
      ShowModel(state_, kind.n);
      screen.Paint();
      SettleLayer(state_, move.axis, move.first, kind.n, s);
    } else {
      ApplyMove(state_, move, kind.n);
      ShowModel(state_, kind.n);
      screen.Paint();
    }
    Moved(move, kind.n);
  }
  state_.TurnBusy = false;
  if (finished) {
    TrimBooks(state_);
    if (at_rest) at_rest();
  }
  return finished;
}

bool TurnEngine::LayerTurn(const PuzzleKind& kind, PuzzleScreen& screen, Axis axis,
                           int button_layer) {
  if (state_.TurnBusy) return false;
  ++state_.MoveCount;
  screen.ShowMoveCount(state_.MoveCount);
  const bool replayed = state_.ReplayLayer > 0;
  const Move move = LayerMove(axis, replayed ? state_.ReplayLayer : button_layer, +1);
  if (!replayed) state_.MoveHistory.insert(0, 3, MoveCodeChar(kind, axis, move.first));
  state_.MoveLog.push_back(move);
  return AnimateMove(kind, screen, move);
}

std::optional<UndoStep> TurnEngine::Turn(const PuzzleKind& kind, PuzzleScreen& screen,
                                         const Move& move) {
  if (state_.TurnBusy) return std::nullopt;
  UndoStep step{{move}, UndoCodes(kind, move), state_.MoveCount, state_.MoveCount, false};
  if (!IsWhole(move, kind.n)) {
    step.count_after = ++state_.MoveCount;
    screen.ShowMoveCount(state_.MoveCount);
  }
  state_.MoveHistory.insert(0, step.codes);
  state_.MoveLog.push_back(move);
  // During a playback the codes go in front of those still to play and are played back too,
  // so the turn is no undo step. Joined to the step of the turns before it, that step is
  // taken off and goes back with this turn in it.
  UndoStep made = step;
  if (!state_.SolveRunning && joined_any_ && join_epoch_ == state_.BuildEpoch &&
      !state_.UndoList.empty()) {
    made = Joined(std::move(state_.UndoList.back()), step);
    state_.UndoList.pop_back();
  }
  state_.RedoList.clear();
  NoteShrunk(state_);
  if (!state_.SolveRunning) {
    state_.UndoList.push_back(std::move(made));
    joined_any_ = joining_;
    join_epoch_ = state_.BuildEpoch;
  }
  if (!AnimateMove(kind, screen, move)) return std::nullopt;
  return step;
}

bool TurnEngine::Replay(const PuzzleKind& kind, PuzzleScreen& screen,
                        const std::vector<Move>& moves, bool at_once) {
  if (at_once) {
    for (const Move& m : moves) {
      ApplyMove(state_, m, kind.n);
      Moved(m, kind.n);
    }
    ShowModel(state_, kind.n);
    screen.Paint();
    TrimBooks(state_);
    if (at_rest) at_rest();
    return true;
  }
  for (const Move& m : moves) {
    if (!AnimateMove(kind, screen, m)) return false;
  }
  return true;
}

bool TurnEngine::Undo(const PuzzleKind& kind, PuzzleScreen& screen) {
  // The playback eats the history that undo steps point into: nothing to undo while it plays.
  if (state_.TurnBusy || state_.SolveRunning || state_.UndoList.empty()) return false;
  UndoStep step = std::move(state_.UndoList.back());
  state_.UndoList.pop_back();
  NoteShrunk(state_);
  // The books are in step with the list unless something else wrote the history in between;
  // then nothing older can be undone either.
  if (!TakeFront(state_.MoveHistory, step.codes)) {
    state_.UndoList.clear();
    state_.RedoList.clear();
    NoteShrunk(state_);
    return false;
  }
  state_.MoveCount = step.count_before;
  screen.ShowMoveCount(state_.MoveCount);
  const std::size_t keep =
      state_.MoveLog.size() - std::min(state_.MoveLog.size(), step.moves.size());
  state_.MoveLog.resize(keep);
  NoteShrunk(state_);
  std::vector<Move> back;
  for (auto m = step.moves.rbegin(); m != step.moves.rend(); ++m) back.push_back(Inverse(*m));
  const bool at_once = step.at_once;
  state_.RedoList.push_back(std::move(step));
  return Replay(kind, screen, back, at_once);
}

bool TurnEngine::Redo(const PuzzleKind& kind, PuzzleScreen& screen) {
  if (state_.TurnBusy || state_.SolveRunning || state_.RedoList.empty()) return false;
  UndoStep step = std::move(state_.RedoList.back());
  state_.RedoList.pop_back();
  NoteShrunk(state_);
  state_.MoveHistory.insert(0, step.codes);
  state_.MoveCount = step.count_after;
  screen.ShowMoveCount(state_.MoveCount);
  state_.MoveLog.insert(state_.MoveLog.end(), step.moves.begin(), step.moves.end());
  const std::vector<Move> moves = step.moves;
  const bool at_once = step.at_once;
  state_.UndoList.push_back(std::move(step));
  return Replay(kind, screen, moves, at_once);
}

void TurnEngine::PlaySolution(const PuzzleKind& kind, PuzzleScreen& screen,
                              const std::function<void()>& between) {
  // Started only when idle: while it plays this click is "Stopp", and while a turn animates
  // a playback could not turn anything.
  if (!state_.SolveRunning && !state_.TurnBusy && !state_.MoveHistory.empty()) {
    const auto epoch = state_.BuildEpoch;
    state_.MoveCount = 0;
    screen.ShowPlaying(true);
    state_.SolveRunning = true;
    // The playback eats the history from the front, which the undo steps point into.
    state_.UndoList.clear();
    state_.RedoList.clear();
    RemoveFullTurns(state_.MoveHistory);
    NoteShrunk(state_);
    NoteHistoryRewritten(state_);
    while (!state_.MoveHistory.empty() && state_.SolveRunning) {
      // The code is taken off before it is played. A turn made between two replayed turns
      // then goes in front of the rest and is undone as well.
      const DecodedMove move = DecodeMove(kind, state_.MoveHistory.front());
      state_.MoveHistory.erase(0, 1);
      NoteShrunk(state_);
      state_.ReplayLayer = move.layer;
      LayerTurn(kind, screen, move.axis, 1);
      state_.ReplayLayer = 0;
      if (state_.BuildEpoch != epoch) break;
      pump_.ProcessPending();
      if (state_.BuildEpoch != epoch) break;
      if (between) between();
      if (state_.BuildEpoch != epoch) break;
    }
  }
  screen.ShowPlaying(false);
  state_.SolveRunning = false;
  state_.ReplayLayer = 0;
}

std::optional<UndoStep> TurnEngine::ScrambleCube(const PuzzleKind& kind, PuzzleScreen& screen) {
  if (state_.TurnBusy) return std::nullopt;
  UndoStep step;
  step.count_before = state_.MoveCount;
  step.at_once = true;
  const std::size_t history_before = state_.MoveHistory.size();
  const std::size_t log_before = state_.MoveLog.size();
  state_.MoveCount = 0;
  screen.ShowMoveCount(0);
  state_.ReplayLayer = 0;
  for (const ScrambleRule& phase : kind.scramble) ScramblePhase(kind, screen, phase);
  step.codes = state_.MoveHistory.substr(0, state_.MoveHistory.size() - history_before);
  step.moves.assign(state_.MoveLog.begin() + static_cast<std::ptrdiff_t>(log_before),
                    state_.MoveLog.end());
  state_.UndoList.push_back(step);
  state_.RedoList.clear();
  NoteShrunk(state_);
  TrimBooks(state_);
  if (at_rest) at_rest();
  return step;
}

std::optional<UndoStep> TurnEngine::SetUpBy(const PuzzleKind& kind, PuzzleScreen& screen,
                                            const std::vector<Move>& moves) {
  if (state_.TurnBusy || state_.SolveRunning) return std::nullopt;
  return ApplyAtOnce(kind, screen, moves, /*counted=*/false);
}

void TurnEngine::ScramblePhase(const PuzzleKind& kind, PuzzleScreen& screen,
                               const ScrambleRule& phase) {
  state_.ScrambleLog.clear();
  const int turns = random_.Next(phase.count_choices) + phase.count_min;
  for (int t = 0; t < turns; ++t) {
    const int layer = random_.Next(kind.n) + 1;
    state_.ScrambleLog.insert(0, phase.copies, MoveCodeChar(kind, phase.axis, layer));
    TurnLayerCorners(state_.ModelGrid, phase.axis, layer, phase.direction * kQuarterTurn, kind.n);
    SettleLayer(state_, phase.axis, layer, kind.n, phase.direction);
    // The direction relative to the axis' buttons: the sign of the turn over theirs.
    state_.MoveLog.push_back(
        LayerMove(phase.axis, layer, phase.direction * ButtonDirection(phase.axis)));
  }
  ++state_.ChangeCount;
  CondenseLog(state_.ScrambleLog, 3 * kind.codes_per_row);
  state_.MoveHistory.insert(0, state_.ScrambleLog);
  ShowModel(state_, kind.n);
  screen.Paint();
}

std::optional<UndoStep> TurnEngine::TurnsAtOnce(const PuzzleKind& kind, PuzzleScreen& screen,
                                                const std::vector<Move>& moves) {
  if (state_.TurnBusy || state_.SolveRunning || moves.empty()) return std::nullopt;
  return ApplyAtOnce(kind, screen, moves, /*counted=*/true);
}

UndoStep TurnEngine::ApplyAtOnce(const PuzzleKind& kind, PuzzleScreen& screen,
                                 const std::vector<Move>& moves, bool counted) {
  UndoStep step{moves, {}, state_.MoveCount, counted ? state_.MoveCount : 0, true};
  for (const Move& m : moves) {
    step.codes.insert(0, UndoCodes(kind, m));
    ApplyMove(state_, m, kind.n);
    Moved(m, kind.n);
    if (counted && !IsWhole(m, kind.n)) ++step.count_after;
  }
  state_.MoveCount = step.count_after;
  screen.ShowMoveCount(state_.MoveCount);
  state_.MoveHistory.insert(0, step.codes);
  state_.MoveLog.insert(state_.MoveLog.end(), moves.begin(), moves.end());
  state_.UndoList.push_back(step);
  joined_any_ = false;  // a step of its own: a joined turn after it starts a new one
  state_.RedoList.clear();
  NoteShrunk(state_);
  ShowModel(state_, kind.n);
  screen.Paint();
  TrimBooks(state_);
  if (at_rest) at_rest();
  return step;
}
