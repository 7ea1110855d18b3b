#include "app/dimmed_pieces.h"

namespace {

// Two thirds of the way to this grey: light enough to stand back, the hue still there.
constexpr Colour kDimGrey = 0xD8D8D8;

}  // namespace

Colour Dimmed(Colour colour) {
  if (colour == colours::kBlack) return colour;  // the inside stays dark
  Colour out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int c = static_cast<int>((colour >> shift) & 0xFF);
    const int g = static_cast<int>((kDimGrey >> shift) & 0xFF);
    out |= static_cast<Colour>((c + 2 * g) / 3) << shift;
  }
  return out;
}

DimmedPieces::DimmedPieces(CubieGrid& grid, int n, const PieceFilter& keep) {
  if (!keep) return;
  ForEachSlot(n, [&](int i, int j, int k) {
    TCubie& cubie = grid.at(i, j, k);
    if (keep(cubie)) return;
    Saved saved{&cubie, {}};
    for (int f = 1; f <= 6; ++f) {
      saved.colours[static_cast<std::size_t>(f - 1)] = cubie.FaceColour(f);
      cubie.FaceColour(f) = Dimmed(cubie.FaceColour(f));
    }
    saved_.push_back(saved);
  });
}

DimmedPieces::~DimmedPieces() {
  for (const Saved& saved : saved_) {
    for (int f = 1; f <= 6; ++f)
      saved.cubie->FaceColour(f) = saved.colours[static_cast<std::size_t>(f - 1)];
  }
}
