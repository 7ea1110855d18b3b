// Colours entered by hand: the painted puzzle solved off the window's thread, then set up at
// once from where the puzzle stands, checked against the painting before it counts. However
// long the session, the set-up is one undo step that brings the puzzle back with its books.

#include <memory>

#include "play/dispatcher.h"
#include "play/set_up_moves.h"
#include "puzzle/apply_move.h"

namespace {

// Quarter turns in one set-up step: well within what the kept file takes for one undo step.
constexpr std::size_t kMaxSetUpTurns = 1000;

// Whether `moves`, played on `model`, make it show `sheet`.
bool Reaches(const CubieGrid& model, const std::vector<Move>& moves, int n,
             const FaceletSheet& sheet) {
  auto scratch = std::make_unique<PuzzleState>();
  scratch->ModelGrid = model;
  for (const Move& m : moves) ApplyMove(*scratch, m, n);
  return SheetOf(scratch->ModelGrid, n) == sheet;
}

}  // namespace

bool Dispatcher::EnterColours(const FaceletSheet& sheet, SolvePuzzle puzzle) {
  if (!search_ || setting_up_ || Searching() || state_.SolveRunning) return false;
  if (sheet.n != SheetOrder(puzzle)) return false;
  // The puzzle shows it already: nothing to search for or to do.
  if (kind_ && kind_->n == sheet.n && Idle() && SheetOf(state_.ModelGrid, sheet.n) == sheet) {
    if (set_up) set_up(SetUpOutcome::Unchanged, {});
    return true;
  }
  Request request{Kind::SheetSearch, {}};
  request.puzzle = puzzle;
  request.sheet = sheet;
  if (!Push(std::move(request))) return false;
  setting_up_ = true;
  if (search_changed) search_changed();
  return true;
}

void Dispatcher::SheetAnswered(const Request& request, const SolveResult& result) {
  if (search_changed) search_changed();
  if (result.status == SolveResult::Status::Unreachable)
    return EndSetUp(SetUpOutcome::Unreachable, result);
  std::optional<std::vector<Move>> moves = MovesToSheet(*request.sheet, request.puzzle, result);
  if (!moves) return EndSetUp(SetUpOutcome::NoAnswer, result);
  // Accepted already, so it goes in even past the queue's bound; it waits for the turns
  // before it.
  Request set_up_request{Kind::SetUp, std::move(*moves)};
  set_up_request.puzzle = request.puzzle;
  set_up_request.sheet = request.sheet;
  set_up_request.id = next_id_++;
  queue_.push_back(std::move(set_up_request));
  Drain();
}

void Dispatcher::PlaySetUp(const Request& request) {
  const int n = SheetOrder(request.puzzle);
  if (!kind_ || kind_->n != n) return EndSetUp(SetUpOutcome::NoAnswer);
  const std::optional<FaceletSheet> here = SheetOf(state_.ModelGrid, n);
  if (here == *request.sheet) return EndSetUp(SetUpOutcome::Unchanged);
  // From where the puzzle stands: back along the turns since its build, then out to the
  // painted puzzle.
  if (!state_.BooksTrimmed) {
    std::vector<Move> moves = MovesBetween(state_.MoveLog, request.moves);
    if (moves.size() <= kMaxSetUpTurns) return SetUpBy(request, moves);
  }
  // Books trimmed at their bound, or a way too long for one step: the way back to the built
  // puzzle is searched for instead, from the puzzle as it stands. Its books stay as they are.
  if (!here || !search_ || search_->Busy()) return EndSetUp(SetUpOutcome::NoAnswer);
  const std::uint64_t change_count = state_.ChangeCount;
  search_->Start(*here, request.puzzle,
                 [this, request, here = *here, change_count](const SolveResult& result) {
                   SetUpFromHere(request, here, change_count, result);
                 });
  if (search_changed) search_changed();
}

void Dispatcher::SetUpFromHere(const Request& request, const FaceletSheet& here,
                               std::uint64_t change_count, const SolveResult& result) {
  if (search_changed) search_changed();
  // Turned meanwhile, or turns wait: the set-up comes after them, from where they leave it.
  if (state_.ChangeCount != change_count || !Idle()) {
    queue_.push_back(request);
    return Drain();
  }
  // The turns from the built puzzle to here, undone, then out to the painted puzzle.
  const std::optional<std::vector<Move>> to_here = MovesToSheet(here, request.puzzle, result);
  if (!to_here) return EndSetUp(SetUpOutcome::NoAnswer);
  SetUpBy(request, MovesBetween(*to_here, request.moves));
}

void Dispatcher::SetUpBy(const Request& request, const std::vector<Move>& moves) {
  const int n = SheetOrder(request.puzzle);
  if (!Reaches(state_.ModelGrid, moves, n, *request.sheet)) return EndSetUp(SetUpOutcome::NoAnswer);
  if (!engine_.SetUpBy(*kind_, *screen_, moves)) return EndSetUp(SetUpOutcome::NoAnswer);
  EndSetUp(SetUpOutcome::Done);
}

void Dispatcher::EndSetUp(SetUpOutcome outcome, const SolveResult& result) {
  setting_up_ = false;
  if (set_up) set_up(outcome, result);
}
