// Table files in the cache folder: a damaged file of any kind is refused whole, a solver that
// meets one rebuilds and rewrites it, a second solver reads the first one's files back, a
// folder that cannot be written is no error, and another program's build is waited for only
// until a limit.

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <utility>
#include <vector>

#include "puzzle/notation.h"
#include "solve/pocket/pocket_tables.h"
#include "solve/tables/table_file.h"
#include "solve/tables/table_lock.h"
#include "solve_fixture.h"
#include "support/lock_holder.h"

namespace {

constexpr std::uint32_t kLayout = 0x54455354;

using namespace std::chrono_literals;

// Two parts of odd sizes, so that the checksum's eight-byte steps cross part boundaries.
struct Parts {
  std::vector<std::uint8_t> a = std::vector<std::uint8_t>(13), b = std::vector<std::uint8_t>(301);
  Parts() {
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = static_cast<std::uint8_t>(i * 7 + 1);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 13 + 5);
  }
  TableParts Spans() { return {a, b}; }
};

std::vector<std::uint8_t> GoodFile() {
  Parts parts;
  return TableFileBytes(kLayout, parts.Spans());
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Header fields: magic 0..7, version 8, byte order mark 12, layout 16, reserved 20, payload
// size 24, checksum 32.
void PutWord(std::vector<std::uint8_t>& b, std::size_t at, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

struct Damage {
  const char* name;
  std::function<void(std::vector<std::uint8_t>&)> apply;
};

void PrintTo(const Damage& d, std::ostream* os) {
  *os << d.name;
}

const Damage kDamages[] = {
    {"Empty", [](auto& b) { b.clear(); }},
    {"HeaderOnly", [](auto& b) { b.resize(kTableHeaderSize); }},
    {"Truncated", [](auto& b) { b.pop_back(); }},
    {"ByteAppended", [](auto& b) { b.push_back(0); }},
    {"PayloadByteFlipped", [](auto& b) { b[kTableHeaderSize + 200] ^= 0x10; }},
    {"FirstPayloadByteFlipped", [](auto& b) { b[kTableHeaderSize] ^= 0x01; }},
    {"MagicByteFlipped", [](auto& b) { b[3] ^= 0x20; }},
    {"OtherVersion", [](auto& b) { PutWord(b, 8, kTableFormatVersion + 1, 4); }},
    {"OtherByteOrder", [](auto& b) { std::reverse(b.begin() + 12, b.begin() + 16); }},
    {"OtherLayout", [](auto& b) { PutWord(b, 16, kLayout + 1, 4); }},
    {"ReservedSet", [](auto& b) { b[20] = 1; }},
    {"HugeSizeField", [](auto& b) { PutWord(b, 24, ~std::uint64_t{0}, 8); }},
    {"SizeFieldOfTheRest", [](auto& b) { PutWord(b, 24, 313, 8); }},
    {"ChecksumFlipped", [](auto& b) { b[39] ^= 0x80; }},
};

class DamagedTableFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedTableFile, IsRefusedFromBytesAndFromDisk) {
  std::vector<std::uint8_t> bytes = GoodFile();
  GetParam().apply(bytes);
  Parts parts;
  EXPECT_FALSE(ParseTableFile(bytes, kLayout, parts.Spans()));
  const std::filesystem::path file = FreshFolder() / "damaged.tables";
  WriteBytes(file, bytes);
  EXPECT_FALSE(ReadTableFile(file, kLayout, parts.Spans()));
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedTableFile, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableFile, WrittenFileReadsBackTheSameBytes) {
  Parts written;
  const std::filesystem::path folder = FreshFolder();
  ASSERT_TRUE(WriteTableFile(folder / "sub" / "good.tables", kLayout, written.Spans()));
  EXPECT_EQ(ReadBytes(folder / "sub" / "good.tables"), GoodFile());
  Parts read;
  std::fill(read.a.begin(), read.a.end(), 0);
  std::fill(read.b.begin(), read.b.end(), 0);
  ASSERT_TRUE(ReadTableFile(folder / "sub" / "good.tables", kLayout, read.Spans()));
  EXPECT_EQ(read.a, written.a);
  EXPECT_EQ(read.b, written.b);
  // Nothing is left beside it: the temporary file was renamed into place.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "sub"),
                          std::filesystem::directory_iterator()),
            1);
}

std::unique_ptr<PuzzleState> Scrambled(SolvePuzzle puzzle, const char* text) {
  auto state = Built(puzzle);
  Play(*state, ParseMoves(text, OrderOf(puzzle)).moves, OrderOf(puzzle));
  return state;
}

// A second solver on the shared folder takes the first one's files as they are (it does
// not write them again) and gives the same answers.
TEST(TableCache, SecondSolverReadsTheTablesBack) {
  const auto cube2 = Scrambled(SolvePuzzle::Cube2, "R U' F2 R' U F R2 U'");
  const auto cube3 = Scrambled(SolvePuzzle::Cube3, "R U' F2 L' D B R2 U' B' L2 F D2");
  const SolveResult first2 = SharedSolver().Solve(cube2->ModelGrid, SolvePuzzle::Cube2);
  const SolveResult first3 = SharedSolver().Solve(cube3->ModelGrid, SolvePuzzle::Cube3);
  const std::filesystem::path folder = SharedCacheFolder();
  const auto before2 = std::filesystem::last_write_time(folder / PocketTables::kFileName);
  const auto before3 = std::filesystem::last_write_time(folder / "two-phase.tables");

  Solver second(folder);
  EXPECT_EQ(second.Solve(cube2->ModelGrid, SolvePuzzle::Cube2).turns, first2.turns);
  EXPECT_EQ(second.Solve(cube3->ModelGrid, SolvePuzzle::Cube3).turns, first3.turns);
  EXPECT_EQ(std::filesystem::last_write_time(folder / PocketTables::kFileName), before2);
  EXPECT_EQ(std::filesystem::last_write_time(folder / "two-phase.tables"), before3);
}

// A damaged 2x2x2 file in the folder: the solver builds the table afresh, answers right,
// and leaves a good file in its place.
TEST(TableCache, DamagedFileIsRebuiltAndRewritten) {
  const std::filesystem::path folder = FreshFolder();
  const auto cube2 = Scrambled(SolvePuzzle::Cube2, "R U' F2 R' U F R2 U'");
  const SolveResult reference = SharedSolver().Solve(cube2->ModelGrid, SolvePuzzle::Cube2);
  std::vector<std::uint8_t> bytes = ReadBytes(SharedCacheFolder() / PocketTables::kFileName);
  ASSERT_GT(bytes.size(), kTableHeaderSize + 1000);
  bytes[kTableHeaderSize + 1000] ^= 0x04;
  WriteBytes(folder / PocketTables::kFileName, bytes);

  Solver solver(folder);
  EXPECT_EQ(solver.Solve(cube2->ModelGrid, SolvePuzzle::Cube2).turns, reference.turns);
  EXPECT_EQ(ReadBytes(folder / PocketTables::kFileName),
            ReadBytes(SharedCacheFolder() / PocketTables::kFileName));
}

// A folder that cannot be made (a file stands where it would go) keeps nothing, and the
// solver answers from memory.
TEST(TableCache, UnwritableFolderSolvesFromMemory) {
  const std::filesystem::path blocker = FreshFolder() / "a-file";
  WriteBytes(blocker, {1, 2, 3});
  Solver solver(blocker / "cache");
  auto state = Scrambled(SolvePuzzle::Cube2, "R U' F2 R'");
  const SolveResult answer = solver.Solve(state->ModelGrid, SolvePuzzle::Cube2);
  ASSERT_EQ(answer.status, SolveResult::Status::Solved);
  EXPECT_EQ(answer.FaceTurns(), 4);
  EXPECT_FALSE(std::filesystem::exists(blocker / "cache"));
}

// Temporary files of killed writes: a build writes while it holds its table's lock, so a
// temporary whose lock is free (or was never made) goes at once, however young, and one whose
// lock is held stays, however old. Where the lock cannot be opened, age decides. Everything
// that is no temporary table file stays.
TEST(TableFile, StaleTemporariesGoUnlessTheirBuildHoldsItsLock) {
  enum class Lock { Missing, Free, HeldHere, HeldByStoppedProgram, Unopenable };
  struct Entry {
    const char* name;
    bool old;
    Lock lock;  // of the table file the temporary is for
    bool folder;
    bool goes;
  };
  const Entry kEntries[] = {
      {"pocket-distances.tables.tmp-39793329212170554341", true, Lock::Missing, false, true},
      {"two-phase.tables.tmp-17", false, Lock::Missing, false, true},
      {"reduction.tables.tmp-2468", false, Lock::Free, false, true},  // its build has ended
      {"strong.tables.tmp-55", false, Lock::HeldHere, false, false},  // being written
      {"stopped.tables.tmp-56", true, Lock::HeldByStoppedProgram, false, false},
      {"odd.tables.tmp-7", false, Lock::Unopenable, false, false},
      {"odder.tables.tmp-8", true, Lock::Unopenable, false, true},
      {"reduction.tables", true, Lock::Free, false, false},
      {"notes.tmp-12a", true, Lock::Missing, false, false},
      {"notes.tmp-", true, Lock::Missing, false, false},
      {".tmp-123", true, Lock::Missing, false, false},
      {"a-folder.tables.tmp-42", true, Lock::Missing, true, false},
  };
  const std::filesystem::path folder = FreshFolder();
  const auto hour_ago = std::filesystem::file_time_type::clock::now() - 1h;
  std::vector<std::unique_ptr<TableBuildLock>> held_here;
  std::vector<std::unique_ptr<StoppedLockHolder>> held_elsewhere;
  for (const Entry& e : kEntries) {
    if (e.folder)
      std::filesystem::create_directory(folder / e.name);
    else
      WriteBytes(folder / e.name, {1, 2, 3});
    if (e.old) std::filesystem::last_write_time(folder / e.name, hour_ago);
    const std::string name = e.name;
    const std::filesystem::path table = folder / name.substr(0, name.rfind(".tmp-"));
    switch (e.lock) {
      case Lock::Missing:
        break;
      case Lock::Free:
        WriteBytes(TableBuildLock::PathFor(table), {});
        break;
      case Lock::HeldHere:
        held_here.push_back(std::make_unique<TableBuildLock>(table));
        ASSERT_EQ(held_here.back()->Result(), TableBuildLock::Outcome::Held);
        break;
      case Lock::HeldByStoppedProgram:
        held_elsewhere.push_back(
            std::make_unique<StoppedLockHolder>(TableBuildLock::PathFor(table)));
        ASSERT_TRUE(held_elsewhere.back()->Holding());
        break;
      case Lock::Unopenable:  // a folder of that name: no build can lock it either
        std::filesystem::create_directory(TableBuildLock::PathFor(table));
        break;
    }
  }
  RemoveStaleTableTemporaries(folder);
  for (const Entry& e : kEntries)
    EXPECT_EQ(std::filesystem::exists(folder / e.name), !e.goes) << e.name;
  EXPECT_TRUE(std::filesystem::exists(folder / "reduction.tables.lock"));
  // A folder that is not there is no error.
  RemoveStaleTableTemporaries(folder / "missing");
}

// A solver tidies its folder when it first uses it: a temporary of a build that has ended goes
// at once, however young.
TEST(TableCache, SolverRemovesStaleTemporariesAtFirstUse) {
  const auto cube2 = Scrambled(SolvePuzzle::Cube2, "R U' F2 R'");
  const SolveResult reference = SharedSolver().Solve(cube2->ModelGrid, SolvePuzzle::Cube2);
  const std::filesystem::path folder = FreshFolder();
  const std::filesystem::path left = folder / "two-phase.tables.tmp-123456789";
  WriteBytes(left, std::vector<std::uint8_t>(4096, 7));
  WriteBytes(folder / "two-phase.tables.lock", {});
  WriteBytes(folder / PocketTables::kFileName,
             ReadBytes(SharedCacheFolder() / PocketTables::kFileName));
  Solver solver(folder);
  EXPECT_EQ(solver.Solve(cube2->ModelGrid, SolvePuzzle::Cube2).turns, reference.turns);
  EXPECT_FALSE(std::filesystem::exists(left));
}

ino_t InodeOf(const std::filesystem::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Another program builds the 2x2x2's table (it holds the file's lock): the solver waits rather
// than build its own, then reads the file the other put in place and leaves it as it is.
TEST(TableCache, SolverWaitsForAnotherBuildAndReadsItsFile) {
  const auto cube2 = Scrambled(SolvePuzzle::Cube2, "R U' F2 R' U F R2 U'");
  const SolveResult reference = SharedSolver().Solve(cube2->ModelGrid, SolvePuzzle::Cube2);
  const std::filesystem::path folder = FreshFolder();
  auto other = std::make_unique<TableBuildLock>(folder / PocketTables::kFileName);
  ASSERT_EQ(other->Result(), TableBuildLock::Outcome::Held);

  Solver solver(folder);
  auto answer = std::async(std::launch::async,
                           [&] { return solver.Solve(cube2->ModelGrid, SolvePuzzle::Cube2); });
  // Its own build would take a third of a second.
  EXPECT_EQ(answer.wait_for(1500ms), std::future_status::timeout);
  EXPECT_FALSE(std::filesystem::exists(folder / PocketTables::kFileName));
  // The other program's file, put in place as it does, and then its lock let go.
  WriteBytes(folder / "other.tmp", ReadBytes(SharedCacheFolder() / PocketTables::kFileName));
  std::filesystem::rename(folder / "other.tmp", folder / PocketTables::kFileName);
  const ino_t inode = InodeOf(folder / PocketTables::kFileName);
  const auto written = std::filesystem::last_write_time(folder / PocketTables::kFileName);
  other.reset();

  ASSERT_EQ(answer.wait_for(30s), std::future_status::ready);
  EXPECT_EQ(answer.get().turns, reference.turns);
  EXPECT_EQ(InodeOf(folder / PocketTables::kFileName), inode);
  EXPECT_EQ(std::filesystem::last_write_time(folder / PocketTables::kFileName), written);
}

// Waiting for another program's build of the 4x4x4's tables ends at once on a cancel (Esc,
// closing the window), and nothing is built or written.
TEST(TableCache, ACancelEndsTheWaitForAnotherBuildAtOnce) {
  const std::filesystem::path folder = FreshFolder();
  const TableBuildLock other(folder / "reduction.tables");
  ASSERT_EQ(other.Result(), TableBuildLock::Outcome::Held);
  auto cube4 = Built(SolvePuzzle::Cube4);
  Play(*cube4, ParseMoves("R 2U' Fw", 4).moves, 4);

  Solver solver(folder);
  std::atomic<bool> cancel = false;
  auto answer = std::async(std::launch::async, [&] {
    return solver.Solve(cube4->ModelGrid, SolvePuzzle::Cube4, &cancel);
  });
  EXPECT_EQ(answer.wait_for(300ms), std::future_status::timeout);
  const auto asked = std::chrono::steady_clock::now();
  cancel = true;
  ASSERT_EQ(answer.wait_for(10s), std::future_status::ready);
  EXPECT_LT(std::chrono::steady_clock::now() - asked, 500ms);
  EXPECT_EQ(answer.get().status, SolveResult::Status::Cancelled);
  EXPECT_FALSE(std::filesystem::exists(folder / "reduction.tables"));
}

// What a waiting solver was told, and when.
struct Told {
  std::mutex mutex;
  std::vector<std::pair<TableWaitNews, std::chrono::steady_clock::duration>> news;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  TableWait Wait(std::chrono::milliseconds notice, std::chrono::milliseconds limit) {
    return {notice, limit, [this](const TableWaitNews& n) {
              const std::lock_guard lock(mutex);
              news.emplace_back(n, std::chrono::steady_clock::now() - start);
            }};
  }
};

// Another program took the 2x2x2's lock and was stopped (Ctrl+Z) before it built anything:
// the solver says what it waits for after the notice, gives up at the limit, builds the table
// itself and answers; the file it writes then serves the next solver without a wait.
TEST(TableCache, AStoppedBuilderIsWaitedForOnlyUntilTheLimit) {
  const auto cube2 = Scrambled(SolvePuzzle::Cube2, "R U' F2 R' U F R2 U'");
  const SolveResult reference = SharedSolver().Solve(cube2->ModelGrid, SolvePuzzle::Cube2);
  const std::filesystem::path folder = FreshFolder();
  const std::filesystem::path table = folder / PocketTables::kFileName;
  const StoppedLockHolder other(TableBuildLock::PathFor(table));
  ASSERT_TRUE(other.Holding());

  Told told;
  Solver solver(folder, {}, CubeTables::Small, told.Wait(300ms, 2s));
  std::atomic<bool> cancel = false;
  auto answer = std::async(std::launch::async, [&] {
    return solver.Solve(cube2->ModelGrid, SolvePuzzle::Cube2, &cancel);
  });
  // The notice comes while it waits, and the window can see that it waits.
  EXPECT_EQ(answer.wait_for(1s), std::future_status::timeout);
  EXPECT_TRUE(solver.WaitingForOtherBuild());
  if (answer.wait_for(30s) != std::future_status::ready) {
    cancel = true;  // never an endless wait, in the test either
    FAIL() << "no answer within 30 s of a 2 s limit";
  }
  EXPECT_EQ(answer.get().turns, reference.turns);
  EXPECT_FALSE(solver.WaitingForOtherBuild());
  ASSERT_EQ(told.news.size(), 2u);
  EXPECT_FALSE(told.news[0].first.giving_up);
  EXPECT_EQ(told.news[0].first.lock_file, TableBuildLock::PathFor(table));
  EXPECT_GE(told.news[0].second, 300ms);
  EXPECT_LT(told.news[0].second, 1s);
  EXPECT_TRUE(told.news[1].first.giving_up);
  EXPECT_GE(told.news[1].second, 2s);
  EXPECT_EQ(told.news[1].first.limit, 2s);
  EXPECT_TRUE(std::filesystem::exists(table));

  Told later;
  Solver next(folder, {}, CubeTables::Small, later.Wait(0ms, 0ms));
  EXPECT_EQ(next.Solve(cube2->ModelGrid, SolvePuzzle::Cube2).turns, reference.turns);
  EXPECT_TRUE(later.news.empty());
}

// The lock of a table file is NAME.lock beside it, and while one holds it another waits.
TEST(TableBuildLock, OneHolderAtATimeAndACancelledWaitHoldsNothing) {
  const std::filesystem::path file = FreshFolder() / "sub" / "some.tables";
  EXPECT_EQ(TableBuildLock::PathFor(file), file.parent_path() / "some.tables.lock");
  std::atomic<bool> cancel = true;
  {
    const TableBuildLock first(file, &cancel);
    EXPECT_EQ(first.Result(), TableBuildLock::Outcome::Held);  // free: a cancel does not matter
    EXPECT_TRUE(std::filesystem::exists(TableBuildLock::PathFor(file)));
    const TableBuildLock second(file, &cancel);
    EXPECT_EQ(second.Result(), TableBuildLock::Outcome::Cancelled);
  }
  const TableBuildLock after(file);
  EXPECT_EQ(after.Result(), TableBuildLock::Outcome::Held);
}

}  // namespace
