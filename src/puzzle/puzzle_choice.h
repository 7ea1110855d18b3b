#pragma once

#include "puzzle/puzzle_kind.h"

// The four puzzles, numbered as the window's radio buttons R1..R4 and as the kept file names
// them.
enum class PuzzleChoice : int { Cube3 = 0, Cube2 = 1, Cube4 = 2, Cylinder = 3 };

inline constexpr int kPuzzleChoices = 4;

constexpr const PuzzleKind& KindOf(PuzzleChoice choice) {
  switch (choice) {
    case PuzzleChoice::Cube2:
      return kCube2;
    case PuzzleChoice::Cube4:
      return kCube4;
    case PuzzleChoice::Cylinder:
      return kCylinder;
    case PuzzleChoice::Cube3:
    default:
      return kCube3;
  }
}
inline bool IsCylinder(PuzzleChoice choice) {
  return choice == PuzzleChoice::Cylinder;
}
