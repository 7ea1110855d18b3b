// The puzzle given by its stickers: the facelet string of the model after known turns, round
// trips of random states through the string and the solver, the turns that paint the built
// puzzle, and every fault the check names with the stickers it concerns.

#include "solve/pieces/facelets.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "puzzle/notation.h"
#include "solve_fixture.h"
#include "support/prebuilt_tables.h"
#include "support/puzzle_checks.h"

namespace {

// Edits of a sticker string: the character at `at` set to `to`, or swapped with the one at `with`.
struct Edit {
  int at;
  char to;  // 0: swap with `with`
  int with = -1;
};

std::string Edited(std::string text, const std::vector<Edit>& edits) {
  for (const Edit& e : edits) {
    if (e.to != 0)
      text[e.at] = e.to;
    else
      std::swap(text[e.at], text[e.with]);
  }
  return text;
}

std::unique_ptr<PuzzleState> After(SolvePuzzle puzzle, const std::string& notation) {
  auto state = Built(puzzle);
  const ParsedMoves parsed = ParseMoves(notation, OrderOf(puzzle));
  EXPECT_TRUE(parsed.ok()) << notation;
  Play(*state, parsed.moves, OrderOf(puzzle));
  return state;
}

std::string StringAfter(SolvePuzzle puzzle, const std::string& notation) {
  const auto state = After(puzzle, notation);
  const std::optional<FaceletSheet> sheet = SheetOf(state->ModelGrid, OrderOf(puzzle));
  EXPECT_TRUE(sheet.has_value()) << notation;
  return sheet ? FaceletString(*sheet) : std::string();
}

// Strings written out by hand from a real cube, not by any code here.
TEST(FaceletString, ModelAfterTurnsReadsAsAHandWrittenString) {
  const struct {
    const char* notation;
    const char* facelets;
  } kCases[] = {
      {"", "UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB"},
      {"R", "UUFUUFUUFRRRRRRRRRFFDFFDFFDDDBDDBDDBLLLLLLLLLUBBUBBUBB"},
      {"U", "UUUUUUUUUBBBRRRRRRRRRFFFFFFDDDDDDDDDFFFLLLLLLLLLBBBBBB"},
      {"F", "UUUUUULLLURRURRURRFFFFFFFFFRRRDDDDDDLLDLLDLLDBBBBBBBBB"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(StringAfter(SolvePuzzle::Cube3, c.notation), c.facelets) << c.notation;
    EXPECT_EQ(FaceletString(FaceletSheet::Solved(3)), kCases[0].facelets);
  }
  // The cylinder is read through its 3x3x3 core, and the same turns give the same strings.
  for (const auto& c : kCases)
    EXPECT_EQ(StringAfter(SolvePuzzle::Cylinder, c.notation), c.facelets) << c.notation;
}

// Random turns of each puzzle, written as notation: face turns, and on the 4x4x4 wide and
// inner-layer ones too.
std::string RandomNotation(SolvePuzzle puzzle, std::mt19937& random, int count) {
  static const char* kFaces[] = {"U", "R", "F", "D", "L", "B"};
  static const char* kSuffix[] = {"", "'", "2"};
  static const char* kDepth[] = {"", "w", "2"};
  std::string text;
  for (int t = 0; t < count; ++t) {
    const std::string face = kFaces[random() % 6];
    std::string turn = face;
    if (puzzle == SolvePuzzle::Cube4) {
      const char* depth = kDepth[random() % 3];
      turn = depth[0] == '2' ? "2" + face : face + depth;
    }
    text += turn + kSuffix[random() % 3] + " ";
  }
  return text;
}

::testing::AssertionResult Solved(const PuzzleState& state, SolvePuzzle puzzle) {
  if (puzzle == SolvePuzzle::Cylinder)
    return SolvedPicture(state.ModelGrid, Built(puzzle)->ModelGrid, 3, false);
  return EverySideOneColour(state.ModelGrid, OrderOf(puzzle));
}

// A state goes to its string and back, the answer for the string solves the model, and the
// turns that paint the built puzzle give exactly the sheet.
void RoundTrip(SolvePuzzle puzzle, const std::string& notation) {
  SCOPED_TRACE(notation);
  const int n = OrderOf(puzzle);
  auto state = After(puzzle, notation);
  const std::optional<FaceletSheet> sheet = SheetOf(state->ModelGrid, n);
  ASSERT_TRUE(sheet.has_value());
  const std::string text = FaceletString(*sheet);
  const FaceletParse parse = ParseFaceletString(text, n);
  ASSERT_TRUE(parse.sheet.has_value());
  EXPECT_EQ(FaceletString(*parse.sheet), text);
  EXPECT_TRUE(CheckFacelets(*parse.sheet, puzzle).ok());

  const SolveResult answer = SharedSolver().SolveFacelets(*parse.sheet, puzzle);
  ASSERT_EQ(answer.status, SolveResult::Status::Solved);
  const auto to_sheet = MovesToSheet(*parse.sheet, puzzle, answer);
  Play(*state, answer.Moves(), n);
  EXPECT_TRUE(Solved(*state, puzzle));

  ASSERT_TRUE(to_sheet.has_value());
  auto painted = Built(puzzle);
  Play(*painted, *to_sheet, n);
  EXPECT_EQ(SheetOf(painted->ModelGrid, n), sheet);
}

TEST(FaceletSolve, RandomStatesGoRoundThroughTheString) {
  const struct {
    SolvePuzzle puzzle;
    int states;
  } kPuzzles[] = {{SolvePuzzle::Cube2, 6}, {SolvePuzzle::Cube3, 6}, {SolvePuzzle::Cylinder, 4}};
  for (const auto& p : kPuzzles) {
    std::mt19937 random(1234 + static_cast<int>(p.puzzle));
    for (int s = 0; s < p.states; ++s) RoundTrip(p.puzzle, RandomNotation(p.puzzle, random, 30));
  }
}

// The cube held another way: centres not in U R F D L B order. Its answer ends turned as a
// whole, and the painting turns it that way first.
TEST(FaceletSolve, CubeHeldAnotherWay) {
  for (const char* notation : {"x y", "z'", "x2 R U F'", "y R2 D' B x'"}) {
    RoundTrip(SolvePuzzle::Cube3, notation);
    RoundTrip(SolvePuzzle::Cube2, notation);
  }
  RoundTrip(SolvePuzzle::Cylinder, "x y R U");
}

TEST(FaceletSolve, RandomFourByFourGoesRoundThroughTheString) {
  if (Cube4TablesTooSlowHere()) GTEST_SKIP() << "tables too slow to build under a sanitizer";
  std::mt19937 random(44);
  for (int s = 0; s < 2; ++s)
    RoundTrip(SolvePuzzle::Cube4, RandomNotation(SolvePuzzle::Cube4, random, 30));
  // Held another way.
  RoundTrip(SolvePuzzle::Cube4, "x y' Rw 2U F'");
  // A lone flipped pair of wings, painted by hand: a state turns reach, answered and painted.
  const std::string solved4 = FaceletString(FaceletSheet::Solved(4));
  const FaceletParse flipped =
      ParseFaceletString(Edited(solved4, {{13, 0, 32 + 1}, {14, 0, 32 + 2}}), 4);
  ASSERT_TRUE(flipped.sheet.has_value());
  const SolveResult answer = SharedSolver().SolveFacelets(*flipped.sheet, SolvePuzzle::Cube4);
  ASSERT_EQ(answer.status, SolveResult::Status::Solved);
  EXPECT_TRUE(MovesToSheet(*flipped.sheet, SolvePuzzle::Cube4, answer).has_value());
}

// Sticker indices on the 3x3x3 (and the cylinder): face * 9 + row * 3 + column, 0-based.
constexpr int U0 = 0, R0 = 9, F0 = 18, D0 = 27, L0 = 36, B0 = 45;

TEST(FaceletCheck, EveryFaultIsNamedWithItsStickers) {
  const std::string solved3 = FaceletString(FaceletSheet::Solved(3));
  const std::string solved2 = FaceletString(FaceletSheet::Solved(2));
  const std::string solved4 = FaceletString(FaceletSheet::Solved(4));
  const struct {
    const char* name;
    SolvePuzzle puzzle;
    std::string text;
    FaceletFault fault;
    std::vector<int> stickers;
  } kCases[] = {
      {"wrong length", SolvePuzzle::Cube3, solved3 + "U", FaceletFault::WrongLength, {}},
      {"wrong length for the puzzle", SolvePuzzle::Cube2, solved3, FaceletFault::WrongLength, {}},
      {"bad letter",
       SolvePuzzle::Cube3,
       Edited(solved3, {{20, 'X'}}),
       FaceletFault::BadLetter,
       {20}},
      {"empty sticker",
       SolvePuzzle::Cube3,
       Edited(solved3, {{F0 + 4, '.'}, {U0, '.'}}),
       FaceletFault::EmptySticker,
       {U0, F0 + 4}},
      // Ten R and eight U: every R and every U sticker concerned.
      {"colour count off",
       SolvePuzzle::Cube2,
       Edited(solved2, {{0, 'R'}}),
       FaceletFault::ColourCount,
       {1, 2, 3, 0, 4, 5, 6, 7}},
      // UF edge shows U and D: its F sticker swapped with a D edge sticker (DF shows F, F).
      {"opposite colours on an edge",
       SolvePuzzle::Cube3,
       Edited(solved3, {{F0 + 1, 0, D0 + 1}}),
       FaceletFault::OppositeColours,
       {7, F0 + 1}},
      // URF corner with its R and F stickers swapped: the mirror of a corner.
      {"mirrored corner",
       SolvePuzzle::Cube3,
       Edited(solved3, {{R0, 0, F0 + 2}}),
       FaceletFault::MirroredCorner,
       {8, R0, F0 + 2}},
      // UR painted as a second UF (its R sticker F) and DF as a second DR (its F sticker R).
      {"piece twice",
       SolvePuzzle::Cube3,
       Edited(solved3, {{R0 + 1, 'F'}, {F0 + 7, 'R'}}),
       FaceletFault::DuplicatePiece,
       {5, R0 + 1, 7, F0 + 1, D0 + 1, F0 + 7, D0 + 5, R0 + 7}},
      {"twisted corner",
       SolvePuzzle::Cube3,
       Edited(solved3, {{8, 'F'}, {F0 + 2, 'R'}, {R0, 'U'}}),
       FaceletFault::CornerTwist,
       {8, R0, F0 + 2}},
      {"twisted corner of the 2x2x2",
       SolvePuzzle::Cube2,
       Edited(solved2, {{3, 'F'}, {8 + 1, 'R'}, {4, 'U'}}),
       FaceletFault::CornerTwist,
       {3, 4, 9}},
      {"flipped edge",
       SolvePuzzle::Cube3,
       Edited(solved3, {{7, 0, F0 + 1}}),
       FaceletFault::EdgeFlip,
       {7, F0 + 1}},
      // UF and UR swapped: their U stickers alike, F and R exchanged.
      {"two edges swapped",
       SolvePuzzle::Cube3,
       Edited(solved3, {{F0 + 1, 0, R0 + 1}}),
       FaceletFault::Parity,
       {5, 7, R0 + 1, F0 + 1}},
      {"mirrored centres",
       SolvePuzzle::Cube3,
       Edited(solved3, {{R0 + 4, 0, L0 + 4}}),
       FaceletFault::CentreArrangement,
       {4, R0 + 4, F0 + 4, D0 + 4, L0 + 4, B0 + 4}},
      // On the 4x4x4 the U-F wing on the left turned in place: it pairs with the other U-F
      // wing's place, which is then there twice.
      {"wing that pairs with nothing",
       SolvePuzzle::Cube4,
       Edited(solved4, {{13, 0, 32 + 1}}),
       FaceletFault::UnpairedWing,
       {13, 14, 32 + 1, 32 + 2}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const int n = OrderOf(c.puzzle);
    const FaceletParse parse = ParseFaceletString(c.text, n);
    FaceletCheck check = parse.check;
    if (parse.sheet) {
      EXPECT_TRUE(parse.check.ok());
      check = CheckFacelets(*parse.sheet, c.puzzle);
      const SolveResult result = SharedSolver().SolveFacelets(*parse.sheet, c.puzzle);
      EXPECT_EQ(result.status, SolveResult::Status::Unreachable);
      EXPECT_EQ(result.fault, SolveFaultOf(c.fault));
      EXPECT_FALSE(MovesToSheet(*parse.sheet, c.puzzle, result).has_value());
    }
    std::vector<int> expected = c.stickers;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(check.fault, c.fault);
    EXPECT_EQ(check.stickers, expected);
  }
}

// What the check lets through: the 2x2x2's corners in any order, and the 4x4x4's parity cases.
TEST(FaceletCheck, StatesTurnsReachAreAccepted) {
  const std::string solved2 = FaceletString(FaceletSheet::Solved(2));
  // The 2x2x2's UFR and UBR corners swapped: U stickers alike, F/R/B moved round.
  const std::string swapped = Edited(solved2, {{4, 'B'}, {8 + 1, 'R'}, {20, 'R'}, {5, 'F'}});
  const FaceletParse two = ParseFaceletString(swapped, 2);
  ASSERT_TRUE(two.sheet.has_value());
  EXPECT_TRUE(CheckFacelets(*two.sheet, SolvePuzzle::Cube2).ok());
  // The 4x4x4's U-F edge with both wings turned over: a flipped pair, reachable by turns.
  const std::string solved4 = FaceletString(FaceletSheet::Solved(4));
  const FaceletParse four =
      ParseFaceletString(Edited(solved4, {{13, 0, 32 + 1}, {14, 0, 32 + 2}}), 4);
  ASSERT_TRUE(four.sheet.has_value());
  EXPECT_TRUE(CheckFacelets(*four.sheet, SolvePuzzle::Cube4).ok());
}

}  // namespace
