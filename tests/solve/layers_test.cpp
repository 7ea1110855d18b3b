// The layer-by-layer method: each stage's goal, checked on the model's pieces (the 2x2x2's on
// its stickers) after the stage's turns; each named sequence moving the pieces its name says,
// with and without centres; the cylinder standing up at the end.

#include "solve/layers/layers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "puzzle/notation.h"
#include "solve/layers/cube4_sequences.h"
#include "solve/layers/layer_sequences.h"
#include "solve/layers/piece_search.h"
#include "solve/pieces/cube4_pieces.h"
#include "solve/pieces/facelets.h"
#include "solve/pieces/model_pieces.h"
#include "solve/pieces/sheet_pieces.h"
#include "solve_fixture.h"

namespace {

bool EdgeOk(const CubeState& s, int e) {
  return s.ep[e] == e && s.eo[e] == 0;
}
bool CornerOk(const CubeState& s, int c) {
  return s.cp[c] == c && s.co[c] == 0;
}
bool All(std::initializer_list<int> items, const std::function<bool(int)>& ok) {
  for (int i : items)
    if (!ok(i)) return false;
  return true;
}

// The goals as pieces, read from the model as the faces now stand. The first two layers are
// built at the top; after the third stage's whole turn they are at the bottom.
bool TopCross(const CubeState& s) {
  return All({UR, UF, UL, UB}, [&](int e) { return EdgeOk(s, e); });
}
bool TopLayer(const CubeState& s) {
  return TopCross(s) && All({URF, UFL, ULB, UBR}, [&](int c) { return CornerOk(s, c); });
}
bool TwoLayers(const CubeState& s) {
  return All({DR, DF, DL, DB, FR, FL, BL, BR}, [&](int e) { return EdgeOk(s, e); }) &&
         All({DFR, DLF, DBL, DRB}, [&](int c) { return CornerOk(s, c); });
}
bool LastCross(const CubeState& s) {
  return TwoLayers(s) && All({UR, UF, UL, UB}, [&](int e) { return s.eo[e] == 0; });
}
bool LastEdges(const CubeState& s) {
  return TwoLayers(s) && TopCross(s);
}
bool LastCornersPlaced(const CubeState& s) {
  return LastEdges(s) && All({URF, UFL, ULB, UBR}, [&](int c) { return s.cp[c] == c; });
}
bool Solved(const CubeState& s) {
  return s == CubeState{};
}

// The 2x2x2's goals on its stickers, whichever way it stands: with no centres, the pieces
// match one another.
using Sheet = FaceletSheet;
int At(const Sheet& s, Face face, int row, int column) {
  return s.sticker[static_cast<std::size_t>(s.IndexOf(face, row, column))];
}
bool OneColour(const Sheet& s, Face face) {
  return At(s, face, 1, 1) == At(s, face, 1, 2) && At(s, face, 1, 1) == At(s, face, 2, 1) &&
         At(s, face, 1, 1) == At(s, face, 2, 2);
}
constexpr Face kSides[] = {Face::R, Face::F, Face::L, Face::B};
// One face one colour, and each side's row beside it one colour: a layer.
bool Layer(const Sheet& s, Face face, int row) {
  if (!OneColour(s, face)) return false;
  for (Face side : kSides)
    if (At(s, side, row, 1) != At(s, side, row, 2)) return false;
  return true;
}
bool PocketTopLayer(const Sheet& s) {
  return Layer(s, Face::U, 1);
}
// The first layer below, and each top corner's colours those of the sides below it and the
// colour opposite the bottom's, however turned.
bool PocketTopPlaced(const Sheet& s) {
  if (!Layer(s, Face::D, 2)) return false;
  for (int c = URF; c <= UBR; ++c) {
    const auto& faces = kCornerFaces[static_cast<std::size_t>(c)];
    std::vector<int> has, wants{(At(s, Face::D, 1, 1) + 3) % kFaces};
    for (Face side : faces) {
      has.push_back(
          s.sticker[static_cast<std::size_t>(StickerOfPosition(2, faces.data(), 3, side))]);
      if (side != Face::U) wants.push_back(At(s, side, 2, 1));
    }
    std::sort(has.begin(), has.end());
    std::sort(wants.begin(), wants.end());
    if (has != wants) return false;
  }
  return true;
}
bool PocketSolved(const Sheet& s) {
  for (int f = 0; f < kFaces; ++f)
    if (!OneColour(s, static_cast<Face>(f))) return false;
  return true;
}

using ModelGoal = std::function<bool(const CubieGrid&)>;
ModelGoal OnPieces(bool (*holds)(const CubeState&)) {
  return [holds](const CubieGrid& model) {
    const PieceReading reading = ReadCube3(model);
    return reading.fault == SolveFault::None && holds(reading.state);
  };
}
ModelGoal OnStickers(bool (*holds)(const Sheet&)) {
  return [holds](const CubieGrid& model) {
    const std::optional<Sheet> sheet = SheetOf(model, 2);
    return sheet && holds(*sheet);
  };
}

struct StageGoal {
  const char* name;
  ModelGoal holds;
};
struct MethodGoals {
  SolvePuzzle puzzle;
  std::vector<StageGoal> stages;
  // No two turns in a row of one face within a stage (they would read as one, "F2 F'").
  bool faces_alternate = false;
};
const std::vector<StageGoal> kCube3Goals{
    {"Kreuz", OnPieces(TopCross)},           {"Erste Ebene", OnPieces(TopLayer)},
    {"Mittlere Ebene", OnPieces(TwoLayers)}, {"Kreuz oben", OnPieces(LastCross)},
    {"Kanten oben", OnPieces(LastEdges)},    {"Ecken oben einsetzen", OnPieces(LastCornersPlaced)},
    {"Ecken oben drehen", OnPieces(Solved)},
};
const MethodGoals kMethods[] = {
    {SolvePuzzle::Cube3, kCube3Goals},
    {SolvePuzzle::Cylinder, kCube3Goals},
    {SolvePuzzle::Cube2,
     {{"Erste Ebene", OnStickers(PocketTopLayer)},
      {"Ecken oben einsetzen", OnStickers(PocketTopPlaced)},
      {"Ecken oben drehen", OnStickers(PocketSolved)}},
     true},
};

std::vector<Move> RandomTurns(std::uint64_t seed, int count, int n) {
  SeededRandom random(seed);
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "URFDLB"[random.Next(6)];
    text += std::string(" 2'").substr(static_cast<std::size_t>(random.Next(3)), 1);
    text += ' ';
  }
  return ParseMoves(text, n).moves;
}

std::vector<Move> BlockMoves(const LayerBlock& block) {
  std::vector<Move> moves;
  for (const auto& turn : block.turns) moves.insert(moves.end(), turn.begin(), turn.end());
  return moves;
}

TEST(LayersMethod, EveryStageMeetsItsGoalOnTheModel) {
  for (const MethodGoals& method : kMethods) {
    const SolvePuzzle puzzle = method.puzzle;
    const int n = OrderOf(puzzle);
    for (std::uint64_t seed = 1; seed <= kRandomStates; ++seed) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " puzzle " << static_cast<int>(puzzle));
      auto state = Built(puzzle);
      Play(*state, RandomTurns(seed, 30, n), n);
      const auto stages = SolveByLayers(state->ModelGrid, puzzle);
      ASSERT_TRUE(stages);
      ASSERT_EQ(stages->size(), method.stages.size());
      for (std::size_t i = 0; i < stages->size(); ++i) {
        const LayerStage& stage = (*stages)[i];
        EXPECT_EQ(stage.name, method.stages[i].name);
        EXPECT_FALSE(stage.goal.empty());
        std::string last_face;
        for (const LayerBlock& block : stage.blocks) {
          EXPECT_FALSE(block.sequence_name.empty());
          for (const auto& turn : block.turns) {
            const std::string face = FormatMoves(turn, n).substr(0, 1);
            if (method.faces_alternate) {
              EXPECT_NE(face, last_face) << stage.name << ": " << block.sequence_name;
            }
            last_face = face;
          }
          // Setup turns are turns of the top alone.
          if (block.sequence_name == kSetupName) {
            EXPECT_EQ(FormatMoves(BlockMoves(block), n).front(), 'U');
          }
          Play(*state, BlockMoves(block), n);
        }
        EXPECT_TRUE(method.stages[i].holds(state->ModelGrid)) << stage.name;
      }
      // The cubes are solved in whatever way they stand (the last goal); the cylinder stands
      // as built.
      if (puzzle == SolvePuzzle::Cylinder) {
        EXPECT_TRUE(SolvedPicture(state->ModelGrid, Built(puzzle)->ModelGrid, 3, true));
      }
    }
  }
}

TEST(LayersMethod, SolvedPuzzleNeedsNoTurnsAndOtherPuzzlesAreRefused) {
  for (const MethodGoals& method : kMethods) {
    const auto stages = SolveByLayers(Built(method.puzzle)->ModelGrid, method.puzzle);
    ASSERT_TRUE(stages);
    EXPECT_EQ(stages->size(), method.stages.size());
    EXPECT_TRUE(LayerTurns(*stages).empty());
  }
  // The 2x2x2 solved but held another way: solved all the same.
  auto turned = Built(SolvePuzzle::Cube2);
  Play(*turned, ParseMoves("x y' z2", 2).moves, 2);
  const auto stages = SolveByLayers(turned->ModelGrid, SolvePuzzle::Cube2);
  ASSERT_TRUE(stages);
  EXPECT_TRUE(LayerTurns(*stages).empty());
  // The 4x4x4: its two stages of its own, two of parity and the 3x3x3's seven.
  const auto cube4 = SolveByLayers(Built(SolvePuzzle::Cube4)->ModelGrid, SolvePuzzle::Cube4);
  ASSERT_TRUE(cube4);
  EXPECT_EQ(cube4->size(), 11u);
  EXPECT_TRUE(LayerTurns(*cube4).empty());
}

// The cylinder turned as a whole before it was scrambled still ends standing as built.
TEST(LayersMethod, CylinderEndsStandingAsBuilt) {
  for (const char* play : {"x R U F'", "y' R U2 x2 B", "z L D' x' y F"}) {
    SCOPED_TRACE(play);
    auto state = Built(SolvePuzzle::Cylinder);
    Play(*state, ParseMoves(play, 3).moves, 3);
    const auto stages = SolveByLayers(state->ModelGrid, SolvePuzzle::Cylinder);
    ASSERT_TRUE(stages);
    std::vector<Move> moves;
    for (const auto& turn : LayerTurns(*stages))
      moves.insert(moves.end(), turn.begin(), turn.end());
    Play(*state, moves, 3);
    EXPECT_TRUE(SolvedPicture(state->ModelGrid, Built(SolvePuzzle::Cylinder)->ModelGrid, 3, true));
  }
}

// The turns that undo a text of face turns.
std::string Undone(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (std::istringstream in(text); in >> word;) {
    if (word.size() == 1)
      word += '\'';
    else if (word[1] == '\'')
      word.pop_back();
    words.insert(words.begin(), word);
  }
  std::string undone;
  for (const std::string& w : words) undone += w + ' ';
  return undone;
}

CubeState After(const std::string& text) {
  auto state = Built(SolvePuzzle::Cube3);
  Play(*state, ParseMoves(text, 3).moves, 3);
  return ReadCube3(state->ModelGrid).state;
}

// The bottom two layers as built, but for the middle edge `except`.
bool BottomTwoBut(const CubeState& s, int except) {
  for (int e : {DR, DF, DL, DB, FR, FL, BL, BR})
    if (e != except && !EdgeOk(s, e)) return false;
  return All({DFR, DLF, DBL, DRB}, [&](int c) { return CornerOk(s, c); });
}
int Count(std::initializer_list<int> items, const std::function<bool(int)>& ok) {
  int count = 0;
  for (int i : items) count += ok(i);
  return count;
}

struct SequenceCase {
  NamedSequence sequence;
  std::function<bool()> does;
};

TEST(LayersMethod, EachNamedSequenceDoesWhatItsNameSays) {
  const SequenceCase kCases[] = {
      // Undone on the solved cube, an insertion leaves its edge at the top of the front face,
      // the front colour on the front, and the rest of the bottom two layers untouched: the
      // sequence puts that edge down into its place.
      {kEdgeRight,
       [] {
         const CubeState s = After(Undone(kEdgeRight.turns));
         return s.ep[UF] == FR && s.eo[UF] == 1 && BottomTwoBut(s, FR);
       }},
      {kEdgeLeft,
       [] {
         const CubeState s = After(Undone(kEdgeLeft.turns));
         return s.ep[UF] == FL && s.eo[UF] == 1 && BottomTwoBut(s, FL);
       }},
      // Two top edges turned over, nothing else of the top's edges moved away.
      {kTopCross,
       [] {
         const CubeState s = After(kTopCross.turns);
         return BottomTwoBut(s, -1) &&
                Count({UR, UF, UL, UB}, [&](int e) { return s.eo[e] != 0; }) == 2 &&
                Count({UR, UF, UL, UB}, [&](int e) { return s.ep[e] <= UB; }) == 4;
       }},
      // Three top edges go round: after some turn of the top, one edge is home and three are
      // not; all stay turned up.
      {kEdgeCycle,
       [] {
         const CubeState s = After(kEdgeCycle.turns);
         bool cycled = false;
         for (const char* top : {"", "U", "U2", "U'"}) {
           const CubeState t = After(std::string(kEdgeCycle.turns) + " " + top);
           cycled = cycled || Count({UR, UF, UL, UB}, [&](int e) { return EdgeOk(t, e); }) == 1;
         }
         return BottomTwoBut(s, -1) && cycled &&
                Count({UR, UF, UL, UB}, [&](int e) { return s.eo[e] == 0; }) == 4;
       }},
      // Three top corners go round; the front right one and every edge stay.
      {kCornerCycle,
       [] {
         const CubeState s = After(kCornerCycle.turns);
         return BottomTwoBut(s, -1) && TopCross(s) && CornerOk(s, URF) &&
                Count({UFL, ULB, UBR}, [&](int c) { return s.cp[c] != c; }) == 3;
       }},
      // The front right top corner turned in its place, the rest of the top untouched; three
      // times over, the cube is back.
      {kCornerTwist,
       [] {
         const CubeState s = After(kCornerTwist.turns);
         const std::string thrice =
             std::string(kCornerTwist.turns) + " " + kCornerTwist.turns + " " + kCornerTwist.turns;
         return s.cp[URF] == URF && s.co[URF] != 0 && TopCross(s) &&
                All({UFL, ULB, UBR}, [&](int c) { return CornerOk(s, c); }) &&
                Solved(After(thrice));
       }},
      // The same, the other way: after the other one, the cube is back.
      {kCornerTwistBack,
       [] {
         const CubeState s = After(kCornerTwistBack.turns);
         return s.cp[URF] == URF && s.co[URF] != 0 && TopCross(s) &&
                s.co[URF] != After(kCornerTwist.turns).co[URF] &&
                Solved(After(std::string(kCornerTwist.turns) + " " + kCornerTwistBack.turns));
       }},
  };
  for (const SequenceCase& c : kCases) EXPECT_TRUE(c.does()) << c.sequence.name;
}

// The 2x2x2's stickers after `text` on the puzzle as built.
Sheet PocketAfter(const std::string& text) {
  auto state = Built(SolvePuzzle::Cube2);
  Play(*state, ParseMoves(text, 2).moves, 2);
  return SheetOf(state->ModelGrid, 2).value_or(Sheet::Blank(2));
}
// The colours of corner position c, in the order of its faces (kCornerFaces).
std::vector<int> ColoursAt(const Sheet& s, int c) {
  const auto& faces = kCornerFaces[static_cast<std::size_t>(c)];
  std::vector<int> colours;
  for (Face side : faces)
    colours.push_back(
        s.sticker[static_cast<std::size_t>(StickerOfPosition(2, faces.data(), 3, side))]);
  return colours;
}
// The faces of corner position c as colours: those the built puzzle shows there.
std::vector<int> FacesAt(int c) {
  std::vector<int> faces;
  for (Face side : kCornerFaces[static_cast<std::size_t>(c)])
    faces.push_back(static_cast<int>(side));
  return faces;
}
// The corner at home in c shows each face's own colour there.
bool HomeAt(const Sheet& s, int c) {
  return ColoursAt(s, c) == FacesAt(c);
}
// The corner in c is the one whose home c is, however turned.
bool PlacedAt(const Sheet& s, int c) {
  std::vector<int> colours = ColoursAt(s, c), home = FacesAt(c);
  std::sort(colours.begin(), colours.end());
  std::sort(home.begin(), home.end());
  return colours == home;
}

// With no centres to keep them in line, the corner sequences do on the 2x2x2 what their names
// say, against the corners they leave in place.
TEST(LayersMethod, CornerSequencesDoWhatTheirNamesSayOnThe2x2x2) {
  const std::string twist = kCornerTwist.turns;
  const std::string back = kCornerTwistBack.turns;
  const SequenceCase kCases[] = {
      // Three top corners go round; the front right one and the first layer stay.
      {kCornerCycle,
       [] {
         const Sheet s = PocketAfter(kCornerCycle.turns);
         return All({DFR, DLF, DBL, DRB, URF}, [&](int c) { return HomeAt(s, c); }) &&
                Count({UFL, ULB, UBR}, [&](int c) { return PlacedAt(s, c); }) == 0;
       }},
      // The front right top corner turned in its place, the rest of the top untouched; three
      // times over, the puzzle is back.
      {kCornerTwist,
       [&twist] {
         const Sheet s = PocketAfter(twist);
         return PlacedAt(s, URF) && !HomeAt(s, URF) &&
                All({UFL, ULB, UBR}, [&](int c) { return HomeAt(s, c); }) &&
                PocketAfter(twist + " " + twist + " " + twist).sticker == Sheet::Solved(2).sticker;
       }},
      // The same, the other way: after the other one, the puzzle is back.
      {kCornerTwistBack,
       [&twist, &back] {
         const Sheet s = PocketAfter(back);
         return PlacedAt(s, URF) && !HomeAt(s, URF) &&
                ColoursAt(s, URF) != ColoursAt(PocketAfter(twist), URF) &&
                All({UFL, ULB, UBR}, [&](int c) { return HomeAt(s, c); }) &&
                PocketAfter(twist + " " + back).sticker == Sheet::Solved(2).sticker;
       }},
  };
  for (const SequenceCase& c : kCases) EXPECT_TRUE(c.does()) << c.sequence.name;
}

// A piece's fewest turns home that must not begin with a turn of a given face: they begin with
// another, bring it home all the same, and are no fewer than those that may.
TEST(LayersMethod, PieceSearchCanAvoidAFirstFace) {
  const struct {
    const char* scramble;
    PieceId piece;
    Face avoid;
  } kCases[] = {
      {"R", {true, URF}, Face::R},            // home by R' alone, within the table's reach
      {"R U F2 L D'", {true, URF}, Face::D},  // beyond it
      {"F2 U' R", {false, UF}, Face::R},      // an edge
      {"R U R' U'", {true, URF}, Face::U},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.scramble);
    const CubeState s = After(c.scramble);
    const auto any = FewestTurnsHome(s, {}, c.piece);
    const auto other = FewestTurnsHome(s, {}, c.piece, c.avoid);
    ASSERT_TRUE(any && other);
    ASSERT_FALSE(other->empty());
    EXPECT_NE(other->front().face, c.avoid);
    EXPECT_GE(other->size(), any->size());
    CubeState home = s;
    for (const FaceTurn& turn : *other) home = Apply(home, turn);
    if (c.piece.corner) {
      EXPECT_TRUE(CornerOk(home, c.piece.index));
    } else {
      EXPECT_TRUE(EdgeOk(home, c.piece.index));
    }
  }
}

// The 4x4x4: its goals read from the model's stickers. The centres fix which face each colour
// belongs to; once the edges are paired the puzzle is read as a 3x3x3 of those faces and the
// 3x3x3's goals apply, with the parity stages' own.
std::optional<Scheme> CentreColours(const Facelets& f) {
  const Cube4Geometry& g = Geometry();
  Scheme scheme{};
  for (int face = 0; face < kFaces; ++face) {
    const int colour = f[g.centre_sticker[4 * face]];
    for (int k = 1; k < 4; ++k)
      if (f[g.centre_sticker[4 * face + k]] != colour) return std::nullopt;
    scheme[colour] = static_cast<std::uint8_t>(g.face[g.centre_sticker[4 * face]]);
  }
  if (!IsTurnOfBuilt(scheme)) return std::nullopt;
  return scheme;
}
bool WingsPaired(const Facelets& f) {
  const Cube4Geometry& g = Geometry();
  for (int e = 0; e < kEdges; ++e) {
    const auto& a = g.wing_sticker[2 * e];
    const auto& b = g.wing_sticker[2 * e + 1];
    if (f[a[0]] != f[b[0]] || f[a[1]] != f[b[1]]) return false;
  }
  return true;
}
std::optional<CubeState> Reduced(const Facelets& f) {
  const auto scheme = CentreColours(f);
  if (!scheme || !WingsPaired(f)) return std::nullopt;
  return ReducedCube(f, *scheme);
}
template <std::size_t N>
int Parity(const std::array<std::uint8_t, N>& perm) {
  int parity = 0;
  for (std::size_t i = 0; i < N; ++i)
    for (std::size_t j = i + 1; j < N; ++j) parity ^= perm[i] > perm[j];
  return parity;
}
int FlipSum(const CubeState& s) {
  int sum = 0;
  for (int e = 0; e < kEdges; ++e) sum += s.eo[e];
  return sum;
}
bool NoLoneFlip(const CubeState& s) {
  return TwoLayers(s) && FlipSum(s) % 2 == 0;
}
bool NoLoneSwap(const CubeState& s) {
  return LastCross(s) && Parity(s.cp) == Parity(s.ep);
}

struct Cube4Goal {
  const char* name;
  bool (*holds)(const Facelets&);
};
template <bool (*Goal)(const CubeState&)>
bool OnReduced(const Facelets& f) {
  const auto s = Reduced(f);
  return s && Goal(*s);
}
const Cube4Goal kCube4Goals[] = {
    {"Mitten", [](const Facelets& f) { return CentreColours(f).has_value(); }},
    {"Kanten paaren", [](const Facelets& f) { return Reduced(f).has_value(); }},
    {"Kreuz", OnReduced<TopCross>},
    {"Erste Ebene", OnReduced<TopLayer>},
    {"Mittlere Ebene", OnReduced<TwoLayers>},
    {"Parität: eine Kante gekippt", OnReduced<NoLoneFlip>},
    {"Kreuz oben", OnReduced<LastCross>},
    {"Parität: zwei Kanten vertauscht", OnReduced<NoLoneSwap>},
    {"Kanten oben", OnReduced<LastEdges>},
    {"Ecken oben einsetzen", OnReduced<LastCornersPlaced>},
    {"Ecken oben drehen", OnReduced<Solved>},
};

Facelets Stickers(const PuzzleState& state) {
  const Cube4Reading reading = ReadCube4(state.ModelGrid);
  EXPECT_EQ(reading.fault, SolveFault::None);
  return reading.facelets;
}

std::vector<Move> RandomBlockTurns(std::uint64_t seed, int count) {
  SeededRandom random(seed);
  std::string text;
  for (int i = 0; i < count; ++i) {
    const char* depth[] = {"", "w", "2"};
    const int d = static_cast<int>(random.Next(3));
    const char face = "URFDLB"[random.Next(6)];
    text += d == 2 ? std::string("2") + face : std::string(1, face) + depth[d];
    text += std::string(" 2'").substr(static_cast<std::size_t>(random.Next(3)), 1);
    text += ' ';
  }
  return ParseMoves(text, 4).moves;
}

// Each stage's goal holds on the model after its turns; the parity stages have turns exactly
// when their case is there.
void CheckCube4Stages(PuzzleState& state) {
  const auto stages = SolveByLayers(state.ModelGrid, SolvePuzzle::Cube4);
  ASSERT_TRUE(stages);
  ASSERT_EQ(stages->size(), std::size(kCube4Goals));
  for (std::size_t i = 0; i < stages->size(); ++i) {
    const LayerStage& stage = (*stages)[i];
    EXPECT_EQ(stage.name, kCube4Goals[i].name);
    EXPECT_FALSE(stage.goal.empty());
    for (const LayerBlock& block : stage.blocks) {
      EXPECT_FALSE(block.sequence_name.empty());
      Play(state, BlockMoves(block), 4);
    }
    EXPECT_TRUE(kCube4Goals[i].holds(Stickers(state))) << stage.name;
  }
}

TEST(LayersMethod, Cube4EveryStageMeetsItsGoalOnTheModel) {
  for (std::uint64_t seed = 1; seed <= kRandomStates; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    auto state = Built(SolvePuzzle::Cube4);
    Play(*state, RandomBlockTurns(seed, 40), 4);
    CheckCube4Stages(*state);
  }
}

// States built to need each parity stage, one or both: the reduced puzzle with a lone flipped
// edge or two edges swapped, hidden by outer turns.
TEST(LayersMethod, Cube4ParityStagesMendTheirCases) {
  const std::string hide = " R U' F2 L D B' U2 R'";
  const struct {
    std::string play;
    bool flip, swap;
  } kCases[] = {
      {std::string(kParityFlip.turns) + hide, true, false},
      {std::string(kParitySwap.turns) + hide, false, true},
      {std::string(kParityFlip.turns) + " F " + kParitySwap.turns + hide, true, true},
      {"R U R' U'" + hide, false, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.play);
    auto state = Built(SolvePuzzle::Cube4);
    Play(*state, ParseMoves(c.play, 4).moves, 4);
    const auto stages = SolveByLayers(state->ModelGrid, SolvePuzzle::Cube4);
    ASSERT_TRUE(stages);
    ASSERT_EQ(stages->size(), std::size(kCube4Goals));
    EXPECT_TRUE((*stages)[0].blocks.empty());  // the centres stay home
    EXPECT_TRUE((*stages)[1].blocks.empty());  // and the edges paired
    EXPECT_EQ((*stages)[5].blocks.empty(), !c.flip);
    EXPECT_EQ((*stages)[7].blocks.empty(), !c.swap);
    CheckCube4Stages(*state);
  }
}

// The 4x4x4's sequences, played on the model: the pairing sequences bring together the two
// wings their names say and keep the centres; the parity sequences keep the centres and the
// pairs, and do to the reduced puzzle what no 3x3x3 turn can.
TEST(LayersMethod, Cube4SequencesDoWhatTheirNamesSay) {
  const auto after = [](const std::string& text) {
    auto state = Built(SolvePuzzle::Cube4);
    Play(*state, ParseMoves(text, 4).moves, 4);
    return Stickers(*state);
  };
  // Undone on the solved puzzle, a pairing sequence leaves the wings it brings together where
  // it takes them from: a wing of the front left edge and one of the front right.
  const auto pairs = [&](const NamedSequence& sequence,
                         std::initializer_list<std::pair<int, int>> wings) {
    std::string undo;
    for (const Move& m : ParseMoves(sequence.turns, 4).moves)
      undo = FormatMoves({Inverse(m)}, 4) + " " + undo;
    const Facelets f = after(undo);
    const Cube4Geometry& g = Geometry();
    bool together = true;
    for (const auto& [left, right] : wings) {
      const auto& a = g.wing_sticker[left];
      const auto& b = g.wing_sticker[right];
      together = together && ((f[a[0]] == f[b[0]] && f[a[1]] == f[b[1]]) ||
                              (f[a[0]] == f[b[1]] && f[a[1]] == f[b[0]]));
    }
    return together && CentreColours(f) && !WingsPaired(f);
  };
  // Wing 2e is on the side of its edge that the cross product of its faces' normals points to:
  // up on the front left edge, down on the front right.
  const int kLeftTop = 2 * FL, kLeftBottom = 2 * FL + 1, kRightBottom = 2 * FR,
            kRightTop = 2 * FR + 1;
  const struct {
    const NamedSequence& sequence;
    std::initializer_list<std::pair<int, int>> wings;
  } kPairings[] = {
      {kPairUpShort, {{kLeftTop, kRightBottom}}},
      {kPairDownShort, {{kLeftBottom, kRightTop}}},
      {kPairUp, {{kLeftTop, kRightTop}, {kLeftBottom, kRightBottom}}},
      {kPairDown, {{kLeftTop, kRightTop}, {kLeftBottom, kRightBottom}}},
  };
  for (const auto& c : kPairings) EXPECT_TRUE(pairs(c.sequence, c.wings)) << c.sequence.name;

  // A lone flip of the top front edge; the first two layers stay.
  const auto flipped = Reduced(after(kParityFlip.turns));
  ASSERT_TRUE(flipped);
  EXPECT_TRUE(BottomTwoBut(*flipped, -1));
  EXPECT_EQ(flipped->eo[UF], 1);
  EXPECT_EQ(FlipSum(*flipped), 1);
  // The top front and top back edges swapped, nothing else.
  const auto swapped = Reduced(after(kParitySwap.turns));
  ASSERT_TRUE(swapped);
  CubeState swap;
  std::swap(swap.ep[UF], swap.ep[UB]);
  EXPECT_EQ(*swapped, swap);
}

}  // namespace
