// The 4x4x4: its stickers turned by the solver's own geometry agree with the model turned by the
// program's notation, runs of turns about one axis shorten without changing what they do, and
// a model that no turns reach is named for its fault.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>

#include "puzzle/notation.h"
#include "puzzle/random_source.h"
#include "solve/pieces/cube4_pieces.h"
#include "solve/pieces/notation_turns.h"
#include "solve/reduction/cube4_beam.h"
#include "solve/reduction/cube4_coords.h"
#include "solve/reduction/cube4_phases.h"
#include "solve/reduction/cube4_searches.h"
#include "solve/reduction/cube4_solve.h"
#include "solve/tables/table_file.h"
#include "solve_fixture.h"
#include "support/prebuilt_tables.h"
#include "support/puzzle_checks.h"

namespace {

Facelets Read(const PuzzleState& state) {
  const Cube4Reading reading = ReadCube4(state.ModelGrid);
  EXPECT_EQ(reading.fault, SolveFault::None);
  return reading.facelets;
}

std::unique_ptr<PuzzleState> Cube4(const char* play) {
  auto state = Built(SolvePuzzle::Cube4);
  const ParsedMoves parsed = ParseMoves(play, 4);
  EXPECT_TRUE(parsed.ok()) << play;
  Play(*state, parsed.moves, 4);
  return state;
}

TEST(Cube4Geometry, EveryBlockTurnMovesStickersAsTheNotationTurnsTheModel) {
  // From a mixed state, so that a wrong sticker shows as a wrong colour.
  auto state = Cube4("R Uw 2F' L2 Dw' 2B 3Rw U' F 2L2 B'");
  const Facelets before = Read(*state);
  for (int t = 0; t < kCube4Turns; ++t) {
    const Cube4Turn turn = Cube4Turn::FromIndex(t);
    SCOPED_TRACE(TurnText(turn));
    auto turned = Cube4("R Uw 2F' L2 Dw' 2B 3Rw U' F 2L2 B'");
    Play(*turned, MovesOf(turn), 4);
    EXPECT_EQ(Read(*turned), Turned(before, t));
  }
}

TEST(Cube4Geometry, PhaseTurnsKeepWhatEarlierPhasesReached) {
  const Cube4Geometry& g = Geometry();
  for (int t : PhaseTurns(2)) {
    SCOPED_TRACE(TurnText(Cube4Turn::FromIndex(t)));
    for (int c = 0; c < 8; ++c) EXPECT_LT(g.centre_to[t][c], 8);  // U and D centres stay
  }
  for (int t : PhaseTurns(3)) {
    SCOPED_TRACE(TurnText(Cube4Turn::FromIndex(t)));
    for (int c = 0; c < kCube4Centres; ++c) EXPECT_EQ(g.centre_to[t][c] / 8, c / 8);
    for (int w = 0; w < kCube4Wings; ++w) EXPECT_EQ(g.wing_to[t][w] % 2, w % 2);
  }
}

// Turns of one axis rewritten in fewest block turns move the stickers the same way.
TEST(Cube4Runs, ShortenedRunsTurnTheSameAndAreNoLonger) {
  const struct {
    const char* play;
    std::size_t most;
  } kRuns[] = {
      {"U U", 1},      {"U D U'", 1},      {"U 2U", 1},      {"Rw R'", 1},  {"2L Lw'", 1},
      {"F B F B'", 1}, {"U Uw' D Dw'", 2}, {"R 2R 2L L", 2}, {"U F U'", 3},
  };
  for (const auto& run : kRuns) {
    SCOPED_TRACE(run.play);
    std::vector<Cube4Turn> turns;
    Facelets expected = SolvedFacelets();
    for (std::size_t at = 0; run.play[at] != '\0';) {
      std::size_t end = at;
      while (run.play[end] != '\0' && run.play[end] != ' ') ++end;
      const std::string token(run.play + at, end - at);
      const std::size_t before = turns.size();
      for (int t = 0; t < kCube4Turns; ++t)
        if (TurnText(Cube4Turn::FromIndex(t)) == token) {
          turns.push_back(Cube4Turn::FromIndex(t));
          expected = Turned(expected, t);
        }
      ASSERT_EQ(turns.size(), before + 1) << "no single turn named " << token;
      at = run.play[end] == ' ' ? end + 1 : end;
    }
    const std::vector<Cube4Turn> shorter = ShortenRuns(turns);
    EXPECT_LE(shorter.size(), run.most);
    Facelets got = SolvedFacelets();
    for (const Cube4Turn& turn : shorter) got = Turned(got, turn.Index());
    EXPECT_EQ(got, expected);
  }
}

TEST(Cube4Reading, ModelsNoTurnsReachAreNamed) {
  const struct {
    const char* name;
    std::function<void(CubieGrid&)> edit;
    SolveFault fault;
  } kCases[] = {
      {"corner turned in place",
       [](CubieGrid& m) {
         Colour& u = StickerAt(m, 4, {Face::U, Face::R, Face::F}, Face::U);
         Colour& r = StickerAt(m, 4, {Face::U, Face::R, Face::F}, Face::R);
         Colour& f = StickerAt(m, 4, {Face::U, Face::R, Face::F}, Face::F);
         const Colour keep = u;
         u = f;
         f = r;
         r = keep;
       },
       SolveFault::CornerTwist},
      {"wing turned in place",
       [](CubieGrid& m) {
         TCubie& wing = m.at(4, 2, 1);  // top layer, front row, left of the middle
         const int up = FaceToward(wing, Face::U), front = FaceToward(wing, Face::F);
         std::swap(wing.FaceColour(up), wing.FaceColour(front));
       },
       SolveFault::EdgeFlip},
      {"centre of another colour",
       [](CubieGrid& m) {
         TCubie& centre = m.at(4, 2, 2);
         const int up = FaceToward(centre, Face::U);
         centre.FaceColour(up) = StickerAt(m, 4, {Face::R}, Face::R);
       },
       SolveFault::NotPieces},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto state = Built(SolvePuzzle::Cube4);
    c.edit(state->ModelGrid);
    EXPECT_EQ(ReadCube4(state->ModelGrid).fault, c.fault);
  }
}

}  // namespace

namespace {

// The plain breadth-first search the tables were first built with: a queue of states, each
// state's unseen neighbours one further. The build fills the tables another way (level by
// level over the table, from the unseen states once most are reached, on two threads).
template <typename Search>
std::vector<std::uint8_t> QueueBreadth(std::size_t size) {
  std::vector<std::uint8_t> dist(size, 255);
  std::vector<std::uint64_t> queue = Search::Goals();
  for (std::uint64_t state : queue) dist[Search::Index(state)] = 0;
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const std::uint64_t state = queue[head];
    const std::uint8_t d = dist[Search::Index(state)];
    Search::Next(state, [&](std::uint64_t neighbour) {
      std::uint8_t& slot = dist[Search::Index(neighbour)];
      if (slot == 255) {
        slot = static_cast<std::uint8_t>(d + 1);
        queue.push_back(neighbour);
      }
    });
  }
  return dist;
}

}  // namespace

// The tables' bytes are those of the queue's search, and the perimeter's those the build wrote
// before it was shared between threads: checksums (TableChecksum of each part) printed by
// `zekor_cube4_build_time all --checksums` at commit dcde209, whose perimeter build sorted
// every key it reached.
TEST(Cube4Tables, BuildFillsTheTablesAsAQueuedBreadthFirstSearch) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "tables too slow to build under a sanitizer";
#endif
  Cube4Tables tables;
  ASSERT_TRUE(tables.Build());
  const TableParts parts = tables.Parts();
  ASSERT_EQ(parts.size(), 7u);
  const auto same = [&](int part, const std::vector<std::uint8_t>& expected) {
    SCOPED_TRACE(part);
    ASSERT_EQ(parts[part].size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), parts[part].begin()));
  };
  same(0, QueueBreadth<cube4::Phase1Search>(parts[0].size()));
  same(1, QueueBreadth<cube4::Centres2Search>(parts[1].size()));
  same(2, QueueBreadth<cube4::Wings2Search>(parts[2].size()));
  same(3, QueueBreadth<cube4::Centres3Search>(parts[3].size()));
  same(4, QueueBreadth<cube4::PairsSearch>(parts[4].size()));
  const std::uint64_t kPerimeterSums[] = {0xf651bd4cfe8821dfull, 0x22bc2dac5f934bc5ull};
  EXPECT_EQ(TableChecksum({parts[5]}), kPerimeterSums[0]);
  EXPECT_EQ(TableChecksum({parts[6]}), kPerimeterSums[1]);
  EXPECT_EQ(tables.Perimeter().States(), 4'928'000u);
}

// Each phase's search (phase 3's beam), from a state a few of its own turns from its goal, finds
// a way of at most that many turns, and the way leads to the goal. Building the tables takes half a
// minute optimised, so the sanitizer builds leave this out.
TEST(Cube4Phases, EachSearchFindsStatesAFewOfItsTurnsFromItsGoal) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "tables too slow to build under a sanitizer";
#endif
  Cube4Tables tables;
  tables.Build();
  ASSERT_TRUE(tables.Plausible());
  const PhasePairs pairs;
  SeededRandom random(22);
  constexpr int kTurns = 6;
  for (int phase = 1; phase <= 3; ++phase) {
    const std::vector<int> turns = PhaseTurns(phase);
    for (int trial = 0; trial < 3; ++trial) {
      SCOPED_TRACE(testing::Message() << "phase " << phase << ", trial " << trial);
      Facelets f = SolvedFacelets();
      for (int i = 0; i < kTurns; ++i) f = Turned(f, turns[random.Next(turns.size())]);
      std::vector<int> way;
      const auto keep = [&way](const std::vector<int>& path) {
        way = path;
        return false;
      };
      for (int length = 0; length <= kTurns && way.empty(); ++length) {
        if (phase == 1) SearchPhase1(tables, ViewPhase1(f, pairs), length, keep, {});
        if (phase == 2) SearchPhase2(tables, ViewPhase2(f, pairs), length, keep, {});
      }
      if (phase == 3) {
        const std::optional<Phase3View> view = ViewPhase3(f, pairs);
        ASSERT_TRUE(view);
        const std::vector<Phase3Way> ways = BeamPhase3(tables, {{0, 0, *view}}, 2000, 1, {});
        ASSERT_EQ(ways.size(), 1u);
        way = ways.front().path;
        EXPECT_LE(way.size(), static_cast<std::size_t>(kTurns));
      }
      for (int t : way) f = Turned(f, t);
      const int left = phase == 1   ? BoundPhase1(tables, ViewPhase1(f, pairs))
                       : phase == 2 ? BoundPhase2(tables, ViewPhase2(f, pairs))
                                    : BoundPhase3(tables, *ViewPhase3(f, pairs));
      EXPECT_EQ(left, 0) << way.size() << " turns";
    }
  }
}

namespace {

// The two cases a 3x3x3 never shows, as the sequences that make them: each changes only the
// four stickers of the pairs it flips or swaps.
constexpr const char* kFlippedPair = "2R2 B2 U2 2L U2 2R' U2 2R U2 F2 2R F2 2L' B2 2R2";
constexpr const char* kSwappedPairs = "2R2 U2 2R2 Uw2 2R2 2U2";

// The longest answer a user may get, in block turns.
constexpr std::size_t kMostTurns = 56;

TEST(Cube4Notation, EachParityCaseChangesFourStickers) {
  for (const char* play : {kFlippedPair, kSwappedPairs}) {
    SCOPED_TRACE(play);
    const Facelets turned = Read(*Cube4(play));
    const Facelets solved = SolvedFacelets();
    int changed = 0;
    for (int s = 0; s < kCube4Stickers; ++s) changed += turned[s] != solved[s];
    EXPECT_EQ(changed, 4);
  }
}

// Round trips through the real model: the answer leaves every face one colour, in whatever
// orientation, within 56 block turns. Under a sanitizer this runs on prebuilt tables.
TEST(Cube4Solve, ScrambledModelsEndWithEveryFaceOneColour) {
  if (Cube4TablesTooSlowHere()) GTEST_SKIP() << "tables too slow to build under a sanitizer";
  const auto check = [](PuzzleState& state) {
    const SolveResult answer = SharedSolver().Solve(state.ModelGrid, SolvePuzzle::Cube4);
    ASSERT_EQ(answer.status, SolveResult::Status::Solved);
    EXPECT_LE(answer.turns.size(), kMostTurns);
    EXPECT_EQ(answer.FaceTurns(), static_cast<int>(answer.turns.size()));
    Play(state, answer.Moves(), 4);
    EXPECT_TRUE(EverySideOneColour(state.ModelGrid, 4));
  };
  const struct {
    const char* name;
    const char* play;
  } kCases[] = {
      {"one edge pair flipped", kFlippedPair},
      {"two edge pairs swapped", kSwappedPairs},
      {"both at once", "2R2 B2 U2 2L U2 2R' U2 2R U2 F2 2R F2 2L' B2 2R2 2R2 U2 2R2 Uw2 2R2 2U2"},
      {"inner layers only", "2R 2U' 2F 2L2 2D 2B' 2R' 2U2 2F' 2L 2D' 2B2 2R2 2U 2F2 2L'"},
      {"whole-puzzle turns only", "x y' z2 x'"},
      {"face, wide and inner turns", "R Uw 2F' L2 Dw' 2B U' F 2L2 B' Rw2 2D"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    check(*Cube4(c.play));
  }
  // A few random states; one under a sanitizer, where each search takes many times as long.
  for (int seed = 1; seed <= (kUnderSanitizer ? 1 : 4); ++seed) {
    SCOPED_TRACE(seed);
    SeededRandom random(static_cast<std::uint64_t>(seed) * 104729);
    const SolveResult scramble = SharedSolver().RandomScramble(SolvePuzzle::Cube4, random);
    ASSERT_EQ(scramble.status, SolveResult::Status::Solved);
    EXPECT_LE(scramble.turns.size(), kMostTurns);
    auto state = Built(SolvePuzzle::Cube4);
    Play(*state, scramble.Moves(), 4);
    EXPECT_FALSE(EverySideOneColour(state->ModelGrid, 4));
    check(*state);
  }
}

// The first build of the tables takes half a minute: a cancel stops it within moments, and the
// next question builds them afresh.
TEST(Cube4Solve, CancelStopsTheFirstBuildOfTheTables) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "tables too slow to build under a sanitizer";
#endif
  Solver solver;  // no cache folder: the tables are built, never read
  auto state = Cube4("R 2U' Fw");
  std::atomic<bool> cancel{false};
  const auto start = std::chrono::steady_clock::now();
  std::thread canceller([&cancel] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    cancel = true;
  });
  const SolveResult cancelled = solver.Solve(state->ModelGrid, SolvePuzzle::Cube4, &cancel);
  canceller.join();
  EXPECT_EQ(cancelled.status, SolveResult::Status::Cancelled);
  // A whole build takes 25 s or more on the machines this runs on.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));

  const SolveResult answer = solver.Solve(state->ModelGrid, SolvePuzzle::Cube4);
  ASSERT_EQ(answer.status, SolveResult::Status::Solved);
  Play(*state, answer.Moves(), 4);
  EXPECT_TRUE(EverySideOneColour(state->ModelGrid, 4));
}

}  // namespace
