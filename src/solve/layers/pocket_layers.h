#pragma once

// The layer-by-layer method for the 2x2x2: the first layer's four corners built on top, then
// the puzzle turned over and the last layer's corners put in place and turned. With no centres
// to show where a piece belongs, the first layer's corners fix that for the rest.

#include <optional>
#include <vector>

#include "solve/layers/layers.h"
#include "solve/pieces/cube_state.h"

// The three stages for a 2x2x2 read as pieces (its corners; the edges are not looked at), in
// order, all of them (a stage whose goal is met already has no blocks). Every answer is played
// on the state before it is given; nothing if none solves it, which does not happen.
std::optional<std::vector<LayerStage>> SolvePocketByLayers(const CubeState& state);

// The 2x2x2's whole turns x, x2, x', y, ... by index, as the notation gives them for order 2.
const std::vector<Move>& PocketWholeMoves(int index);
