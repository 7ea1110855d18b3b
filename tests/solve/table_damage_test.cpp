// Table files whose checksum is right and whose contents are wrong: zeros, a shuffle, every
// byte off by one, another puzzle's file under this one's name. The checksum only catches
// accidents, so the solver must catch these itself: none may crash, hang or give a wrong
// answer. And tables that pass the load checks but lead a search astray end in no answer,
// never in an abort.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <random>
#include <thread>

#include "puzzle/notation.h"
#include "solve/pieces/cube4_pieces.h"
#include "solve/pocket/pocket_tables.h"
#include "solve/reduction/cube4_solve.h"
#include "solve/reduction/cube4_tables.h"
#include "solve/tables/table_file.h"
#include "solve/two_phase/two_phase_tables.h"
#include "solve_fixture.h"
#include "support/prebuilt_tables.h"
#include "support/puzzle_checks.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// The payload changed and the checksum made right again, so that only the contents are wrong.
std::vector<std::uint8_t> Rechecked(std::vector<std::uint8_t> file,
                                    const std::function<void(std::span<std::uint8_t>)>& damage) {
  std::span<std::uint8_t> payload(file.data() + kTableHeaderSize, file.size() - kTableHeaderSize);
  damage(payload);
  const std::uint64_t checksum = TableChecksum({payload});
  std::memcpy(file.data() + 32, &checksum, sizeof checksum);
  return file;
}

struct Damage {
  const char* name;
  std::function<void(std::span<std::uint8_t>)> apply;  // null: another puzzle's file
};

const Damage kDamages[] = {
    {"Zeros", [](std::span<std::uint8_t> p) { std::fill(p.begin(), p.end(), 0); }},
    {"Shuffled",
     [](std::span<std::uint8_t> p) { std::shuffle(p.begin(), p.end(), std::mt19937_64(7)); }},
    {"EveryByteOffByOne",
     [](std::span<std::uint8_t> p) {
       for (std::uint8_t& b : p) ++b;
     }},
    {"AnotherPuzzlesFile", nullptr},
};

const char* FileOf(SolvePuzzle puzzle) {
  return puzzle == SolvePuzzle::Cube2   ? PocketTables::kFileName
         : puzzle == SolvePuzzle::Cube4 ? "reduction.tables"
                                        : "two-phase.tables";
}

struct Case {
  SolvePuzzle puzzle;
  const char* puzzle_name;
  Damage damage;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.puzzle_name << "/" << c.damage.name;
}

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const auto& [puzzle, name] :
       {std::pair{SolvePuzzle::Cube2, "Cube2"}, std::pair{SolvePuzzle::Cube3, "Cube3"},
        std::pair{SolvePuzzle::Cube4, "Cube4"}})
    for (const Damage& damage : kDamages) cases.push_back({puzzle, name, damage});
  return cases;
}

// A few states of the puzzle, each as the model after its turns.
const char* const kPlays[] = {"R U' F2 R' U F R2 U'", "F R' U2 R F' U"};

class DamagedTables : public ::testing::TestWithParam<Case> {};

// A solver on a folder holding the damaged file answers every state right (it rebuilds the
// tables once), and a scramble ends.
TEST_P(DamagedTables, AreRebuiltAndTheAnswersAreRight) {
  const Case& c = GetParam();
  if (c.puzzle == SolvePuzzle::Cube4 && kSanitized && !PrebuiltTablesGiven())
    GTEST_SKIP() << "the 4x4x4's tables are built under a sanitizer only with prebuilt ones";
  const int n = OrderOf(c.puzzle);
  // The good file, from the shared solver's folder.
  ASSERT_EQ(SharedSolver().Solve(Built(c.puzzle)->ModelGrid, c.puzzle).status,
            SolveResult::Status::Solved);
  {
    auto state = Built(c.puzzle);
    Play(*state, ParseMoves("R", n).moves, n);
    ASSERT_EQ(SharedSolver().Solve(state->ModelGrid, c.puzzle).status, SolveResult::Status::Solved);
  }
  const std::vector<std::uint8_t> good = ReadBytes(SharedCacheFolder() / FileOf(c.puzzle));
  ASSERT_GT(good.size(), kTableHeaderSize);
  std::vector<std::uint8_t> bad;
  if (c.damage.apply) {
    bad = Rechecked(good, c.damage.apply);
  } else {
    const SolvePuzzle other =
        c.puzzle == SolvePuzzle::Cube2 ? SolvePuzzle::Cube3 : SolvePuzzle::Cube2;
    ASSERT_EQ(SharedSolver().Solve(Built(other)->ModelGrid, other).status,
              SolveResult::Status::Solved);
    auto state = Built(other);
    Play(*state, ParseMoves("R", 3).moves, 3);
    ASSERT_EQ(SharedSolver().Solve(state->ModelGrid, other).status, SolveResult::Status::Solved);
    bad = ReadBytes(SharedCacheFolder() / FileOf(other));
  }
  const std::filesystem::path folder = FreshFolder();
  WriteBytes(folder / FileOf(c.puzzle), bad);
  if (c.puzzle == SolvePuzzle::Cube4 && kSanitized) {
    // A rebuild takes many minutes under a sanitizer: here the checked reader must refuse
    // the file, which is what sends the solver to rebuild.
    Cube4Tables tables;
    EXPECT_FALSE(
        ReadTableFile(folder / FileOf(c.puzzle), Cube4Tables::FileLayout(), tables.Parts()) &&
        tables.Accept());
    return;
  }
  if (c.puzzle == SolvePuzzle::Cube4) {
    // The 3x3x3's good tables beside it: only the 4x4x4's are damaged here.
    std::filesystem::copy_file(SharedCacheFolder() / "two-phase.tables",
                               folder / "two-phase.tables");
  }

  Solver solver(folder);
  for (const char* play : kPlays) {
    SCOPED_TRACE(play);
    auto state = Built(c.puzzle);
    Play(*state, ParseMoves(play, n).moves, n);
    const SolveResult answer = solver.Solve(state->ModelGrid, c.puzzle);
    ASSERT_EQ(answer.status, SolveResult::Status::Solved);
    Play(*state, answer.Moves(), n);
    EXPECT_TRUE(EverySideOneColour(state->ModelGrid, n));
  }
  if (c.puzzle != SolvePuzzle::Cube4) {
    SeededRandom random(5);
    EXPECT_EQ(solver.RandomScramble(c.puzzle, random).status, SolveResult::Status::Solved);
  }
  // The damaged file was replaced by a good one.
  EXPECT_NE(ReadBytes(folder / FileOf(c.puzzle)), bad);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedTables, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) {
                           return std::string(info.param.puzzle_name) + info.param.damage.name;
                         });

// The 4x4x4's tables as the shared solver keeps them, read back from its file.
std::unique_ptr<Cube4Tables> GoodCube4Tables() {
  auto state = Built(SolvePuzzle::Cube4);
  Play(*state, ParseMoves("R", 4).moves, 4);
  if (SharedSolver().Solve(state->ModelGrid, SolvePuzzle::Cube4).status !=
      SolveResult::Status::Solved)
    return nullptr;
  auto tables = std::make_unique<Cube4Tables>();
  if (!ReadTableFile(SharedCacheFolder() / "reduction.tables", Cube4Tables::FileLayout(),
                     tables->Parts()) ||
      !tables->Accept())
    return nullptr;
  return tables;
}

// Tables past every load check that still lead the phases astray: each phase's table in turn
// set to zeros in memory. The search then gives no answer or a right one, and ends.
TEST(Cube4DamagedInMemory, SearchesEndWithoutAnAnswerOrWithARightOne) {
  if (kSanitized && !PrebuiltTablesGiven())
    GTEST_SKIP() << "the 4x4x4's tables are built under a sanitizer only with prebuilt ones";
  const std::unique_ptr<Cube4Tables> good = GoodCube4Tables();
  ASSERT_NE(good, nullptr);
  TwoPhaseTables cube3(false);  // the small set, which the shared solver keeps
  {
    std::vector<std::uint8_t> bytes(cube3.SerializedSize());
    ASSERT_TRUE(ReadTableFile(SharedCacheFolder() / "two-phase.tables",
                              TwoPhaseTables::FileLayout(false), {bytes}));
    ASSERT_TRUE(cube3.Load(bytes));
  }
  auto state = Built(SolvePuzzle::Cube4);
  Play(*state, ParseMoves("R 2U' Fw L2 2B D' Rw2 U 2F' B L'", 4).moves, 4);
  const Facelets start = ReadCube4(state->ModelGrid).facelets;
  const std::size_t parts = good->Parts().size();
  for (std::size_t part = 0; part < parts; ++part) {
    SCOPED_TRACE(part);
    Cube4Tables damaged = *good;
    std::span<std::uint8_t> table = damaged.Parts()[part];
    std::fill(table.begin(), table.end(), 0);
    // A search that never ends is stopped here, and counts as a failure.
    std::atomic<bool> stuck{false};
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread guard([&] {
      std::unique_lock lock(mutex);
      if (!done.wait_for(lock, std::chrono::minutes(2), [&] { return finished; })) stuck = true;
    });
    const auto turns = SolveCube4(damaged, cube3, start, &stuck, Cube4Effort{0.05});
    {
      std::lock_guard lock(mutex);
      finished = true;
    }
    done.notify_all();
    guard.join();
    EXPECT_FALSE(stuck) << "the search did not end";
    if (!turns) continue;
    Facelets f = start;
    for (const Cube4Turn& turn : *turns) f = Turned(f, turn.Index());
    for (int s = 0; s < kCube4Stickers; ++s) EXPECT_EQ(f[s], f[s / 16 * 16]) << "sticker " << s;
  }
}

}  // namespace
