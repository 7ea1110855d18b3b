#include "solve/optimal/symmetric_start.h"

#include <array>

#include "solve/two_phase/cube_symmetry.h"

namespace {

constexpr int kTurns = 18;

// Per symmetry, the turn it makes of each turn (a mirror makes a clockwise turn of one face a
// counter-clockwise turn of another or the same face).
struct TurnImages {
  std::array<std::array<std::uint8_t, kTurns>, kSymmetries> of{};
  TurnImages() {
    for (int s = 0; s < kSymmetries; ++s)
      for (int t = 0; t < kTurns; ++t)
        of[s][t] = static_cast<std::uint8_t>(
            TurnMaking(Conjugate(Apply(CubeState{}, FaceTurn::FromIndex(t)), s)));
  }
};

const TurnImages& Images() {
  static const TurnImages images;
  return images;
}

}  // namespace

int TurnMaking(const CubeState& turned) {
  for (int g = 0; g < kTurns; ++g)
    if (Apply(CubeState{}, FaceTurn::FromIndex(g)) == turned) return g;
  return -1;
}

SymmetrySet SymmetriesOf(const CubeState& state) {
  SymmetrySet set = kIdentityOnly;
  for (int s = 1; s < kSymmetries; ++s)
    if (Conjugate(state, s) == state) set |= SymmetrySet{1} << s;
  return set;
}

SymmetrySet KeepingTurn(SymmetrySet set, int turn) {
  SymmetrySet kept = 0;
  for (int s = 0; s < kSymmetries; ++s)
    if ((set >> s & 1) != 0 && Images().of[s][turn] == turn) kept |= SymmetrySet{1} << s;
  return kept;
}

bool FirstOfItsKind(int turn, SymmetrySet set) {
  for (int s = 0; s < kSymmetries; ++s)
    if ((set >> s & 1) != 0 && Images().of[s][turn] < turn) return false;
  return true;
}
