/*
 * Solves a 4x4x4 by making it behave as a 3x3x3: centres first, then edge pairs, then the 3x3x3's
 * stages with the parity stages among them. `now` follows the puzzle through the first two parts,
 * and each must finish before the next reads it. The 3x3x3's turns are then rewritten for four
 * layers, and the whole answer is replayed from the starting stickers before it is returned.
 */
#include "solve/layers/cube4_layers.h"

#include "solve/layers/cube4_centres.h"
#include "solve/layers/cube4_layer_turns.h"
#include "solve/layers/cube4_pairing.h"
#include "solve/layers/cube4_parity.h"
#include "solve/layers/cube4_sequences.h"
#include "solve/pieces/notation_turns.h"

namespace {

constexpr int kSteps = kCube4Turns + kWholeTurns;

Cube4Step StepOfIndex(int i) {
  // Block turns come first and whole turns after them, as in the table of StickerMap::Of.
  return i < kCube4Turns ? Cube4Step{false, i} : Cube4Step{true, i - kCube4Turns};
}

// The 4x4x4's turn that moves as the 3x3x3's turn `moves` (an outer or a whole turn): the
// 3x3x3's layers 1 and 3 are the 4x4x4's 1 and 4.
std::vector<Move> Cube4MovesOf(std::vector<Move> moves) {
  for (Move& m : moves) {
    // Both ends are tested apart: a whole turn's 1..3 becomes 1..4, an outer 3..3 becomes 4..4,
    // and 1..1 stays.
    if (m.first == 3) m.first = 4;
    if (m.last == 3) m.last = 4;
  }
  return moves;
}

// The turn whose quarter turns are `moves`; the method makes no other.
std::optional<Cube4Step> StepOfMoves(const std::vector<Move>& moves) {
  for (int i = 0; i < kSteps; ++i)
    if (MovesOfStep(StepOfIndex(i)) == moves) return StepOfIndex(i);
  return std::nullopt;
}

// The parity stages' turns are the 4x4x4's already; the other stages' are the 3x3x3's.
bool IsInserted(const LayerStage& stage) {
  // Rewriting a parity stage would make its layer 3 into layer 4, which is a different turn.
  return stage.name == kFlipParityName || stage.name == kSwapParityName;
}

}  // namespace

std::optional<std::vector<LayerStage>> SolveCube4ByLayers(const Facelets& facelets) {
  std::vector<LayerStage> stages;
  Facelets now = facelets;

  const Scheme scheme = CentreScheme(now);
  stages.push_back({"Mitten",
                    "Die vier Mitten jeder Seite zeigen eine Farbe, jede Farbe auf der Seite, "
                    "die zu den Ecken passt.",
                    {}});
  // The blocks are worked out once, before the loop starts, so changing `now` inside it does not
  // disturb them.
  for (const std::vector<Cube4Step>& block : CentreBlocks(now, scheme)) {
    stages.back().blocks.push_back(BlockOf(kCentreName, block));
    now = AfterSteps(now, block);
  }

  stages.push_back({"Kanten paaren",
                    "Die zwei Kantenstücke jeder Kante gehören zusammen: nun dreht man den "
                    "Würfel wie einen 3×3×3 nur an den äußeren Schichten.",
                    {}});
  for (const PairingRound& round : PairingRounds(now)) {
    if (!round.setup.empty()) stages.back().blocks.push_back(BlockOf(kEdgeSetupName, round.setup));
    const std::vector<Cube4Step> pairing = StepsOfText(round.sequence->turns);
    stages.back().blocks.push_back(BlockOf(round.sequence->name, pairing));
    now = AfterSteps(AfterSteps(now, round.setup), pairing);
  }

  const std::optional<CubeState> reduced = ReducedCube(now, scheme);
  // PairingRounds scores its rounds by the wings alone, so the centres are checked again before
  // the puzzle is taken for a 3x3x3.
  if (!reduced || !CentresHome(now, scheme)) return std::nullopt;
  const LayerInserts inserts{FlipParityStage, SwapParityStage};
  std::optional<std::vector<LayerStage>> rest = SolveReducedByLayers(*reduced, inserts);
  if (!rest) return std::nullopt;
  for (LayerStage& stage : *rest) {
    if (!IsInserted(stage))
      for (LayerBlock& block : stage.blocks)
        for (std::vector<Move>& turn : block.turns) turn = Cube4MovesOf(turn);
    stages.push_back(std::move(stage));
  }

  // Played on the stickers, the answer must solve them.
  Facelets check = facelets;
  for (const LayerStage& stage : stages)
    for (const LayerBlock& block : stage.blocks)
      for (const std::vector<Move>& turn : block.turns) {
        // Finding the step from its quarter turns tests the rewriting to four layers too; moves
        // that match no step mean no answer.
        const std::optional<Cube4Step> step = StepOfMoves(turn);
        if (!step) return std::nullopt;
        check = StickerMap::Of(*step).Apply(check);
      }
  if (!Cube4Solved(check)) return std::nullopt;
  return stages;
}
