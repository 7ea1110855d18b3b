// The layer-by-layer method: each stage's goal, checked on the model's pieces after the
// stage's turns; each named sequence moving the pieces its name says; the cylinder standing
// up at the end.

#include "solve/layers/layers.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "puzzle/notation.h"
#include "solve/layers/layer_sequences.h"
#include "solve/pieces/model_pieces.h"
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

struct StageGoal {
  const char* name;
  bool (*holds)(const CubeState&);
};
const StageGoal kGoals[] = {
    {"Kreuz", TopCross},           {"Erste Ebene", TopLayer},
    {"Mittlere Ebene", TwoLayers}, {"Kreuz oben", LastCross},
    {"Kanten oben", LastEdges},    {"Ecken oben einsetzen", LastCornersPlaced},
    {"Ecken oben drehen", Solved},
};

std::vector<Move> RandomTurns(std::uint64_t seed, int count) {
  SeededRandom random(seed);
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "URFDLB"[random.Next(6)];
    text += std::string(" 2'").substr(static_cast<std::size_t>(random.Next(3)), 1);
    text += ' ';
  }
  return ParseMoves(text, 3).moves;
}

std::vector<Move> BlockMoves(const LayerBlock& block) {
  std::vector<Move> moves;
  for (const auto& turn : block.turns) moves.insert(moves.end(), turn.begin(), turn.end());
  return moves;
}

TEST(LayersMethod, EveryStageMeetsItsGoalOnTheModel) {
  for (SolvePuzzle puzzle : {SolvePuzzle::Cube3, SolvePuzzle::Cylinder}) {
    for (std::uint64_t seed = 1; seed <= kRandomStates; ++seed) {
      SCOPED_TRACE(testing::Message()
                   << "seed " << seed << " cylinder " << (puzzle == SolvePuzzle::Cylinder));
      auto state = Built(puzzle);
      Play(*state, RandomTurns(seed, 30), 3);
      const auto stages = SolveByLayers(state->ModelGrid, puzzle);
      ASSERT_TRUE(stages);
      ASSERT_EQ(stages->size(), std::size(kGoals));
      for (std::size_t i = 0; i < stages->size(); ++i) {
        const LayerStage& stage = (*stages)[i];
        EXPECT_EQ(stage.name, kGoals[i].name);
        EXPECT_FALSE(stage.goal.empty());
        for (const LayerBlock& block : stage.blocks) {
          EXPECT_FALSE(block.sequence_name.empty());
          Play(*state, BlockMoves(block), 3);
        }
        const PieceReading reading = ReadCube3(state->ModelGrid);
        ASSERT_EQ(reading.fault, SolveFault::None);
        EXPECT_TRUE(kGoals[i].holds(reading.state)) << stage.name;
      }
      // The cube is solved in whatever way it stands; the cylinder stands as built.
      EXPECT_TRUE(SolvedPicture(state->ModelGrid, Built(puzzle)->ModelGrid, 3,
                                puzzle == SolvePuzzle::Cylinder) ||
                  puzzle == SolvePuzzle::Cube3);
    }
  }
}

TEST(LayersMethod, SolvedPuzzleNeedsNoTurnsAndOtherPuzzlesAreRefused) {
  for (SolvePuzzle puzzle : {SolvePuzzle::Cube3, SolvePuzzle::Cylinder}) {
    const auto stages = SolveByLayers(Built(puzzle)->ModelGrid, puzzle);
    ASSERT_TRUE(stages);
    EXPECT_EQ(stages->size(), std::size(kGoals));
    EXPECT_TRUE(LayerTurns(*stages).empty());
  }
  EXPECT_FALSE(SolveByLayers(Built(SolvePuzzle::Cube2)->ModelGrid, SolvePuzzle::Cube2));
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

}  // namespace
