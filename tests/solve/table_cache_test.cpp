// Table files in the cache folder: a damaged file of any kind is refused whole, a solver that
// meets one rebuilds and rewrites it, a second solver reads the first one's files back, and a
// folder that cannot be written is no error.

#include <fstream>
#include <functional>

#include "puzzle/notation.h"
#include "solve/pocket_tables.h"
#include "solve/table_file.h"
#include "solve_fixture.h"

namespace {

constexpr std::uint32_t kLayout = 0x54455354;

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

}  // namespace
