#pragma once

#include <array>

#include "app/panel_layout.h"
#include "puzzle/puzzle_choice.h"
#include "puzzle/puzzle_kind.h"
#include "render/painter.h"

// One of the four puzzles as the window knows it: everything that tells the puzzles apart on
// screen, in one place.
struct PuzzleEntry {
  PuzzleChoice choice;
  const char* caption;      // its radio button's caption
  const char* spoken_name;  // the picture's accessible name
  // Object names: of the radio button, the panel, its paint box and its column of controls.
  const char* radio_name;
  const char* panel_name;
  const char* paint_box_name;
  const char* controls_name;
  const PanelLayout& panel;  // the controls in the column
  const PuzzleKind& kind;
  const PictureStyle& picture;
};

// In the order of the radio buttons, left to right, which is PuzzleChoice's numbering.
extern const std::array<PuzzleEntry, kPuzzleChoices> kPuzzles;

inline const PuzzleEntry& EntryOf(PuzzleChoice choice) {
  return kPuzzles[static_cast<int>(choice)];
}
