// Turns carried through whole-puzzle turns: checked against the named turns of the notation
// and against the engine's own quarter turns on all four puzzles.
#include "play/puzzle_rotation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/apply_move.h"
#include "puzzle/notation.h"
#include "rig.h"

namespace {

std::vector<Move> Parse(const std::string& text, int n) {
  const ParsedMoves parsed = ParseMoves(text, n);
  EXPECT_FALSE(parsed.error) << text;
  return parsed.moves;
}

PuzzleRotation After(const std::vector<Move>& wholes) {
  PuzzleRotation r;
  for (const Move& w : wholes) r.Then(w);
  return r;
}

// Every layer turn and wide turn of an order-n puzzle, both ways.
std::vector<Move> AllTurns(int n) {
  std::vector<Move> moves;
  for (Axis axis : {Axis::X, Axis::Y, Axis::Z}) {
    for (int dir : {+1, -1}) {
      for (int layer = 1; layer <= n; ++layer) moves.push_back(LayerMove(axis, layer, dir));
      moves.push_back(Move{axis, 1, n - 1, dir});
    }
  }
  return moves;
}

}  // namespace

// After a whole-puzzle turn the same cubies sit in another layer: the layer turns named as a
// cuber names them.
TEST(PuzzleRotation, CarriesATurnToTheLayerItsCubiesWentTo) {
  struct Case {
    int n;
    const char* wholes;
    const char* turn;
    const char* carried;
  };
  const Case cases[] = {
      {3, "y", "R", "F"},   {3, "y", "F'", "L'"},    {3, "y'", "R", "B"},   {3, "x", "F", "U"},
      {3, "x", "U'", "B'"}, {3, "z", "U", "R"},      {3, "x2", "U", "D"},   {3, "y", "U", "U"},
      {3, "x y", "F", "U"}, {4, "y", "2R", "2F"},    {4, "y", "Rw", "Fw"},  {2, "z'", "R2", "U2"},
      {3, "y z", "R", "F"}, {3, "y y'", "L'", "L'"}, {4, "x'", "2U", "2F"}, {3, "y", "M", "S'"},
      {3, "z y", "R", "D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.wholes) + " then " + c.turn);
    const PuzzleRotation r = After(Parse(c.wholes, c.n));
    std::vector<Move> carried;
    for (const Move& m : Parse(c.turn, c.n)) carried.push_back(r.Carry(m, c.n));
    EXPECT_EQ(FormatMoves(carried, c.n), c.carried);
  }
}

// Turning the cubies first and then the whole puzzle ends where the whole puzzle turned first
// and then the carried turn do, for every turn and every whole turn of every puzzle.
TEST(PuzzleRotation, CarriedTurnCommutesWithTheWholeTurnsOnEveryPuzzle) {
  for (const PuzzleUnderTest* p : {&kPocket, &kZekor, &kMaster, &kWalze}) {
    SCOPED_TRACE(p->name);
    const int n = p->kind->n;
    const std::vector<std::vector<Move>> wholes = {
        {WholeMove(Axis::X, n, +1)},
        {WholeMove(Axis::Y, n, -1)},
        {WholeMove(Axis::Z, n, +1)},
        {WholeMove(Axis::Y, n, +1), WholeMove(Axis::X, n, -1)},
        {WholeMove(Axis::Z, n, -1), WholeMove(Axis::Z, n, -1), WholeMove(Axis::X, n, +1)}};
    for (const std::vector<Move>& w : wholes) {
      const PuzzleRotation r = After(w);
      for (const Move& m : AllTurns(n)) {
        auto first = SolvedState(*p->kind, p->cylinder);
        ApplyMove(*first, m, n);
        for (const Move& whole : w) ApplyMove(*first, whole, n);
        auto carried = SolvedState(*p->kind, p->cylinder);
        for (const Move& whole : w) ApplyMove(*carried, whole, n);
        ApplyMove(*carried, r.Carry(m, n), n);
        ASSERT_TRUE(SameModel(first->ModelGrid, carried->ModelGrid, n, 1e-9, p->cylinder))
            << FormatMoves({m}, n) << " through " << FormatMoves(w, n);
      }
    }
  }
}

// What turned since an earlier moment is the later whole turns alone; four equal quarter
// turns are no rotation.
TEST(PuzzleRotation, SinceIsTheTurnsAfterTheEarlierMoment) {
  const std::vector<Move> early = Parse("x y'", 3), late = Parse("z x' y", 3);
  PuzzleRotation now = After(early);
  for (const Move& m : late) now.Then(m);
  EXPECT_EQ(now.Since(After(early)), After(late));
  EXPECT_EQ(After(Parse("y y y y", 3)), PuzzleRotation());
  EXPECT_NE(After(Parse("y y y", 3)), PuzzleRotation());
}
