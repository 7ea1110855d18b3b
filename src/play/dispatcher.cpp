#include "play/dispatcher.h"

#include <algorithm>

Dispatcher::Dispatcher(PuzzleState& state, TurnEngine& engine) : state_(state), engine_(engine) {
  // The more turns wait, the fewer frames each takes; the frames keep their pace.
  engine_.speed_up = [this] {
    return static_cast<int>(std::min<std::size_t>(kMaxSpeedUp, 1 + 2 * Waiting()));
  };
}

void Dispatcher::Show(const PuzzleKind& kind, PuzzleScreen& screen) {
  kind_ = &kind;
  screen_ = &screen;
}

bool Dispatcher::Turn(const Move& move) {
  return Push({Kind::Turns, {move}});
}

bool Dispatcher::Turns(const std::vector<Move>& moves) {
  if (moves.empty()) return true;
  return Push({Kind::Turns, moves});
}

bool Dispatcher::Undo() {
  return Push({Kind::Undo, {}});
}

bool Dispatcher::Redo() {
  return Push({Kind::Redo, {}});
}

bool Dispatcher::Push(Request request) {
  if (queue_.size() >= kMaxWaiting) return false;
  queue_.push_back(std::move(request));
  Drain();
  return true;
}

void Dispatcher::Scramble() {
  Clear();
  if (kind_) engine_.ScrambleCube(*kind_, *screen_);
}

void Dispatcher::Solution() {
  if (!state_.SolveRunning) Clear();
  if (!kind_) return;
  // Turns asked for between two replayed turns are played there, in front of the rest.
  engine_.PlaySolution(*kind_, *screen_, [this] { Drain(); });
  Drain();
}

void Dispatcher::Clear() {
  queue_.clear();
}

std::size_t Dispatcher::Waiting() const {
  std::size_t turns = 0;
  for (const Request& r : queue_) turns += r.kind == Kind::Turns ? r.moves.size() - r.next : 1;
  return turns;
}

bool Dispatcher::Idle() const {
  return queue_.empty() && !state_.TurnBusy && !state_.SolveRunning;
}

void Dispatcher::Drain() {
  if (draining_ || state_.TurnBusy || !kind_) return;
  draining_ = true;
  while (!queue_.empty()) PlayOne();
  draining_ = false;
}

void Dispatcher::PlayOne() {
  Request& front = queue_.front();
  switch (front.kind) {
    case Kind::Turns: {
      const Move move = front.moves[front.next++];
      if (front.next == front.moves.size()) queue_.pop_front();
      engine_.Turn(*kind_, *screen_, move);
      break;
    }
    case Kind::Undo:
      queue_.pop_front();
      engine_.Undo(*kind_, *screen_);
      break;
    case Kind::Redo:
      queue_.pop_front();
      engine_.Redo(*kind_, *screen_);
      break;
  }
}
