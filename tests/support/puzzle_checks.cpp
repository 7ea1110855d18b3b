/*
 * Judges a puzzle by where the corners of its cubies lie. In a slot (i, j, k), i counts along y, j
 * along x and k along z, each from 1 to n. StickerFacing turns corner positions into the colour
 * seen from one side, and both solved-look checks build on it. SameModel compares corner by
 * corner, so it also notices a cubie spun in place. HistoryUndoesToSolved joins the parts:
 * ModelAfterHistory replays the codes, SolvedState builds the goal and SameModel compares the two.
 */
#include "support/puzzle_checks.h"

#include <cmath>
#include <vector>

#include "cylinder/cylinder.h"
#include "puzzle/build.h"
#include "puzzle/history.h"
#include "puzzle/turns.h"

namespace {

// Averages the given corner numbers; the list must not be empty, since its size is the divisor.
TPoint3 Mean(const TCubie& c, std::initializer_list<int> corners) {
  TPoint3 m{0, 0, 0};
  for (int n : corners) {
    m.x += c.Corner(n).x;
    m.y += c.Corner(n).y;
    m.z += c.Corner(n).z;
  }
  const double count = static_cast<double>(corners.size());
  return {m.x / count, m.y / count, m.z / count};
}

}  // namespace

// Compares each face's centre with the cubie's centre. Cubies are 2 wide, so at rest a face's
// centre lies 1 away along one axis and 0 along the others; the 0.5 threshold sits midway and
// ignores rounding. Front is towards negative z, top towards positive y, right towards positive x.
// The first matching face wins.
Colour StickerFacing(const CubieGrid& model, int /*n*/, int i, int j, int k, Facing dir) {
  const TCubie& c = model.at(i, j, k);
  const TPoint3 centre = Mean(c, {1, 2, 3, 4, 5, 6, 7, 8});
  for (int f = 1; f <= 6; ++f) {
    const auto& row = FaceCorners(f);
    const TPoint3 fc = Mean(c, {row[0], row[1], row[2], row[3]});
    const double dx = fc.x - centre.x, dy = fc.y - centre.y, dz = fc.z - centre.z;
    bool match = false;
    switch (dir) {
      case Facing::Front:
        match = dz < -0.5;
        break;
      case Facing::Back:
        match = dz > 0.5;
        break;
      case Facing::Top:
        match = dy > 0.5;
        break;
      case Facing::Bottom:
        match = dy < -0.5;
        break;
      case Facing::Right:
        match = dx > 0.5;
        break;
      case Facing::Left:
        match = dx < -0.5;
        break;
    }
    if (match) return c.FaceColour(f);
  }
  return 0xFFFFFFFF;  // no face points that way: the cubie is not at rest
}

::testing::AssertionResult SlotsAtRest(const CubieGrid& model, int n, double tol) {
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      for (int k = 1; k <= n; ++k) {
        const TCubie& c = model.at(i, j, k);
        // The low corner of the slot's cube, with the whole puzzle centred on the origin. For n =
        // 3 the slot (3, 3, 1) starts at x = 1, y = 1, z = -3 and spans 2 each way, which puts its
        // centre at (2, 2, -2).
        const double x0 = 2 * j - n - 2, y0 = 2 * i - n - 2, z0 = 2 * k - n - 2;
        bool seen[8] = {};
        for (int m = 1; m <= 8; ++m) {
          const TPoint3& p = c.Corner(m);
          const double bx = p.x - x0, by = p.y - y0, bz = p.z - z0;
          // Each corner must sit on one of the 8 corners of the slot's cube, each used once.
          const auto snap = [&](double v) -> int {
            if (std::fabs(v) <= tol) return 0;
            if (std::fabs(v - 2) <= tol) return 1;
            return -1;
          };
          const int sx = snap(bx), sy = snap(by), sz = snap(bz);
          if (sx < 0 || sy < 0 || sz < 0)
            return ::testing::AssertionFailure()
                   << "corner " << m << " of slot (" << i << "," << j << "," << k << ") at (" << p.x
                   << "," << p.y << "," << p.z << ") is off the slot's lattice";
          // Packs the three 0 or 1 steps into a number from 0 to 7: sx = 1, sy = 0, sz = 1 gives
          // 5. Eight corners with no repeat therefore fill all eight points.
          const int idx = sx * 4 + sy * 2 + sz;
          if (seen[idx])
            return ::testing::AssertionFailure()
                   << "slot (" << i << "," << j << "," << k << ") has two corners on one point";
          seen[idx] = true;
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameModel(const CubieGrid& a, const CubieGrid& b, int n, double tol,
                                     bool compare_shape) {
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      for (int k = 1; k <= n; ++k) {
        const TCubie& ca = a.at(i, j, k);
        const TCubie& cb = b.at(i, j, k);
        for (int m = 1; m <= 8; ++m) {
          // Corners are matched by number, not by position, so a cubie that fills the right slot
          // but is turned in it counts as different.
          const TPoint3 &p = ca.Corner(m), &q = cb.Corner(m);
          if (std::fabs(p.x - q.x) > tol || std::fabs(p.y - q.y) > tol ||
              std::fabs(p.z - q.z) > tol)
            return ::testing::AssertionFailure()
                   << "slot (" << i << "," << j << "," << k << ") corner " << m << " differs";
        }
        for (int f = 1; f <= 6; ++f) {
          if (ca.FaceColour(f) != cb.FaceColour(f))
            return ::testing::AssertionFailure() << "slot (" << i << "," << j << "," << k
                                                 << ") face " << f << " has another colour";
        }
        if (compare_shape && ca.Shape() != cb.Shape())
          return ::testing::AssertionFailure()
                 << "slot (" << i << "," << j << "," << k << ") has another shape";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Plays the codes from the front, without reversing or inverting them. The whole state is copied
// because SettleLayer takes a PuzzleState, not only its grid; the caller's state stays as it was.
CubieGrid ModelAfterHistory(const PuzzleState& state, const PuzzleKind& kind) {
  auto copy = std::make_unique<PuzzleState>(state);
  for (char code : state.MoveHistory) {
    const DecodedMove move = DecodeMove(kind, code);
    // One sign drives both the corner turn and the settling, which must agree on the direction.
    // Each turn is settled before the next code is decoded, because that code names its layer by
    // slot.
    const int s = ButtonDirection(move.axis);
    TurnLayerCorners(copy->ModelGrid, move.axis, move.layer, s * kQuarterTurn, kind.n);
    SettleLayer(*copy, move.axis, move.layer, kind.n, s);
  }
  return copy->ModelGrid;
}

// The flag, not the kind, picks the build: a cylinder kind passed without it would give a cube of
// order kind.n.
std::unique_ptr<PuzzleState> SolvedState(const PuzzleKind& kind, bool cylinder) {
  auto state = std::make_unique<PuzzleState>();
  BeginSelection(*state);
  if (cylinder) {
    BuildCylinder(*state);
  } else {
    BuildCube(*state, kind.n);
  }
  return state;
}

::testing::AssertionResult HistoryUndoesToSolved(const PuzzleState& state, const PuzzleKind& kind,
                                                 bool cylinder) {
  const auto solved = SolvedState(kind, cylinder);
  // Each quarter turn leaves errors of a few 1e-16; long histories stay far below 1e-9.
  return SameModel(ModelAfterHistory(state, kind), solved->ModelGrid, kind.n, 1e-9, cylinder);
}

::testing::AssertionResult EverySideOneColour(const CubieGrid& model, int n) {
  // The slot of the side's sticker (p, q) for each direction, and the side's name.
  struct Side {
    Facing dir;
    const char* name;
  };
  const Side kSides[] = {{Facing::Front, "front"},   {Facing::Top, "top"},
                         {Facing::Right, "right"},   {Facing::Back, "back"},
                         {Facing::Bottom, "bottom"}, {Facing::Left, "left"}};
  std::vector<Colour> seen;
  for (const Side& side : kSides) {
    Colour first = 0;
    for (int p = 1; p <= n; ++p) {
      for (int q = 1; q <= n; ++q) {
        // One index is fixed at the side's outer layer and p and q run over the other two. For n =
        // 3, the right side with p = 2 and q = 1 reads slot (2, 3, 1).
        int i = p, j = q, k = p;
        switch (side.dir) {
          case Facing::Front:
            i = p, j = q, k = 1;
            break;
          case Facing::Back:
            i = p, j = q, k = n;
            break;
          case Facing::Top:
            i = n, j = p, k = q;
            break;
          case Facing::Bottom:
            i = 1, j = p, k = q;
            break;
          case Facing::Right:
            i = p, j = n, k = q;
            break;
          case Facing::Left:
            i = p, j = 1, k = q;
            break;
        }
        const Colour c = StickerFacing(model, n, i, j, k, side.dir);
        if (p == 1 && q == 1) first = c;
        // Black and the no-face value are refused outright; otherwise a side showing nothing but
        // one of them would pass as uniform.
        if (c != first || c == 0 || c == 0xFFFFFFFF)
          return ::testing::AssertionFailure()
                 << "the " << side.name << " side is not one colour at (" << i << ", " << j << ", "
                 << k << ")";
      }
    }
    // Only differences between sides matter, not which colour is where, so a solved cube turned as
    // a whole still passes.
    for (Colour other : seen)
      if (other == first) return ::testing::AssertionFailure() << "two sides show colour " << first;
    seen.push_back(first);
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult LooksSolvedCylinder(const CubieGrid& model, const CubieGrid& solved) {
  const Facing kDirs[] = {Facing::Front, Facing::Top,    Facing::Right,
                          Facing::Back,  Facing::Bottom, Facing::Left};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      for (int k = 1; k <= 3; ++k) {
        const TCubie& a = model.at(i, j, k);
        const TCubie& b = solved.at(i, j, k);
        if (a.Shape() != b.Shape())
          return ::testing::AssertionFailure() << "shape at " << i << j << k;
        // Inner directions are compared too. Where no face points in a direction, both grids must
        // give the no-face value to count as equal.
        for (Facing d : kDirs)
          if (StickerFacing(model, 3, i, j, k, d) != StickerFacing(solved, 3, i, j, k, d))
            return ::testing::AssertionFailure() << "sticker at " << i << j << k;
        // Corner numbers travel with the cubie, so a full one spun in place has other numbers at
        // the same points although its stickers match. Wedges go on to the corner comparison.
        if (a.Shape() == shape::kFull) continue;
        for (int c = 1; c <= 8; ++c)
          if (std::abs(a.Corner(c).x - b.Corner(c).x) > 1e-9 ||
              std::abs(a.Corner(c).y - b.Corner(c).y) > 1e-9 ||
              std::abs(a.Corner(c).z - b.Corner(c).z) > 1e-9)
            return ::testing::AssertionFailure() << "wedge turned at " << i << j << k;
      }
  return ::testing::AssertionSuccess();
}

// Only corner positions move; the colours stay with their faces. The top sticker goes to the
// right, the right one to the front and the front one to the top. The cubie still fills its slot,
// so SlotsAtRest keeps passing while EverySideOneColour fails on a cube that was solved.
void TwistFrontTopRightCorner(CubieGrid& model) {
  for (int n = 1; n <= 8; ++n) {
    TPoint3& c = model.at(3, 3, 1).Corner(n);
    // A separate copy, since c is a reference into the model and is overwritten next. The outer
    // corner (3, 3, -3) gives q = (1, 1, -1) and maps back to itself, as it lies on the axis; (1,
    // 1, -3) goes to (1, 3, -1).
    const TPoint3 q{c.x - 2, c.y - 2, c.z + 2};  // about the cubie's centre (2, 2, -2)
    c = {q.y + 2, -q.z + 2, -q.x - 2};           // a third of a turn about (1, 1, -1)
  }
}
