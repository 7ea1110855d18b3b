/*
 * Converts between the model's floating-point corners and exact integer ones, and recognises how a
 * cubie is turned. ToLattice rounds a model at rest and WriteToGrid puts such a position back;
 * SolvedPosition runs a fresh build through ToLattice once per puzzle and keeps the result.
 * RigidTurn works on the integer form alone and yields the rotation that took the base cubie to a
 * given one.
 */
#include "store/lattice.h"

#include <cmath>
#include <memory>

#include "cylinder/cylinder.h"
#include "puzzle/build.h"

namespace {

LatticePosition BuildSolved(PuzzleChoice choice) {
  auto state = std::make_unique<PuzzleState>();
  BeginSelection(*state);
  if (IsCylinder(choice)) {
    BuildCylinder(*state);
  } else {
    BuildCube(*state, KindOf(choice).n);
  }
  // A fresh build lies exactly on the lattice.
  return *ToLattice(state->ModelGrid, choice, 0.0);
}

}  // namespace

const LatticePosition& SolvedPosition(PuzzleChoice choice) {
  // Built on the first call. Each entry's place must equal the number of its PuzzleChoice, because
  // the cast below is the index.
  static const std::array<LatticePosition, kPuzzleChoices> kSolved{
      BuildSolved(PuzzleChoice::Cube3), BuildSolved(PuzzleChoice::Cube2),
      BuildSolved(PuzzleChoice::Cube4), BuildSolved(PuzzleChoice::Cylinder)};
  return kSolved[static_cast<int>(choice)];
}

std::optional<LatticePosition> ToLattice(const CubieGrid& model, PuzzleChoice choice,
                                         double tolerance) {
  const int n = KindOf(choice).n;
  LatticePosition position{n, std::vector<LatticeCubie>(static_cast<std::size_t>(n * n * n))};
  bool on_lattice = true;
  // With a tolerance of 0.01, 0.995 becomes 1, while 0.98 clears the flag. The flag is shared by
  // all corners and read only after the last slot.
  const auto snap = [&](double v) {
    const double r = std::nearbyint(v);
    if (!(std::fabs(v - r) <= tolerance)) on_lattice = false;  // also catches NaN
    return static_cast<int>(r);
  };
  ForEachSlot(n, [&](int i, int j, int k) {
    const TCubie& from = model.at(i, j, k);
    LatticeCubie& to = position.at(i, j, k);
    for (int c = 1; c <= 8; ++c) {
      const TPoint3& p = from.Corner(c);
      to.corners[c - 1] = {snap(p.x), snap(p.y), snap(p.z)};
    }
    for (int f = 1; f <= 6; ++f) to.colours[f - 1] = from.FaceColour(f);
    to.shape = IsCylinder(choice) ? from.Shape() : shape::kFull;
  });
  if (!on_lattice) return std::nullopt;
  return position;
}

void WriteToGrid(const LatticePosition& position, PuzzleChoice choice, CubieGrid& model) {
  ForEachSlot(position.n, [&](int i, int j, int k) {
    const LatticeCubie& from = position.at(i, j, k);
    TCubie& to = model.at(i, j, k);
    for (int c = 1; c <= 8; ++c) {
      const auto& p = from.corners[c - 1];
      to.Corner(c) = {static_cast<double>(p[0]), static_cast<double>(p[1]),
                      static_cast<double>(p[2])};
    }
    for (int f = 1; f <= 6; ++f) to.FaceColour(f) = from.colours[f - 1];
    // A cube's own shapes stay as they are, matching ToLattice, which reports kFull for them
    // without looking.
    if (IsCylinder(choice)) to.Shape() = from.shape;
  });
}

std::optional<Rotation> RigidTurn(const LatticeCubie& cubie, const Vec3& centre) {
  // Base corners 1..8 relative to the base cubie's centre.
  static constexpr Vec3 kBase[8] = {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1},
                                    {-1, -1, 1},  {-1, 1, 1},  {1, 1, 1},  {1, -1, 1}};
  Vec3 d[8];
  // Each corner must lie one unit from the centre along every axis. Slot (1, 1, 1) of order 3 has
  // its centre at (-2, -2, -2), so its coordinates can only be -3 or -1.
  for (int c = 0; c < 8; ++c) {
    for (int a = 0; a < 3; ++a) {
      // Wide enough for any int a hostile file may hold.
      const long long v = static_cast<long long>(cubie.corners[c][a]) - centre[a];
      if (v != 1 && v != -1) return std::nullopt;
      d[c][a] = static_cast<int>(v);
    }
  }
  // Corners 4, 2 and 5 lie one edge from corner 1 along x, y and z.
  Rotation r;
  // The differences are -2, 0 or 2, so halving is exact. For an unturned cubie corner 4 minus
  // corner 1 is (2, 0, 0), giving the x axis (1, 0, 0).
  for (int a = 0; a < 3; ++a) {
    r[0][a] = (d[3][a] - d[0][a]) / 2;
    r[1][a] = (d[1][a] - d[0][a]) / 2;
    r[2][a] = (d[4][a] - d[0][a]) / 2;
  }
  const auto& [cx, cy, cz] = r;
  const int det = cx[0] * (cy[1] * cz[2] - cy[2] * cz[1]) -
                  cx[1] * (cy[0] * cz[2] - cy[2] * cz[0]) + cx[2] * (cy[0] * cz[1] - cy[1] * cz[0]);
  // A mirrored cubie gives -1, a flattened one 0.
  if (det != 1) return std::nullopt;
  // The axes came from corners 1, 2, 4 and 5 only; this places corners 3, 6, 7 and 8 as well, and
  // refuses skewed axes whose determinant happens to be 1.
  for (int c = 0; c < 8; ++c) {
    for (int a = 0; a < 3; ++a) {
      if (cx[a] * kBase[c][0] + cy[a] * kBase[c][1] + cz[a] * kBase[c][2] != d[c][a])
        return std::nullopt;
    }
  }
  return r;
}
