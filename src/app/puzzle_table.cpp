#include "app/puzzle_table.h"

#include "cylinder/cylinder.h"

const std::array<PuzzleEntry, kPuzzleChoices> kPuzzles{{
    {PuzzleChoice::Cube3, "Zekor-Würfel", "3x3x3", "Zekor-Würfel (3×3×3)", "R1", "zekor3", "pb1",
     "P2", kCube3Panel, KindOf(PuzzleChoice::Cube3), kCube3Picture, SolvePuzzle::Cube3},
    {PuzzleChoice::Cube2, "Pocket-Cube", "2x2x2", "Pocket-Cube (2×2×2)", "R2", "zekor2", "pb2",
     "P4", kCube2Panel, KindOf(PuzzleChoice::Cube2), kCube2Picture, SolvePuzzle::Cube2},
    {PuzzleChoice::Cube4, "Master-Cube", "4x4x4", "Master-Cube (4×4×4)", "R3", "zekor4", "pb3",
     "P5", kCube4Panel, KindOf(PuzzleChoice::Cube4), kCube4Picture, SolvePuzzle::Cube4},
    {PuzzleChoice::Cylinder, "Walzenwürfel", "cylinder", "Walzenwürfel", "R4", "walze", "wpb1",
     "P8", kCylinderPanel, KindOf(PuzzleChoice::Cylinder), kCylinderPicture, SolvePuzzle::Cylinder},
}};

const PuzzleEntry* EntryByCommandName(std::string_view name) {
  for (const PuzzleEntry& entry : kPuzzles) {
    if (name == entry.command_name) return &entry;
  }
  return nullptr;
}

const PuzzleEntry& EntryOf(SolvePuzzle puzzle) {
  for (const PuzzleEntry& entry : kPuzzles) {
    if (entry.solve_puzzle == puzzle) return entry;
  }
  return kPuzzles[0];
}
