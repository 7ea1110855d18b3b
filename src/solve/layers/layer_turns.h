#pragma once

// The turns the layer-by-layer method makes, on a 3x3x3 read as pieces: face turns as the
// notation writes them, and whole turns of the puzzle, after which the state is read again
// with the faces where they now stand.

#include <string>
#include <vector>

#include "solve/pieces/cube_state.h"

// One turn of the answer: a face turn, or a whole turn (an index of WholeTurnMoves: x, x2,
// x', y, y2, y', z, z2, z').
struct LayerTurn {
  bool whole = false;
  FaceTurn face;
  int whole_index = 0;
};

// The face turns that a text such as "R U R' U'" writes (faces U R F D L B, ' and 2).
std::vector<LayerTurn> TurnsOfText(const std::string& text);

// The state after the whole puzzle turned by WholeTurnMoves(index), read with the faces where
// its centres now stand: the solved puzzle stays solved.
CubeState AfterWhole(const CubeState& state, int index);

// The state after `turn`, and after all of `turns` in order.
CubeState AfterTurn(const CubeState& state, const LayerTurn& turn);
CubeState AfterTurns(CubeState state, const std::vector<LayerTurn>& turns);

// Face turns among `turns` (whole turns count none).
int FaceTurnCount(const std::vector<LayerTurn>& turns);
