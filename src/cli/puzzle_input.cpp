/*
 * Reads one text into a form the solver takes, then hands it to the matching solver call. A
 * PuzzleInput ends up with a refusal, a model (from turns) or a sheet (from facelets). The two
 * solve functions choose by whether the sheet is set and otherwise dereference the model, so
 * callers must rule out a refusal first.
 */
#include "cli/puzzle_input.h"

#include "cli/fault_texts.h"
#include "cli/puzzle_names.h"
#include "cylinder/cylinder.h"
#include "puzzle/apply_move.h"
#include "puzzle/build.h"
#include "puzzle/notation.h"

namespace {

PuzzleInput ReadTurns(const std::string& text, SolvePuzzle puzzle) {
  PuzzleInput read;
  const ParsedMoves parsed = ParseMoves(text, SheetOrder(puzzle));
  if (parsed.error) {
    read.refusal = CannotReadText(*parsed.error);
  } else {
    read.model = ModelAfter(puzzle, parsed.moves);
  }
  return read;
}

PuzzleInput ReadFacelets(const std::string& text, SolvePuzzle puzzle) {
  PuzzleInput read;
  FaceletParse parse = ParseFaceletString(text, SheetOrder(puzzle));
  FaceletCheck check = parse.check;
  // Once there is a sheet, the verdict on its pieces replaces the reader's; without one, the
  // reader's fault goes into the refusal.
  if (parse.sheet) check = CheckFacelets(*parse.sheet, puzzle);
  if (check.ok()) {
    read.sheet = std::move(parse.sheet);
  } else {
    read.refusal =
        std::string("refused ") + NameOf(puzzle) + ": " + FaceletFaultText(check, text, puzzle);
  }
  return read;
}

}  // namespace

std::unique_ptr<PuzzleState> ModelAfter(SolvePuzzle puzzle, const std::vector<Move>& moves) {
  auto state = std::make_unique<PuzzleState>();
  const int n = SheetOrder(puzzle);
  BeginSelection(*state);
  if (puzzle == SolvePuzzle::Cylinder) {
    BuildCylinder(*state);
  } else {
    BuildCube(*state, n);
  }
  // Each turn acts on the state the one before left, so the order matters; an empty list leaves
  // the puzzle as built.
  for (const Move& move : moves) ApplyMove(*state, move, n);
  return state;
}

PuzzleInput ReadPuzzleInput(const std::string& text, SolvePuzzle puzzle, SolveInput input) {
  switch (input) {
    case SolveInput::Facelets:
      return ReadFacelets(text, puzzle);
    case SolveInput::Turns:
      break;
  }
  return ReadTurns(text, puzzle);
}

SolveResult SolveReadOptimal(Solver& solver, SolvePuzzle puzzle, const PuzzleInput& read,
                             const OptimalProgressSink& progress) {
  // Const and false for good, so nothing here can raise the flag during a search.
  static const std::atomic<bool> kNever{false};
  if (read.sheet) return solver.SolveOptimalFacelets(*read.sheet, puzzle, kNever, progress);
  return solver.SolveOptimal(read.model->ModelGrid, puzzle, kNever, progress);
}

SolveResult SolveRead(Solver& solver, SolvePuzzle puzzle, const PuzzleInput& read) {
  if (read.sheet) return solver.SolveFacelets(*read.sheet, puzzle);
  return solver.Solve(read.model->ModelGrid, puzzle);
}
