/*
 * Queues requests for turns, undo, redo, searches and set-ups and plays them in order through the
 * turn engine. The public calls for turns, undo and redo build a Request for Push, which starts
 * Drain; Drain has PlayOne take from the front until the queue is empty. Show must come first, as
 * nothing is played without a puzzle. Clear empties the queue and ends a search or set-up;
 * Scramble and Stop begin with it.
 */
#include "play/dispatcher.h"

#include <algorithm>

Dispatcher::Dispatcher(PuzzleState& state, TurnEngine& engine) : state_(state), engine_(engine) {
  // The more turns wait, the fewer frames each takes; the frames keep their pace.
  engine_.speed_up = [this] {
    // No turn waiting gives 1, three give 7, and four would give 9 but are held at 8.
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
  // Nothing to play counts as done. An empty request must not be queued, because PlayTurn reads a
  // move before it checks for the end.
  if (moves.empty()) return true;
  return Push({Kind::Turns, moves});
}

bool Dispatcher::TurnsAsOneStep(const std::vector<Move>& moves) {
  if (moves.empty()) return true;
  Request request{Kind::Turns, moves};
  request.one_step = true;
  return Push(std::move(request));
}

bool Dispatcher::TurnsAtOnce(const std::vector<Move>& moves) {
  if (moves.empty()) return true;
  return Push({Kind::AtOnce, moves});
}

bool Dispatcher::TurnGrabbed(const Move& move) {
  Request request{Kind::Turns, {move}};
  request.read_at = engine_.Rotation();
  return Push(std::move(request));
}

bool Dispatcher::Undo() {
  return Push({Kind::Undo, {}});
}

bool Dispatcher::Redo() {
  return Push({Kind::Redo, {}});
}

bool Dispatcher::Push(Request request) {
  if (queue_.size() >= kMaxWaiting) return false;
  request.id = next_id_++;
  queue_.push_back(std::move(request));
  Drain();
  return true;
}

void Dispatcher::Scramble() {
  Clear();
  if (kind_) engine_.ScrambleCube(*kind_, *screen_);
}

void Dispatcher::Solution() {
  // While a playback runs, this call is what stops it, so the waiting requests are kept for the
  // Drain below.
  if (!state_.SolveRunning) Clear();
  if (!kind_) return;
  // Turns asked for between two replayed turns are played there, in front of the rest.
  engine_.PlaySolution(*kind_, *screen_, [this] { Drain(); });
  Drain();
}

void Dispatcher::Stop() {
  Clear();                                                                   // the search too
  if (state_.SolveRunning && kind_) engine_.PlaySolution(*kind_, *screen_);  // "Stopp"
}

void Dispatcher::Clear() {
  const bool search_waited = std::any_of(queue_.begin(), queue_.end(), [](const Request& r) {
    return r.kind == Kind::Search || r.kind == Kind::SheetSearch;
  });
  queue_.clear();
  if (search_waited && search_changed) search_changed();
  CancelSearch();
  // The turn animating is in its step already; what comes next is a step of its own.
  JoinTurnsOf(0);
  if (setting_up_) EndSetUp(SetUpOutcome::Cancelled);
}

std::size_t Dispatcher::Waiting() const {
  std::size_t turns = 0;
  // A request of five turns with two played counts 3; an undo or a search counts 1.
  for (const Request& r : queue_) turns += r.kind == Kind::Turns ? r.moves.size() - r.next : 1;
  return turns;
}

bool Dispatcher::Idle() const {
  return queue_.empty() && !state_.TurnBusy && !state_.SolveRunning;
}

void Dispatcher::Drain() {
  // A request pushed while PlayOne runs finds draining_ set and only joins the queue; the loop
  // already running picks it up.
  if (draining_ || state_.TurnBusy || !kind_) return;
  draining_ = true;
  while (!queue_.empty()) {
    PlayOne();
    DropStaleOptimal();
  }
  JoinTurnsOf(0);
  draining_ = false;
}

void Dispatcher::PlayOne() {
  Request& front = queue_.front();
  JoinTurnsOf(front.one_step ? front.id : 0);
  switch (front.kind) {
    case Kind::Turns:
      PlayTurn(front);
      break;
    case Kind::AtOnce: {
      const std::vector<Move> moves = std::move(front.moves);
      queue_.pop_front();
      engine_.TurnsAtOnce(*kind_, *screen_, moves);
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
    case Kind::Search:
    case Kind::SheetSearch: {
      const Request request = std::move(front);
      queue_.pop_front();
      StartSearch(request);
      break;
    }
    case Kind::SetUp: {
      const Request request = std::move(front);
      queue_.pop_front();
      PlaySetUp(request);
      break;
    }
  }
}

void Dispatcher::PlayTurn(Request& front) {
  Move move = front.moves[front.next++];
  if (front.read_at) move = engine_.Rotation().Since(*front.read_at).Carry(move, kind_->n);
  // Popping destroys `front`, so the move was copied out before, and nothing may read `front` from
  // here on.
  if (front.next == front.moves.size()) queue_.pop_front();
  engine_.Turn(*kind_, *screen_, move);
}

void Dispatcher::JoinTurnsOf(std::uint64_t request) {
  // Ids start at 1, which leaves 0 for no request. Two one-step requests in a row differ in id, so
  // the engine is told afresh for the second.
  if (request == joined_request_) return;
  joined_request_ = request;
  engine_.JoinTurns(request != 0);
}
