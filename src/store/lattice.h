#pragma once

#include <array>
#include <optional>
#include <vector>

#include "puzzle/colour.h"
#include "puzzle/cubie.h"
#include "puzzle/puzzle_choice.h"

// A puzzle at rest with whole-number corners. At rest every corner of the model lies on the
// integer lattice, so this form is exact: it is what the kept file holds.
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

// A rotation that maps the lattice onto itself, as the images of the x, y and z axes.
using Vec3 = std::array<int, 3>;
using Rotation = std::array<Vec3, 3>;

// The centre of slot (i, j, k) of an order-n puzzle.
constexpr Vec3 SlotCentre(int i, int j, int k, int n) {
  return {2 * j - n - 1, 2 * i - n - 1, 2 * k - n - 1};
}

// The rotation that turns the base cubie (corners 1..8 as WriteBaseCubie lays them out) about
// its centre onto this cubie about `centre`; nothing if the cubie is not such a cube of edge 2
// there (off the slot, stretched, mirrored, corners mixed up).
std::optional<Rotation> RigidTurn(const LatticeCubie& cubie, const Vec3& centre);
