#pragma once

// The model's quarter turns for the solver's face turns and for whole-puzzle turns, read once
// through the program's own notation so that the solver and the keys always agree.

#include <vector>

#include "puzzle/move.h"
#include "solve/pieces/cube4_geometry.h"
#include "solve/pieces/cube_state.h"

// The quarter turns of a puzzle of order n (2 or 3) that `turn` stands for: one for R and R',
// two equal ones for R2.
const std::vector<Move>& MovesOf(FaceTurn turn, int n);

// The quarter turns of the 4x4x4 that a block turn stands for (Rw2: two equal ones).
const std::vector<Move>& MovesOf(Cube4Turn turn);

// The whole-puzzle turns x, x2, x', y, y2, y', z, z2, z' of the 3x3x3, by index 0..8.
inline constexpr int kWholeTurns = 9;
const std::vector<Move>& WholeTurnMoves(int index);

// The turns that undo `turns`: the same turns in reverse order, each the other way.
std::vector<FaceTurn> InverseTurns(const std::vector<FaceTurn>& turns);

// The same for the 4x4x4's block turns.
std::vector<Cube4Turn> InverseTurns(const std::vector<Cube4Turn>& turns);
