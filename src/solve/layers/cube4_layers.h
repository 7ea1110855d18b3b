#pragma once

// The 4x4x4 layer by layer: "Mitten" (the centres), "Kanten paaren" (each edge's two wings
// together), then the 3x3x3's seven stages on the puzzle turned by its outer layers, with the
// two parity stages that only the 4x4x4 needs among them.

#include <optional>
#include <vector>

#include "solve/layers/layers.h"
#include "solve/pieces/cube4_geometry.h"

// All eleven stages, in order (a stage whose goal is met already has no blocks), their turns
// the 4x4x4's block and whole turns; played in order they leave every face one colour, the
// puzzle standing as the centres chose. Nothing for a state no turns reach.
std::optional<std::vector<LayerStage>> SolveCube4ByLayers(const Facelets& facelets);
