#pragma once

// The 4x4x4's two parity stages, put among the 3x3x3's once the puzzle is reduced: a single
// edge flipped in the last layer (the top cross cannot be made), and two last-layer edges
// swapped (the corners' and the edges' arrangements disagree).

#include "solve/layers/layer_inserts.h"

inline constexpr const char* kFlipParityName = "Parität: eine Kante gekippt";
inline constexpr const char* kSwapParityName = "Parität: zwei Kanten vertauscht";

// "Parität: eine Kante gekippt", from the state after "Mittlere Ebene": no blocks unless an odd
// number of top edges is flipped; then the top turned so that a flipped one is in front, and
// the flip.
InsertedStage FlipParityStage(const CubeState& state);

// "Parität: zwei Kanten vertauscht", from the state after "Kreuz oben": no blocks unless the
// corners and the edges lie in arrangements of unlike parity; then the top turned and the swap
// of the top front and top back edges.
InsertedStage SwapParityStage(const CubeState& state);

// What the named sequence does to the pieces of a reduced puzzle, read as a 3x3x3.
CubeState SequenceEffect(const char* turns);
