// The dispatcher's requests for short solutions: searched off the window's thread, answered
// back on it, and played only on the state they were found for.

#include <algorithm>

#include "play/dispatcher.h"

bool Dispatcher::FindSolution(SolveUse use, SolvePuzzle puzzle) {
  // A set-up may yet search (PlaySetUp): the runner runs one search at a time.
  if (!search_ || Searching() || setting_up_ || state_.SolveRunning) return false;
  Request request{Kind::Search, {}};
  request.use = use;
  if (use == SolveUse::Optimal) optimal_watch_ = std::make_shared<OptimalWatch>();
  request.puzzle = puzzle;
  if (!Push(std::move(request))) return false;
  if (search_changed) search_changed();
  return true;
}

bool Dispatcher::Searching() const {
  return (search_ && search_->Busy()) ||
         std::any_of(queue_.begin(), queue_.end(), [](const Request& r) {
           return r.kind == Kind::Search || r.kind == Kind::SheetSearch;
         });
}

void Dispatcher::StartSearch(const Request& request) {
  if (request.kind == Kind::SheetSearch) {
    search_->Start(*request.sheet, request.puzzle,
                   [this, request](const SolveResult& r) { SheetAnswered(request, r); });
    return;
  }
  const SolveUse use = request.use;
  const std::uint64_t change_count = state_.ChangeCount;
  const auto done = [this, use, change_count](const SolveResult& r) {
    Answered(use, change_count, r);
  };
  if (use == SolveUse::Learn) {
    search_->StartLayers(state_.ModelGrid, request.puzzle, done);
  } else if (use == SolveUse::Optimal) {
    optimal_since_ = change_count;
    optimal_watch_->Begin(change_count);
    search_->StartOptimal(state_.ModelGrid, request.puzzle, optimal_watch_, done);
  } else {
    search_->Start(state_.ModelGrid, request.puzzle, done);
  }
}

void Dispatcher::Answered(SolveUse use, std::uint64_t change_count, const SolveResult& result) {
  if (use == SolveUse::Optimal) optimal_since_.reset();
  if (search_changed) search_changed();
  // A turn, undo, scramble, reset or choice of puzzle since the search began, or one on its
  // way: the answer is for a state that is gone.
  if (state_.ChangeCount != change_count || !Idle()) return;
  if (answered) answered(use, result);
  if (result.status != SolveResult::Status::Solved || result.turns.empty()) return;
  if (use == SolveUse::Play) TurnsAsOneStep(result.Moves());
  if (use == SolveUse::Hint) TurnsAsOneStep(result.turns.front());
}

void Dispatcher::CancelSearch() {
  optimal_since_.reset();
  if (!search_ || !search_->Busy()) return;
  search_->Cancel();
  if (search_changed) search_changed();
}

void Dispatcher::DropStaleOptimal() {
  if (optimal_since_ && *optimal_since_ != state_.ChangeCount) CancelSearch();
}
