#pragma once

// The model at rest read as pieces: which piece sits where and how it is turned, with the faces
// named by the colours the puzzle shows on them.

#include "puzzle/cubie.h"
#include "solve/pieces/cube_state.h"
#include "solve/pieces/model_stickers.h"
#include "solve/solver.h"

struct PieceReading {
  SolveFault fault = SolveFault::None;
  CubeState state;
  FaceColours colours;  // the colour of each face, as the reading named them
};

// The 3x3x3 (and the cylinder's core): the centres name the faces.
PieceReading ReadCube3(const CubieGrid& model);

// The 2x2x2: the down-back-left corner names the faces, so it is always home; the edges of
// the state stay solved.
PieceReading ReadCube2(const CubieGrid& model);
