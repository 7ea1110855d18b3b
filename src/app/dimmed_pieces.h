#pragma once

#include <array>
#include <functional>
#include <vector>

#include "puzzle/cubie.h"

// Which cubies a picture shows in their colours; the others are dimmed. Empty: all in colour.
using PieceFilter = std::function<bool(const TCubie&)>;

// Greys, for one drawing, the faces of the cubies of an order-n grid that the filter leaves
// out, towards a light grey that keeps each colour recognisable, and gives them their colours
// back when it goes. Without a filter it changes nothing.
class DimmedPieces {
 public:
  DimmedPieces(CubieGrid& grid, int n, const PieceFilter& keep);
  ~DimmedPieces();
  DimmedPieces(const DimmedPieces&) = delete;
  DimmedPieces& operator=(const DimmedPieces&) = delete;

 private:
  struct Saved {
    TCubie* cubie;
    std::array<Colour, 6> colours;
  };
  std::vector<Saved> saved_;
};

// The colour a dimmed face shows.
Colour Dimmed(Colour colour);
