// The turns from where the move log left the puzzle to a state given from the built one: they
// lead there exactly, and turns that undo each other are gone.
#include "play/set_up_moves.h"

#include <gtest/gtest.h>

#include <memory>

#include "puzzle/apply_move.h"
#include "puzzle/build.h"
#include "puzzle/notation.h"
#include "solve/pieces/facelets.h"

namespace {

std::vector<Move> Moves(const char* notation, int n) {
  const ParsedMoves parsed = ParseMoves(notation, n);
  EXPECT_TRUE(parsed.ok()) << notation;
  return parsed.moves;
}

std::optional<FaceletSheet> After(const std::vector<std::vector<Move>>& words, int n) {
  auto state = std::make_unique<PuzzleState>();
  BuildCube(*state, n);
  for (const auto& word : words)
    for (const Move& m : word) ApplyMove(*state, m, n);
  return SheetOf(state->ModelGrid, n);
}

TEST(MovesBetween, LeadsFromTheLoggedPuzzleToTheTargetAndCancelsWhatUndoesItself) {
  struct Case {
    int n;
    const char* log;
    const char* from_built;
    const char* shortest;  // the expected word, where it is known
  };
  const Case cases[] = {
      {3, "", "R U", "R U"},
      {3, "R U", "R U", ""},
      {3, "R U", "R U F", "F"},
      {3, "R U F'", "R", "F U'"},
      {3, "R R", "R'", "R"},  // R2 undone, then R': three times R' is R
      {3, "x y R2 M", "D2 F' E", nullptr},
      {2, "R U' F2", "U", nullptr},
      {4, "Rw 2U' F", "2R D2 Uw", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.log) + " -> " + c.from_built);
    const std::vector<Move> log = Moves(c.log, c.n);
    const std::vector<Move> target = Moves(c.from_built, c.n);
    const std::vector<Move> between = MovesBetween(log, target);
    EXPECT_EQ(After({log, between}, c.n), After({target}, c.n));
    if (c.shortest) {
      EXPECT_EQ(FormatMoves(between, c.n), c.shortest);
    }
  }
}

}  // namespace
