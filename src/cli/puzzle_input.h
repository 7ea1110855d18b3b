#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/solve_options.h"
#include "puzzle/move.h"
#include "puzzle/state.h"
#include "solve/pieces/facelets.h"
#include "solve/solver.h"

// A text of --solve read as a puzzle to solve: turns from the solved puzzle, or a facelet
// string.

// The puzzle as built, after `moves`, in a state of its own.
std::unique_ptr<PuzzleState> ModelAfter(SolvePuzzle puzzle, const std::vector<Move>& moves);

struct PuzzleInput {
  // Why the text is refused ("cannot read 'Q' at position 3"); empty when it is read.
  std::string refusal;
  std::unique_ptr<PuzzleState> model;  // Turns: the puzzle after them
  std::optional<FaceletSheet> sheet;   // Facelets: the stickers as painted
};

// Reads `text` as `input` says.
PuzzleInput ReadPuzzleInput(const std::string& text, SolvePuzzle puzzle, SolveInput input);

// The solver's answer for a puzzle read (not refused).
SolveResult SolveRead(Solver& solver, SolvePuzzle puzzle, const PuzzleInput& read);
// The proven shortest answer (--optimal), telling `progress` how far the search has come.
SolveResult SolveReadOptimal(Solver& solver, SolvePuzzle puzzle, const PuzzleInput& read,
                             const OptimalProgressSink& progress);
