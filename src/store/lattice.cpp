#include "store/lattice.h"

#include <cmath>
#include <memory>

#include "cylinder/cylinder.h"
#include "puzzle/build.h"
#include "puzzle/history.h"
#include "puzzle/turns.h"

const PuzzleKind& KindOf(PuzzleChoice choice) {
  switch (choice) {
    case PuzzleChoice::Cube2:
      return kCube2;
    case PuzzleChoice::Cube4:
      return kCube4;
    case PuzzleChoice::Cylinder:
      return kCylinder;
    case PuzzleChoice::Cube3:
    default:
      return kCube3;
  }
}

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

// The pair of coordinates a turn about the axis changes, as TurnLayerCorners pairs them.
std::array<int, 2> TurnPlane(Axis axis) {
  switch (axis) {
    case Axis::Z:
      return {0, 1};
    case Axis::X:
      return {1, 2};
    case Axis::Y:
    default:
      return {0, 2};
  }
}

}  // namespace

const LatticePosition& SolvedPosition(PuzzleChoice choice) {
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
    if (IsCylinder(choice)) to.Shape() = from.shape;
  });
}

void TurnLayer(LatticePosition& position, Axis axis, int layer, int s) {
  const int n = position.n;
  const auto [u, v] = TurnPlane(axis);
  std::array<LatticeCubie, CubieGrid::kMaxOrder * CubieGrid::kMaxOrder> turned;
  for (int p = 1; p <= n; ++p) {
    for (int q = 1; q <= n; ++q) {
      const Slot from = LayerSlot(axis, layer, p, q);
      LatticeCubie& cubie = turned[(p - 1) * n + (q - 1)];
      cubie = position.at(from.i, from.j, from.k);
      // (u, v) turned by s * pi/2: cos 0, sin s.
      for (auto& corner : cubie.corners) {
        const int cu = corner[u], cv = corner[v];
        corner[u] = -s * cv;
        corner[v] = s * cu;
      }
    }
  }
  for (int p = 1; p <= n; ++p) {
    for (int q = 1; q <= n; ++q) {
      const int p2 = s > 0 ? n + 1 - q : q;
      const int q2 = s > 0 ? p : n + 1 - p;
      const Slot to = LayerSlot(axis, layer, p2, q2);
      position.at(to.i, to.j, to.k) = turned[(p - 1) * n + (q - 1)];
    }
  }
}

void ApplyLatticeMove(LatticePosition& position, const Move& move) {
  for (int layer = move.first; layer <= move.last; ++layer)
    TurnLayer(position, move.axis, layer, TurnSign(move));
}

void ApplyCodes(LatticePosition& position, const PuzzleKind& kind, std::string_view codes) {
  for (char code : codes) {
    const DecodedMove move = DecodeMove(kind, code);
    TurnLayer(position, move.axis, move.layer, ButtonDirection(move.axis));
  }
}
