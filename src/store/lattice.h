#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "puzzle/axis.h"
#include "puzzle/colour.h"
#include "puzzle/cubie.h"
#include "puzzle/move.h"
#include "store/puzzle_choice.h"

// A puzzle at rest with whole-number corners. At rest every corner of the model lies on the
// integer lattice, so this form is exact: it is what the kept file holds, and quarter turns
// on it are exact, which makes replaying long histories cheap and free of rounding.
struct LatticeCubie {
  std::array<std::array<int, 3>, 8> corners{};  // x, y, z of corners 1..8
  std::array<Colour, 6> colours{};              // faces 1..6
  int shape = 0;

  friend bool operator==(const LatticeCubie&, const LatticeCubie&) = default;
};

struct LatticePosition {
  int n = 0;
  std::vector<LatticeCubie> cubies;  // n^3, slot (i, j, k) with k innermost

  LatticeCubie& at(int i, int j, int k) { return cubies[Index(i, j, k)]; }
  const LatticeCubie& at(int i, int j, int k) const { return cubies[Index(i, j, k)]; }
  std::size_t Index(int i, int j, int k) const {
    return static_cast<std::size_t>(((i - 1) * n + (j - 1)) * n + (k - 1));
  }
  friend bool operator==(const LatticePosition&, const LatticePosition&) = default;
};

// The solved puzzle as the program builds it. Cubes carry shape::kFull, whatever their
// records held before.
const LatticePosition& SolvedPosition(PuzzleChoice choice);

// The model rounded onto the lattice; nothing if a corner is farther than `tolerance` from it.
std::optional<LatticePosition> ToLattice(const CubieGrid& model, PuzzleChoice choice,
                                         double tolerance);

// Writes corners, colours and, for the cylinder, shapes into the model's slots 1..n.
void WriteToGrid(const LatticePosition& position, PuzzleChoice choice, CubieGrid& model);

// The exact quarter turn s * pi/2 (s = +1 or -1) of one layer, records moved to their new
// slots, as TurnLayerCorners and SettleLayer do it on the model.
void TurnLayer(LatticePosition& position, Axis axis, int layer, int s);

// Every layer of the move, first to last.
void ApplyLatticeMove(LatticePosition& position, const Move& move);

// Each code in order as the quarter turn it stands for. The codes must be valid for `kind`.
void ApplyCodes(LatticePosition& position, const PuzzleKind& kind, std::string_view codes);
