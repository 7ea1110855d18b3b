#include "solve/pieces/cube4_pieces.h"

#include <algorithm>
#include <utility>

#include "solve/pieces/facelets.h"
#include "solve/pieces/piece_checks.h"
#include "solve/pieces/sheet_pieces.h"

namespace {

bool ReadCorners(const Facelets& facelets, const Scheme& scheme, CubeState& state) {
  const Cube4Geometry& g = Geometry();
  std::array<bool, kCorners> seen{};
  for (int p = 0; p < kCorners; ++p) {
    std::array<Face, 3> faces{};
    for (int k = 0; k < 3; ++k)
      faces[k] = static_cast<Face>(scheme[facelets[g.corner_sticker[p][k]]]);
    if (!FindPiece(kCornerFaces, faces, state.cp[p], state.co[p]) || seen[state.cp[p]])
      return false;
    seen[state.cp[p]] = true;
  }
  return true;
}

}  // namespace

bool IsTurnOfBuilt(const Scheme& scheme) {
  // Each face of the scheme: which colour lies there.
  std::array<int, kFaces> colour_on{};
  for (int c = 0; c < kFaces; ++c) colour_on[scheme[c]] = c;
  for (int f = 0; f < kFaces; ++f)
    if (colour_on[(f + 3) % kFaces] != (colour_on[f] + 3) % kFaces) return false;
  // Colour c's own face is c: the faces of the colours on R, U and F keep their handedness.
  return FaceDeterminant(colour_on[static_cast<int>(Face::R)], colour_on[static_cast<int>(Face::U)],
                         colour_on[static_cast<int>(Face::F)]) ==
         FaceDeterminant(static_cast<int>(Face::R), static_cast<int>(Face::U),
                         static_cast<int>(Face::F));
}

int WingHome(const Facelets& facelets, int w) {
  const Cube4Geometry& g = Geometry();
  const int a = facelets[g.wing_sticker[w][0]];
  const int b = facelets[g.wing_sticker[w][1]];
  for (int e = 0; e < kEdges; ++e) {
    const int first = static_cast<int>(kEdgeFaces[e][0]);
    const int second = static_cast<int>(kEdgeFaces[e][1]);
    // A wing keeps its handedness: with its first colour on the slot's second face it sits on
    // the other side of its edge than at home.
    if (a == first && b == second) return 2 * e + (w & 1);
    if (a == second && b == first) return 2 * e + 1 - (w & 1);
  }
  return -1;
}

Cube4Reading ReadCube4(const CubieGrid& model) {
  Cube4Reading reading;
  const std::optional<FaceletSheet> sheet = SheetOf(model, 4);
  if (!sheet) {
    reading.fault = SolveFault::NotPieces;
    return reading;
  }
  const SheetReading read = ReadSheet(*sheet, SolvePuzzle::Cube4);
  reading.fault = SolveFaultOf(read.check.fault);
  reading.facelets = read.facelets;
  return reading;
}

std::optional<CubeState> ReducedCube(const Facelets& facelets, const Scheme& scheme) {
  const Cube4Geometry& g = Geometry();
  CubeState state;
  if (!ReadCorners(facelets, scheme, state)) return std::nullopt;
  std::array<bool, kEdges> seen{};
  for (int e = 0; e < kEdges; ++e) {
    std::array<Face, 2> faces{};
    for (int k = 0; k < 2; ++k)
      faces[k] = static_cast<Face>(scheme[facelets[g.wing_sticker[2 * e][k]]]);
    if (!FindPiece(kEdgeFaces, faces, state.ep[e], state.eo[e]) || seen[state.ep[e]])
      return std::nullopt;
    seen[state.ep[e]] = true;
  }
  return state;
}
