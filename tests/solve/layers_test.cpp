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
#include "solve/layers/layer_sequences.h"
#include "solve/layers/piece_search.h"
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
  EXPECT_FALSE(SolveByLayers(Built(SolvePuzzle::Cube4)->ModelGrid, SolvePuzzle::Cube4));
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

}  // namespace
