#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "puzzle/puzzle_choice.h"
#include "solve/solver.h"

// The four puzzles as the command line names them.

struct NamedPuzzle {
  const char* name;  // as --solve, --scramble and --state take it
  PuzzleChoice choice;
};

// In the order the usage lists them: the cubes by size, then the cylinder.
inline constexpr std::array<NamedPuzzle, kPuzzleChoices> kNamedPuzzles{{
    {"2x2x2", PuzzleChoice::Cube2},
    {"3x3x3", PuzzleChoice::Cube3},
    {"4x4x4", PuzzleChoice::Cube4},
    {"cylinder", PuzzleChoice::Cylinder},
}};

// The puzzle of that name; nothing for any other name.
std::optional<SolvePuzzle> PuzzleByName(std::string_view name);
// The name of the puzzle the solver knows as `puzzle`.
const char* NameOf(SolvePuzzle puzzle);
// "2x2x2, 3x3x3, 4x4x4 or cylinder".
std::string PuzzleNames();
