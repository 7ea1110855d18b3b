// Colours entered by hand: the painted puzzle solved off the window's thread, then set up at
// once from where the puzzle stands, checked against the painting before it counts.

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
  if (SheetOf(state_.ModelGrid, n) == *request.sheet) return EndSetUp(SetUpOutcome::Unchanged);
  // From where the puzzle stands: back along the turns since its build, then out to the
  // painted puzzle. Books trimmed at their bound, or a way too long for one step, start from
  // the puzzle built afresh instead.
  std::vector<Move> moves;
  bool from_built = state_.BooksTrimmed;
  if (!from_built) {
    moves = MovesBetween(state_.MoveLog, request.moves);
    from_built = moves.size() > kMaxSetUpTurns;
  }
  if (from_built && rebuild) {
    rebuild();
    moves = request.moves;
  }
  if (!Reaches(state_.ModelGrid, moves, n, *request.sheet)) return EndSetUp(SetUpOutcome::NoAnswer);
  if (!engine_.SetUpBy(*kind_, *screen_, moves)) return EndSetUp(SetUpOutcome::NoAnswer);
  EndSetUp(SetUpOutcome::Done);
}

void Dispatcher::EndSetUp(SetUpOutcome outcome, const SolveResult& result) {
  setting_up_ = false;
  if (set_up) set_up(outcome, result);
}
