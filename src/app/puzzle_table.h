#pragma once

#include <array>
#include <string_view>

#include "app/panel_layout.h"
#include "puzzle/puzzle_choice.h"
#include "puzzle/puzzle_kind.h"
#include "render/painter.h"
#include "solve/solver.h"

// One of the four puzzles as the window knows it: everything that tells the puzzles apart on
// screen, in one place.
struct PuzzleEntry {
  PuzzleChoice choice;
  const char* caption;       // its radio button's caption
  const char* command_name;  // as --solve and --scramble name it: 3x3x3, 2x2x2, 4x4x4, cylinder
  const char* spoken_name;   // the picture's accessible name
  // Object names: of the radio button, the panel, its paint box and its column of controls.
  const char* radio_name;
  const char* panel_name;
  const char* paint_box_name;
  const char* controls_name;
  const PanelLayout& panel;  // the controls in the column
  const PuzzleKind& kind;
  const PictureStyle& picture;
  SolvePuzzle solve_puzzle;  // as the solver knows it
};

// In the order of the radio buttons, left to right, which is PuzzleChoice's numbering.
extern const std::array<PuzzleEntry, kPuzzleChoices> kPuzzles;

inline const PuzzleEntry& EntryOf(PuzzleChoice choice) {
  return kPuzzles[static_cast<int>(choice)];
}

// The puzzle of that command-line name; null for any other name.
const PuzzleEntry* EntryByCommandName(std::string_view name);
// The puzzle the solver knows as `puzzle`.
const PuzzleEntry& EntryOf(SolvePuzzle puzzle);
