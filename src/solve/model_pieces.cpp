/*
 * Reads the stickers of a 3x3x3 or 2x2x2 model as pieces: which corner or edge sits at each
 * position and how it is turned. Both readers find the colours' home faces first, then match the
 * faces shown at each position to a piece, and last check the sums that no turn can change. The
 * first check to fail sets the fault.
 */
#include "solve/model_pieces.h"

#include <optional>

#include "solve/piece_checks.h"

namespace {

// The home faces of the colours on the stickers of a position.
template <std::size_t K>
std::optional<std::array<Face, K>> StickerFaces(const StickerSheet& sheet,
                                                const FaceColours& colours,
                                                const std::array<Face, K>& position) {
  std::array<Face, K> faces{};
  for (std::size_t s = 0; s < K; ++s) {
    const int face = colours.FaceOf(sheet.At(position.data(), K, position[s]));
    if (face < 0) return std::nullopt;
    faces[s] = static_cast<Face>(face);
  }
  return faces;
}

bool ReadCorners(const StickerSheet& sheet, const FaceColours& colours, CubeState& state) {
  std::array<bool, kCorners> seen{};
  for (int p = 0; p < kCorners; ++p) {
    const auto faces = StickerFaces(sheet, colours, kCornerFaces[p]);
    if (!faces || !FindPiece(kCornerFaces, *faces, state.cp[p], state.co[p])) return false;
    // A piece found twice means another is absent; refusing it makes cp a true permutation, which
    // the parity comparison needs.
    if (seen[state.cp[p]]) return false;
    seen[state.cp[p]] = true;
  }
  return true;
}

bool ReadEdges(const StickerSheet& sheet, const FaceColours& colours, CubeState& state) {
  std::array<bool, kEdges> seen{};
  for (int p = 0; p < kEdges; ++p) {
    const auto faces = StickerFaces(sheet, colours, kEdgeFaces[p]);
    if (!faces || !FindPiece(kEdgeFaces, *faces, state.ep[p], state.eo[p])) return false;
    if (seen[state.ep[p]]) return false;
    seen[state.ep[p]] = true;
  }
  return true;
}

// Face turns keep this at 0: twists of 1 and 2 add up to 3, so 0, while a single corner twisted by
// 1 leaves 1.
int CornerTwist(const CubeState& state) {
  int sum = 0;
  for (std::uint8_t o : state.co) sum += o;
  return sum % 3;
}

}  // namespace

PieceReading ReadCube3(const CubieGrid& model) {
  PieceReading reading;
  const std::optional<StickerSheet> sheet = StickerSheet::Read(model, 3);
  const std::optional<FaceColours> colours = sheet ? ColoursFromCentres(*sheet) : std::nullopt;
  if (!colours || !ReadCorners(*sheet, *colours, reading.state) ||
      !ReadEdges(*sheet, *colours, reading.state)) {
    reading.fault = SolveFault::NotPieces;
    return reading;
  }
  reading.colours = *colours;
  int flips = 0;
  for (std::uint8_t o : reading.state.eo) flips += o;
  if (CornerTwist(reading.state) != 0) {
    reading.fault = SolveFault::CornerTwist;
  } else if (flips % 2 != 0) {
    reading.fault = SolveFault::EdgeFlip;
  } else if (OddPermutation(reading.state.cp) != OddPermutation(reading.state.ep)) {
    // A quarter turn cycles four corners and four edges, so both parities change together; two
    // edges swapped alone make them differ.
    reading.fault = SolveFault::Parity;
  }
  return reading;
}

PieceReading ReadCube2(const CubieGrid& model) {
  PieceReading reading;
  const std::optional<StickerSheet> sheet = StickerSheet::Read(model, 2);
  const std::optional<FaceColours> colours = sheet ? ColoursFromDownBackLeft(*sheet) : std::nullopt;
  if (!colours || !ReadCorners(*sheet, *colours, reading.state)) {
    reading.fault = SolveFault::NotPieces;
    return reading;
  }
  reading.colours = *colours;
  // With no edges to match, a quarter turn changes the corners' parity freely, so every order can
  // be reached and only the twist is checked.
  if (CornerTwist(reading.state) != 0) reading.fault = SolveFault::CornerTwist;
  return reading;
}
