/*
 * Checks the piece-level cube model by playing face turns from the solved state and comparing the
 * results with group facts and with the stickers seen on a real cube. The algebraic tests compare
 * whole states, built through ApplyAll and counted through OrderOf, while the sticker test turns a
 * state back into colours with CornerSticker and EdgeSticker. Orders and inverses would come out
 * the same if each turn ran backwards, so the sticker test is what fixes the direction of turning.
 */
#include "solve/pieces/cube_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const CubeState kSolved{};

CubeState ApplyAll(CubeState state, const std::vector<FaceTurn>& turns) {
  for (const FaceTurn& turn : turns) state = Apply(state, turn);
  return state;
}

// How many times `turns` must be played from solved to come back.
int OrderOf(const std::vector<FaceTurn>& turns) {
  CubeState state = ApplyAll(kSolved, turns);
  int order = 1;
  // The cap ends the loop when a faulty turn never leads back; it lies above 1260, the largest
  // order a sequence of cube turns can have.
  while (!(state == kSolved) && order < 2000) {
    state = ApplyAll(state, turns);
    ++order;
  }
  return order;
}

// The colour (home face) shown by the sticker of a position that faces `face`.
Face CornerSticker(const CubeState& s, Corner pos, Face face) {
  for (int k = 0; k < 3; ++k) {
    // A twist of co puts the piece's sticker j in slot j + co, so slot k shows sticker k - co; the
    // added 3 keeps that from going negative. With k = 0 and co = 1 it reads sticker 2.
    if (kCornerFaces[pos][k] == face) return kCornerFaces[s.cp[pos]][(k + 3 - s.co[pos]) % 3];
  }
  ADD_FAILURE() << "corner has no such sticker";
  return face;
}
Face EdgeSticker(const CubeState& s, Edge pos, Face face) {
  for (int k = 0; k < 2; ++k) {
    // Modulo 2, adding the flip and subtracting it are the same, so no offset is needed here.
    if (kEdgeFaces[pos][k] == face) return kEdgeFaces[s.ep[pos]][(k + s.eo[pos]) % 2];
  }
  ADD_FAILURE() << "edge has no such sticker";
  return face;
}

constexpr FaceTurn R{Face::R, 1}, U{Face::U, 1}, Ri{Face::R, 3}, Ui{Face::U, 3};

TEST(CubeState, EveryTurnHasOrderFourAndItsInverseIsThreeQuarters) {
  for (int f = 0; f < kFaces; ++f) {
    const Face face = static_cast<Face>(f);
    SCOPED_TRACE(f);
    EXPECT_EQ(OrderOf({{face, 1}}), 4);
    EXPECT_EQ(OrderOf({{face, 2}}), 2);
    const CubeState once = Apply(kSolved, {face, 1});
    EXPECT_EQ(Apply(kSolved, {face, 3}), InverseOf(once));
    EXPECT_EQ(Apply(once, {face, 1}), Apply(kSolved, {face, 2}));
  }
}

TEST(CubeState, KnownOrdersOfShortSequences) {
  EXPECT_EQ(OrderOf({R, U}), 105);
  EXPECT_EQ(OrderOf({R, U, Ri, Ui}), 6);
  EXPECT_EQ(OrderOf({R, {Face::U, 2}}), 30);
  EXPECT_EQ(OrderOf({{Face::R, 2}, {Face::U, 2}}), 6);
  // Opposite faces commute: R L has the order of a single quarter turn.
  EXPECT_EQ(OrderOf({R, {Face::L, 1}}), 4);
}

TEST(CubeState, SuperflipCommutesWithEveryTurn) {
  CubeState superflip;
  superflip.eo.fill(1);
  for (int index = 0; index < 18; ++index) {
    const FaceTurn turn = FaceTurn::FromIndex(index);
    // The left side plays the superflip first and then the turn, the right side the turn first.
    EXPECT_EQ(Apply(superflip, turn), Compose(Apply(kSolved, turn), superflip))
        << TurnsText(&turn, 1);
  }
}

TEST(CubeState, ComposeAgreesWithApplyAndInverseUndoes) {
  const std::vector<FaceTurn> a{R, {Face::F, 2}, {Face::D, 3}, {Face::B, 1}, {Face::L, 1}};
  const std::vector<FaceTurn> b{{Face::U, 2}, {Face::B, 3}, R, {Face::F, 1}, {Face::D, 1}};
  const CubeState sa = ApplyAll(kSolved, a);
  const CubeState sb = ApplyAll(kSolved, b);
  std::vector<FaceTurn> ab = a;
  ab.insert(ab.end(), b.begin(), b.end());
  // Compose takes the state that is played first as its left argument.
  EXPECT_EQ(Compose(sa, sb), ApplyAll(kSolved, ab));
  // Compose depends on the order of its arguments, so the inverse is tried on both sides.
  EXPECT_EQ(Compose(sa, InverseOf(sa)), kSolved);
  EXPECT_EQ(Compose(InverseOf(sa), sa), kSolved);
  EXPECT_EQ(InverseOf(InverseOf(sb)), sb);
}

// Which colour lands where after one clockwise quarter turn, as anyone holding a cube sees it.
TEST(CubeState, QuarterTurnsMoveStickersAsOnARealCube) {
  struct CornerSeen {
    Face turn;
    Corner pos;
    Face side;
    Face colour;
  };
  // After the turn, the sticker of pos on side must show colour. In the first row U carries the
  // corner from URF to UFL, so its F sticker ends on L. The R, DRB row checks that the turned face
  // keeps its own colour.
  const CornerSeen corners[] = {
      {Face::U, UFL, Face::L, Face::F}, {Face::U, ULB, Face::L, Face::F},  // F goes to L
      {Face::R, URF, Face::U, Face::F}, {Face::R, UBR, Face::U, Face::F},  // F goes up
      {Face::F, URF, Face::R, Face::U}, {Face::F, DFR, Face::R, Face::U},  // U goes to R
      {Face::D, DFR, Face::R, Face::F}, {Face::D, DRB, Face::R, Face::F},  // F goes to R
      {Face::L, UFL, Face::F, Face::U}, {Face::L, DLF, Face::F, Face::U},  // U goes to F
      {Face::B, ULB, Face::L, Face::U}, {Face::B, DBL, Face::L, Face::U},  // U goes to L
      {Face::R, DRB, Face::R, Face::R}, {Face::F, UFL, Face::L, Face::D},
  };
  for (const CornerSeen& c : corners) {
    const CubeState s = Apply(kSolved, {c.turn, 1});
    EXPECT_EQ(CornerSticker(s, c.pos, c.side), c.colour)
        << "turn " << int(c.turn) << " corner " << int(c.pos);
  }
  struct EdgeSeen {
    Face turn;
    Edge pos;
    Face side;
    Face colour;
  };
  const EdgeSeen edges[] = {
      {Face::U, UL, Face::L, Face::F}, {Face::R, UR, Face::U, Face::F},
      {Face::F, FR, Face::R, Face::U}, {Face::D, DR, Face::R, Face::F},
      {Face::L, FL, Face::F, Face::U}, {Face::B, BL, Face::L, Face::U},
      {Face::F, UF, Face::U, Face::L}, {Face::B, UB, Face::U, Face::R},
  };
  for (const EdgeSeen& e : edges) {
    const CubeState s = Apply(kSolved, {e.turn, 1});
    EXPECT_EQ(EdgeSticker(s, e.pos, e.side), e.colour)
        << "turn " << int(e.turn) << " edge " << int(e.pos);
  }
}

TEST(CubeState, TurnsTextWritesNotation) {
  const FaceTurn turns[] = {U, {Face::R, 2}, {Face::F, 3}, {Face::B, 1}};
  // One quarter has no suffix, two give 2 and three give the prime; spaces stand between turns
  // only.
  EXPECT_EQ(TurnsText(turns, 4), "U R2 F' B");
  EXPECT_EQ(TurnsText(turns, 0), "");
}

}  // namespace
