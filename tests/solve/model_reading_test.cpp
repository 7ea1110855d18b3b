// The model read as pieces: turning the real model and reading it agrees with turning the
// pieces, whole turns change nothing, and a model that no turns reach is named for its fault.

#include <functional>
#include <random>

#include "puzzle/notation.h"
#include "solve/pieces/model_pieces.h"
#include "solve/pieces/notation_turns.h"
#include "solve/pieces/upright_turns.h"
#include "solve_fixture.h"

namespace {

// Random face turns on the model: after each, the model reads as the pieces turned the same
// way. On the 3x3x3 the puzzle first stands some random way: the centres name the faces, so
// that reads as solved.
void CrossCheck(SolvePuzzle puzzle, int face_turns, bool stand_first, std::uint32_t seed) {
  const int n = OrderOf(puzzle);
  auto state = Built(puzzle);
  CubeState pieces;
  std::mt19937 rng(seed);
  if (stand_first) {
    for (int w = 0; w < 3; ++w)
      Play(*state, WholeTurnMoves(static_cast<int>(rng() % kWholeTurns)), n);
  }
  for (int step = 0; step < 40; ++step) {
    const int pick = static_cast<int>(rng() % face_turns);
    Play(*state, MovesOf(FaceTurn::FromIndex(pick), n), n);
    pieces = Apply(pieces, FaceTurn::FromIndex(pick));
    const PieceReading reading = n == 2 ? ReadCube2(state->ModelGrid) : ReadCube3(state->ModelGrid);
    ASSERT_EQ(reading.fault, SolveFault::None) << "step " << step;
    if (n == 2) {
      // The 2x2x2 is read by its corners alone.
      ASSERT_EQ(reading.state.cp, pieces.cp) << "step " << step;
      ASSERT_EQ(reading.state.co, pieces.co) << "step " << step;
    } else {
      ASSERT_EQ(reading.state, pieces) << "step " << step;
    }
  }
}

TEST(ModelReading, TurnedModelReadsAsTurnedPieces) {
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE(seed);
    CrossCheck(SolvePuzzle::Cube3, 18, true, seed);
    CrossCheck(SolvePuzzle::Cylinder, 18, true, seed);
    // The 2x2x2 keeps its down-back-left corner: U, R and F only.
    CrossCheck(SolvePuzzle::Cube2, 9, false, seed);
  }
}

TEST(ModelReading, TwoByTwoNamesFacesByItsFixedCorner) {
  // Turning D, L or B moves the fixed corner; the reading then sees the other seven corners
  // moved against it, which is the same state as turning the opposite face the same way.
  const char* kPairs[][2] = {{"D", "U"}, {"L'", "R'"}, {"B2", "F2"}};
  for (const auto& pair : kPairs) {
    SCOPED_TRACE(pair[0]);
    auto moved = Built(SolvePuzzle::Cube2);
    auto opposite = Built(SolvePuzzle::Cube2);
    Play(*moved, ParseMoves(pair[0], 2).moves, 2);
    Play(*opposite, ParseMoves(pair[1], 2).moves, 2);
    const PieceReading a = ReadCube2(moved->ModelGrid);
    const PieceReading b = ReadCube2(opposite->ModelGrid);
    ASSERT_EQ(a.fault, SolveFault::None);
    EXPECT_EQ(a.state, b.state);
  }
}

struct Fault {
  const char* name;
  SolvePuzzle puzzle;
  std::function<void(CubieGrid&, int n)> edit;
  SolveFault expected;
};

void PrintTo(const Fault& f, std::ostream* os) {
  *os << f.name;
}

void Cycle(Colour& a, Colour& b, Colour& c) {
  const Colour t = a;
  a = c;
  c = b;
  b = t;
}

// One corner turned in place: its three colours moved round.
void TwistCorner(CubieGrid& m, int n, std::initializer_list<Face> at) {
  const Face* f = at.begin();
  Cycle(StickerAt(m, n, at, f[0]), StickerAt(m, n, at, f[1]), StickerAt(m, n, at, f[2]));
}

void SwapPieces(CubieGrid& m, int n, std::initializer_list<Face> a, std::initializer_list<Face> b) {
  for (std::size_t s = 0; s < a.size(); ++s)
    std::swap(StickerAt(m, n, a, a.begin()[s]), StickerAt(m, n, b, b.begin()[s]));
}

using F = Face;
const Fault kFaults[] = {
    {"TwistedCorner", SolvePuzzle::Cube3,
     [](CubieGrid& m, int n) {
       TwistCorner(m, n, {F::U, F::R, F::F});
     },
     SolveFault::CornerTwist},
    {"FlippedEdge", SolvePuzzle::Cube3,
     [](CubieGrid& m, int n) {
       std::swap(StickerAt(m, n, {F::U, F::F}, F::U), StickerAt(m, n, {F::U, F::F}, F::F));
     },
     SolveFault::EdgeFlip},
    {"TwoEdgesSwapped", SolvePuzzle::Cube3,
     [](CubieGrid& m, int n) {
       SwapPieces(m, n, {F::U, F::F}, {F::U, F::R});
     },
     SolveFault::Parity},
    {"TwoCornersSwapped", SolvePuzzle::Cube3,
     [](CubieGrid& m, int n) {
       SwapPieces(m, n, {F::D, F::F, F::R}, {F::D, F::R, F::B});
     },
     SolveFault::Parity},
    {"TwistedCornerOfCylinder", SolvePuzzle::Cylinder,
     [](CubieGrid& m, int n) {
       TwistCorner(m, n, {F::D, F::L, F::F});
     },
     SolveFault::CornerTwist},
    {"TwoCornersTwistedBothWays", SolvePuzzle::Cube3,
     [](CubieGrid& m, int n) {
       TwistCorner(m, n, {F::U, F::R, F::F});
       TwistCorner(m, n, {F::U, F::L, F::B});
       TwistCorner(m, n, {F::U, F::L, F::B});
     },
     SolveFault::None},
    {"CubieOffItsSlot", SolvePuzzle::Cube3,
     [](CubieGrid& m, int n) {
       for (int c = 1; c <= 8; ++c) CubieAt(m, n, {F::U, F::F}).Corner(c).x += 2;
     },
     SolveFault::NotPieces},
    {"RecordsSwapped", SolvePuzzle::Cube3,
     [](CubieGrid& m, int n) {
       std::swap(CubieAt(m, n, {F::U, F::F}), CubieAt(m, n, {F::U, F::R}));
     },
     SolveFault::NotPieces},
    {"ColoursOfNoPiece", SolvePuzzle::Cube3,
     [](CubieGrid& m, int n) {
       StickerAt(m, n, {F::U, F::F}, F::F) = colours::kOrange;
     },
     SolveFault::NotPieces},
    {"SamePieceTwice", SolvePuzzle::Cube3,
     [](CubieGrid& m, int n) {
       StickerAt(m, n, {F::U, F::F}, F::F) = colours::kBlue;
     },
     SolveFault::NotPieces},
    {"BlackOutside", SolvePuzzle::Cube3,
     [](CubieGrid& m, int n) { StickerAt(m, n, {F::D}, F::D) = colours::kBlack; },
     SolveFault::NotPieces},
    {"ColourNotOfThePuzzle", SolvePuzzle::Cube3,
     [](CubieGrid& m, int n) {
       StickerAt(m, n, {F::U, F::R, F::F}, F::R) = colours::kNavy;
     },
     SolveFault::NotPieces},
    {"MirroredCentres", SolvePuzzle::Cube3,
     [](CubieGrid& m, int n) {
       std::swap(StickerAt(m, n, {F::R}, F::R), StickerAt(m, n, {F::L}, F::L));
     },
     SolveFault::NotPieces},
    {"TwistedCornerOfTwoByTwo", SolvePuzzle::Cube2,
     [](CubieGrid& m, int n) {
       TwistCorner(m, n, {F::U, F::R, F::F});
     },
     SolveFault::CornerTwist},
    {"TwistedFixedCornerOfTwoByTwo", SolvePuzzle::Cube2,
     [](CubieGrid& m, int n) {
       TwistCorner(m, n, {F::D, F::B, F::L});
     },
     SolveFault::CornerTwist},
    {"MirroredFixedCornerOfTwoByTwo", SolvePuzzle::Cube2,
     [](CubieGrid& m, int n) {
       std::swap(StickerAt(m, n, {F::D, F::B, F::L}, F::B),
                 StickerAt(m, n, {F::D, F::B, F::L}, F::L));
     },
     SolveFault::NotPieces},
    // Corners alone may stand in any order: two swapped are a state the 2x2x2 reaches.
    {"TwoCornersSwappedOfTwoByTwo", SolvePuzzle::Cube2,
     [](CubieGrid& m, int n) {
       SwapPieces(m, n, {F::U, F::F, F::R}, {F::U, F::R, F::B});
     },
     SolveFault::None},
};

class FaultTest : public ::testing::TestWithParam<Fault> {};

// The solver names the fault and answers at once; a reachable one it solves.
TEST_P(FaultTest, NamedOrSolved) {
  const Fault& fault = GetParam();
  const int n = OrderOf(fault.puzzle);
  auto state = Built(fault.puzzle);
  const auto built = Built(fault.puzzle);
  fault.edit(state->ModelGrid, n);
  const SolveResult result = SharedSolver().Solve(state->ModelGrid, fault.puzzle);
  EXPECT_EQ(result.fault, fault.expected);
  if (fault.expected != SolveFault::None) {
    EXPECT_EQ(result.status, SolveResult::Status::Unreachable);
    EXPECT_TRUE(result.turns.empty());
    return;
  }
  ASSERT_EQ(result.status, SolveResult::Status::Solved);
  EXPECT_FALSE(result.turns.empty());
  Play(*state, result.Moves(), n);
  EXPECT_TRUE(SolvedPicture(state->ModelGrid, built->ModelGrid, n, false));
}

INSTANTIATE_TEST_SUITE_P(Models, FaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The 24 ways a cube can stand: one as built, nine a single whole turn away, the other
// fourteen two.
TEST(UprightTurns, FewestWholeTurnsForEveryStanding) {
  std::vector<FaceColours> standings{BuiltColours()};
  for (std::size_t at = 0; at < standings.size(); ++at) {
    for (int turn = 0; turn < kWholeTurns; ++turn) {
      const FaceColours next = AfterWholeTurn(standings[at], turn);
      bool seen = false;
      for (const auto& s : standings) seen = seen || s.of == next.of;
      if (!seen) standings.push_back(next);
    }
  }
  ASSERT_EQ(standings.size(), 24u);
  int by_length[3] = {};
  for (const FaceColours& standing : standings) {
    const std::vector<int> turns = UprightTurns(standing);
    ASSERT_LE(turns.size(), 2u);
    ++by_length[turns.size()];
    FaceColours now = standing;
    for (int turn : turns) now = AfterWholeTurn(now, turn);
    EXPECT_EQ(now.of, BuiltColours().of);
  }
  EXPECT_EQ(by_length[0], 1);
  EXPECT_EQ(by_length[1], 9);
  EXPECT_EQ(by_length[2], 14);
}

}  // namespace
