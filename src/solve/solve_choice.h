/*
 * Two constexpr switches translate between the menu-side and solver-side puzzle enumerations, each
 * undoing the other for the four named values.
 */
#pragma once

#include "puzzle/puzzle_choice.h"
#include "solve/solver.h"

// The solver's name for each of the four puzzles, and back.

constexpr SolvePuzzle SolvePuzzleOf(PuzzleChoice choice) {
  switch (choice) {
    case PuzzleChoice::Cube2:
      return SolvePuzzle::Cube2;
    case PuzzleChoice::Cube4:
      return SolvePuzzle::Cube4;
    case PuzzleChoice::Cylinder:
      return SolvePuzzle::Cylinder;
    // Breaks to the final return, which thus also turns a value outside the enumerators into
    // Cube3.
    case PuzzleChoice::Cube3:
      break;
  }
  return SolvePuzzle::Cube3;
}

constexpr PuzzleChoice ChoiceOf(SolvePuzzle puzzle) {
  switch (puzzle) {
    case SolvePuzzle::Cube2:
      return PuzzleChoice::Cube2;
    case SolvePuzzle::Cube4:
      return PuzzleChoice::Cube4;
    case SolvePuzzle::Cylinder:
      return PuzzleChoice::Cylinder;
    // With no default label, compilers can warn here when a new enumerator lacks its case.
    case SolvePuzzle::Cube3:
      break;
  }
  return PuzzleChoice::Cube3;
}
