#pragma once

// "Kanten paaren", the 4x4x4's second stage: with the centres home, each edge's two wings
// brought together by a few outer turns that set two matching wings up at the front and a
// named sequence (slice, flip the edge out, slice back) that pairs them.

#include <vector>

#include "solve/layers/cube4_layer_turns.h"

// Whether the two wings of edge e (0..11, kEdges order) belong to one edge.
bool EdgePaired(const Facelets& facelets, int e);
int PairedEdges(const Facelets& facelets);

// One round: the setup turns (outer turns only, perhaps none) and the sequence that pairs.
struct PairingRound {
  std::vector<Cube4Step> setup;
  const struct NamedSequence* sequence = nullptr;
};

// Rounds that pair every edge of a puzzle whose centres are home, each round with the fewest
// setup turns that pair one more edge; the centres stay home.
std::vector<PairingRound> PairingRounds(const Facelets& facelets);
