#pragma once

// The named sequences of the 4x4x4's own stages: pairing an edge's two wings, and the two
// parity cases that a 3x3x3 never shows.

#include "solve/layers/layer_sequences.h"

// With the wing at the top of the front left edge matching the wing at the bottom of the
// front right one: Uw' brings them together at the front right, R U R' takes that edge up and
// puts the top back edge in its place, and Uw turns the slice back, splitting that edge.
inline constexpr NamedSequence kPairUpShort{"Kante paaren: Uw' R U R' Uw", "Uw' R U R' Uw"};
// The same with the bottom slice: the front left edge's bottom wing to the front right one's
// top wing.
inline constexpr NamedSequence kPairDownShort{"Kante paaren: Dw R U R' Dw'", "Dw R U R' Dw'"};
// With the front left and the front right edge each holding one wing of the other, the two
// top wings alike and the two bottom ones alike: Uw' brings the top wings to the front right,
// R U R' F R' F' R puts that edge up flipped and brings the top front edge down, and Uw turns
// the slice back; both edges are paired. The centres are left as they were.
inline constexpr NamedSequence kPairUp{"Kante paaren: Uw' R U R' F R' F' R Uw",
                                       "Uw' R U R' F R' F' R Uw"};
// The same with the bottom slice turned first.
inline constexpr NamedSequence kPairDown{"Kante paaren: Dw R U R' F R' F' R Dw'",
                                         "Dw R U R' F R' F' R Dw'"};
// Flips the top front edge in place (its two wings swap), keeping the first two layers and
// the centres; other top pieces may move.
inline constexpr NamedSequence kParityFlip{
    "Kante kippen: Rw U2 x Rw U2 Rw U2 Rw' U2 Lw U2 Rw' U2 Rw U2 Rw' U2 Rw'",
    "Rw U2 x Rw U2 Rw U2 Rw' U2 Lw U2 Rw' U2 Rw U2 Rw' U2 Rw'"};
// Swaps the top front and top back edges, keeping everything else.
inline constexpr NamedSequence kParitySwap{"Kanten tauschen: 2R2 U2 2R2 Uw2 2R2 2U2",
                                           "2R2 U2 2R2 Uw2 2R2 2U2"};

inline constexpr const char* kCentreName = "Kürzester Weg für eine Mitte";
inline constexpr const char* kEdgeSetupName = "Kanten ausrichten";
