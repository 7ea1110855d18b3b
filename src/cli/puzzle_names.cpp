/*
 * Translates between command-line names and solver puzzles by searching kNamedPuzzles, so both
 * directions and the printed list follow one table.
 */
#include "cli/puzzle_names.h"

#include "solve/solve_choice.h"

std::optional<SolvePuzzle> PuzzleByName(std::string_view name) {
  for (const NamedPuzzle& puzzle : kNamedPuzzles) {
    if (name == puzzle.name) return SolvePuzzleOf(puzzle.choice);
  }
  return std::nullopt;
}

const char* NameOf(SolvePuzzle puzzle) {
  for (const NamedPuzzle& named : kNamedPuzzles) {
    if (named.choice == ChoiceOf(puzzle)) return named.name;
  }
  // A puzzle without an entry gets "3x3x3", so the result is never null.
  return kNamedPuzzles[1].name;
}

std::string PuzzleNames() {
  std::string names;
  for (std::size_t i = 0; i < kNamedPuzzles.size(); ++i) {
    if (i > 0) names += i + 1 == kNamedPuzzles.size() ? " or " : ", ";
    names += kNamedPuzzles[i].name;
  }
  return names;
}
