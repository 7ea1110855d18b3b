/*
 * Ties each puzzle's names to its panel, kind and picture, which are held by reference and so must
 * outlive the table.
 */
#include "app/puzzle_table.h"

#include "cylinder/cylinder.h"

// EntryOf uses the enum's value as index, so a row out of order would yield another puzzle's
// entry.
const std::array<PuzzleEntry, kPuzzleChoices> kPuzzles{{
    {PuzzleChoice::Cube3, "Zekor-Würfel", "Zekor-Würfel (3×3×3)", "R1", "zekor3", "pb1", "P2",
     kCube3Panel, KindOf(PuzzleChoice::Cube3), kCube3Picture},
    {PuzzleChoice::Cube2, "Pocket-Cube", "Pocket-Cube (2×2×2)", "R2", "zekor2", "pb2", "P4",
     kCube2Panel, KindOf(PuzzleChoice::Cube2), kCube2Picture},
    {PuzzleChoice::Cube4, "Master-Cube", "Master-Cube (4×4×4)", "R3", "zekor4", "pb3", "P5",
     kCube4Panel, KindOf(PuzzleChoice::Cube4), kCube4Picture},
    {PuzzleChoice::Cylinder, "Walzenwürfel", "Walzenwürfel", "R4", "walze", "wpb1", "P8",
     kCylinderPanel, KindOf(PuzzleChoice::Cylinder), kCylinderPicture},
}};
