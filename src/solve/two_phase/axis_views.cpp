#include "solve/two_phase/axis_views.h"

#include <algorithm>

namespace {

// A third of a turn about the URF-DBL diagonal, carrying U to R, R to F and F to U, as the
// state it makes of the solved cube (worked out from the geometry as the face turns are).
constexpr CubeState kDiagonalTurn{{0, 4, 5, 1, 3, 7, 6, 2},
                                  {1, 2, 1, 2, 2, 1, 2, 1},
                                  {1, 8, 5, 9, 3, 11, 7, 10, 0, 4, 6, 2},
                                  {1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 1}};

struct Rotations {
  std::array<CubeState, 3> turn{};     // the diagonal turn 0, 1, 2 times
  std::array<CubeState, 3> inverse{};  // and its inverse
  // back[r][f]: the face whose turn the view under rotation r sees as a turn of face f.
  std::array<std::array<Face, kFaces>, 3> back{};

  Rotations() {
    for (int r = 0; r < 3; ++r) {
      turn[r] = r == 0 ? CubeState{} : Compose(turn[r - 1], kDiagonalTurn);
      inverse[r] = InverseOf(turn[r]);
      for (int f = 0; f < kFaces; ++f) {
        const CubeState seen = Conjugate(Apply(CubeState{}, {static_cast<Face>(f), 1}), r);
        for (int g = 0; g < kFaces; ++g) {
          if (Apply(CubeState{}, {static_cast<Face>(g), 1}) == seen) {
            back[r][g] = static_cast<Face>(f);
          }
        }
      }
    }
  }
  // Conjugation keeps products: a solution of the conjugate is the conjugate of a solution.
  CubeState Conjugate(const CubeState& s, int r) const {
    return Compose(Compose(inverse[r], s), turn[r]);
  }
};

const Rotations& TheRotations() {
  static const Rotations rotations;
  return rotations;
}

}  // namespace

AxisView AxisViewAt(int view) {
  return {view % 3, view >= 3};
}

CubeState ViewOf(const CubeState& state, AxisView view) {
  const CubeState turned = TheRotations().Conjugate(state, view.rotation);
  return view.inverse ? InverseOf(turned) : turned;
}

std::vector<FaceTurn> FromView(const std::vector<FaceTurn>& view_turns, AxisView view) {
  std::vector<FaceTurn> turns;
  turns.reserve(view_turns.size());
  for (const FaceTurn& t : view_turns) {
    FaceTurn back{TheRotations().back[view.rotation][static_cast<int>(t.face)], t.quarters};
    // A solution of the inverse, played backwards with each turn undone, solves the state.
    if (view.inverse) back.quarters = static_cast<std::uint8_t>(4 - back.quarters);
    turns.push_back(back);
  }
  if (view.inverse) std::reverse(turns.begin(), turns.end());
  return turns;
}
