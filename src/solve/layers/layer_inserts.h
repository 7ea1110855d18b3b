#pragma once

// Stages that the 4x4x4 puts among the 3x3x3's once it is reduced: the parity cases, which a
// 3x3x3 never shows, each worked out from the state where it begins.

#include <functional>

#include "solve/layers/layers.h"

struct InsertedStage {
  LayerStage stage;  // its blocks' turns are the 4x4x4's own
  CubeState after;   // the pieces after them, read as a 3x3x3
};

struct LayerInserts {
  std::function<InsertedStage(const CubeState&)> before_top_cross;  // after "Mittlere Ebene"
  std::function<InsertedStage(const CubeState&)> before_top_edges;  // after "Kreuz oben"
};
