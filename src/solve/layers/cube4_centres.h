#pragma once

// "Mitten", the 4x4x4's first stage: each face's four centres brought to the face whose colour
// they have, one centre or more at a time by the fewest block turns that keep the faces done
// before (and the centres placed before on the face being built).

#include <vector>

#include "solve/layers/cube4_layer_turns.h"
#include "solve/pieces/cube4_pieces.h"

// Which face each colour belongs to with the centres brought home: the colour scheme of the
// built puzzle turned as a whole whose centres lie fewest turns from where they are.
Scheme CentreScheme(const Facelets& facelets);

// Blocks of turns, each bringing at least one more centre home; played in order they put
// every centre on its face of `scheme`. Outer turns move no centre from one face to another,
// so the blocks end with no turn of a face alone.
std::vector<std::vector<Cube4Step>> CentreBlocks(const Facelets& facelets, const Scheme& scheme);

// Whether every centre lies on the face of its colour in `scheme`.
bool CentresHome(const Facelets& facelets, const Scheme& scheme);
