#pragma once

// The layer-by-layer method for every puzzle: the turns in stages, each with its German name
// and goal, in blocks of named sequences, setup turns and searched turns, so that a person can
// learn to repeat them.

#include <optional>
#include <string>
#include <vector>

#include "puzzle/cubie.h"
#include "puzzle/move.h"
#include "solve/pieces/cube_state.h"
#include "solve/pieces/model_stickers.h"
#include "solve/solver.h"

struct FaceletSheet;

// Turns made for one reason: a named sequence, setup turns, whole turns or the fewest turns
// that place one piece.
struct LayerBlock {
  std::string sequence_name;  // e.g. "Kante nach rechts einsetzen", "Oben ausrichten"
  // As SolveResult::turns: one entry per notation turn (whole turns x, y, z included), its
  // quarter turns.
  std::vector<std::vector<Move>> turns;
};

struct LayerStage {
  std::string name;  // "Kreuz", "Erste Ebene", ...
  std::string goal;  // one sentence
  std::vector<LayerBlock> blocks;
};

// The seven stages of the 3x3x3, in order, all of them (a stage whose goal is met already has
// no blocks). The first two layers are built with the top face's colour at the top, where the
// picture shows them, then the puzzle turns over (x2) for the rest. The cylinder's answer ends
// with the whole turns that stand it as built. The 2x2x2 has three stages (pocket_layers.h);
// the 4x4x4 eleven, its centres and its edges' pairing first (SolveCube4ByLayers). Nothing for
// a model that no turns reach.
std::optional<std::vector<LayerStage>> SolveByLayers(const CubieGrid& model, SolvePuzzle puzzle);
std::optional<std::vector<LayerStage>> SolveSheetByLayers(const FaceletSheet& sheet,
                                                          SolvePuzzle puzzle);
// The same for a state read as pieces whose faces show `colours`. Every answer is played on the
// state before it is given; nothing if none solves it, which does not happen.
std::optional<std::vector<LayerStage>> SolveStateByLayers(const CubeState& state,
                                                          const FaceColours& colours,
                                                          SolvePuzzle puzzle);

// The seven stages on the pieces of a reduced 4x4x4 read as a 3x3x3, with the stages of
// `inserts` among them; nothing unless the turns solve the pieces.
struct LayerInserts;
std::optional<std::vector<LayerStage>> SolveReducedByLayers(const CubeState& state,
                                                            const LayerInserts& inserts);

// Every turn of the stages in order, as SolveResult::turns.
std::vector<std::vector<Move>> LayerTurns(const std::vector<LayerStage>& stages);
