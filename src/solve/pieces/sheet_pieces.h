#pragma once

// The facelet sheet read as pieces: where each sticker lies on the cube, and the one reading of
// stickers into pieces that the solver, the check and the command line all go through.

#include "solve/pieces/cube4_geometry.h"
#include "solve/pieces/cube_state.h"
#include "solve/pieces/facelets.h"
#include "solve/pieces/model_stickers.h"

// A sticker's place on the model: the slot (1-based, as in CubieGrid) and the side it shows.
struct StickerPlace {
  int i, j, k;
  Face side;
};
StickerPlace PlaceOfSticker(int n, int index);
int StickerAtPlace(int n, const StickerPlace& place);
// The sticker on `side` of the position whose outer sides are `faces` (a centre, edge or
// corner position of the 2x2x2 or 3x3x3).
int StickerOfPosition(int n, const Face* faces, int count, Face side);
// The sheet index of the 4x4x4's sticker s (Facelets order).
int SheetIndexOfCube4(int s);

struct SheetReading {
  FaceletCheck check;
  // 2x2x2, 3x3x3 and cylinder: the pieces, with the faces named as `colours` says (the
  // 3x3x3's centres, the 2x2x2's down-back-left corner).
  CubeState state;
  FaceColours colours;
  // 4x4x4: every sticker, in Facelets order.
  Facelets facelets{};
};

// The check of CheckFacelets, and for a sheet that passes it the state the searches take.
SheetReading ReadSheet(const FaceletSheet& sheet, SolvePuzzle puzzle);
