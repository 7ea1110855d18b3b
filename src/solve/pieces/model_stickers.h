#pragma once

// The colours on the outside of a cube model at rest, sticker by sticker, and which colour
// belongs to which face.

#include <array>
#include <optional>

#include "puzzle/cubie.h"
#include "solve/pieces/cube_state.h"

// The colour on each outer side of each slot of an order-n cube (n = 2, 3 or 4).
class StickerSheet {
 public:
  // Reads the model: every cubie of the outer shell near its own slot, each of its coloured
  // faces pointing out of the puzzle, one colour of the six on every outer side. Nothing if
  // the model is not such a puzzle.
  static std::optional<StickerSheet> Read(const CubieGrid& model, int n);

  int order() const { return n_; }
  // The colour on `side` of slot (i, j, k), 1-based as in CubieGrid.
  Colour AtSlot(int i, int j, int k, Face side) const {
    return colour_[i - 1][j - 1][k - 1][static_cast<int>(side)];
  }

 private:
  int n_ = 3;
  // [i][j][k][side], indices 0-based.
  std::array<std::array<std::array<std::array<Colour, kFaces>, 4>, 4>, 4> colour_{};
};

// Which colour belongs to each face: the six colours of the puzzle, opposite colours on
// opposite faces, turned as a whole from the built puzzle (never its mirror image).
struct FaceColours {
  std::array<Colour, kFaces> of{};

  // The face whose colour is `c`, or -1.
  int FaceOf(Colour c) const;
};

// The colours of the puzzle as it is built (yellow front, red top, blue right, ...).
FaceColours BuiltColours();
