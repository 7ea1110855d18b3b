/*
 * Builds the grid to be drawn from a whole copy of the model: three fixed rotations turn the
 * copy's corners, then the centres are averaged from them, leaving ModelGrid itself unturned.
 */
#include "puzzle/view_grid.h"

#include <cmath>

namespace {

constexpr double kTilt = -0.12391837689159739996;  // -7.1 degrees, in the x-y plane
constexpr double kTurn = -0.3490658503988659154;   // -20 degrees, in the y-z and x-z planes

void Rotate(double& a, double& b, double cos_t, double sin_t) {
  // Both results need the old a and b, hence the temporaries; at -20 degrees (1, 0) becomes about
  // (0.94, -0.34).
  const double a2 = a * cos_t - b * sin_t;
  const double b2 = a * sin_t + b * cos_t;
  a = a2;
  b = b2;
}

}  // namespace

void RotateView(TPoint3& p) {
  static const double kCosTilt = std::cos(kTilt), kSinTilt = std::sin(kTilt);
  static const double kCosTurn = std::cos(kTurn), kSinTurn = std::sin(kTurn);
  // The order matters: each rotation works on coordinates the previous one changed.
  Rotate(p.x, p.y, kCosTilt, kSinTilt);
  Rotate(p.y, p.z, kCosTurn, kSinTurn);
  Rotate(p.x, p.z, kCosTurn, kSinTurn);
}

void PrepareView(CubieGrid& grid, int n) {
  ForEachSlot(n, [&](int i, int j, int k) {
    for (int c = 1; c <= 8; ++c) RotateView(grid.at(i, j, k).Corner(c));
  });
  ForEachSlot(n, [&](int i, int j, int k) {
    TCubie& cubie = grid.at(i, j, k);
    TPoint3 sum{0, 0, 0};
    for (int c = 1; c <= 8; ++c) {
      sum.x += cubie.Corner(c).x;
      sum.y += cubie.Corner(c).y;
      sum.z += cubie.Corner(c).z;
    }
    // The old Centre is overwritten unread, so a stale one in the copied grid does no harm.
    cubie.Centre() = {sum.x / 8, sum.y / 8, sum.z / 8};
    for (int f = 1; f <= 6; ++f) {
      TPoint3 fs{0, 0, 0};
      for (int c : FaceCorners(f)) {
        fs.x += cubie.Corner(c).x;
        fs.y += cubie.Corner(c).y;
        fs.z += cubie.Corner(c).z;
      }
      cubie.FaceCentre(f) = {fs.x / 4, fs.y / 4, fs.z / 4};
    }
  });
}

void ShowModel(PuzzleState& state, int n) {
  state.ViewGrid = state.ModelGrid;
  PrepareView(state.ViewGrid, n);
}
