#include "solve/solver.h"

#include <mutex>

#include "solve/model_pieces.h"
#include "solve/notation_turns.h"
#include "solve/pocket_tables.h"
#include "solve/table_file.h"
#include "solve/upright_turns.h"

namespace {

// Names the content of each table file: changes whenever a table's meaning or order does.
constexpr std::uint32_t kPocketLayout = 0x32320001;  // "22", first layout
constexpr const char* kPocketFile = "pocket-distances.tables";

bool Cancelled(const std::atomic<bool>* cancel) {
  return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

SolveResult Unreachable(SolveFault fault) {
  SolveResult result;
  result.status = SolveResult::Status::Unreachable;
  result.fault = fault;
  return result;
}

SolveResult WithStatus(SolveResult::Status status) {
  SolveResult result;
  result.status = status;
  return result;
}

SolveResult Answer(const std::vector<FaceTurn>& turns, int n) {
  SolveResult result;
  for (const FaceTurn& turn : turns) result.turns.push_back(MovesOf(turn, n));
  return result;
}

}  // namespace

std::vector<Move> SolveResult::Moves() const {
  std::vector<Move> moves;
  for (const auto& turn : turns) moves.insert(moves.end(), turn.begin(), turn.end());
  return moves;
}

int SolveResult::FaceTurns() const {
  int count = 0;
  // A face turn moves one layer; a whole turn moves them all.
  for (const auto& turn : turns) count += !turn.empty() && turn.front().first == turn.front().last;
  return count;
}

struct Solver::Impl {
  std::filesystem::path folder;

  std::once_flag pocket_once;
  std::unique_ptr<PocketTables> pocket;

  // The 2x2x2's tables: read back from the folder when a good file is there, else built and
  // kept there for the next run.
  const PocketTables& Pocket() {
    std::call_once(pocket_once, [this] {
      pocket = std::make_unique<PocketTables>();
      if (!folder.empty() && ReadTableFile(folder / kPocketFile, kPocketLayout,
                                           {pocket->DistanceBytes()}) &&
          pocket->DistancesPlausible())
        return;
      pocket->BuildDistances();
      if (!folder.empty())
        WriteTableFile(folder / kPocketFile, kPocketLayout, {pocket->DistanceBytes()});
    });
    return *pocket;
  }

  std::vector<FaceTurn> SolvePocket(const CubeState& state) {
    const int index = PocketTables::IndexOf(state);
    if (auto turns = Pocket().Solve(index)) return *turns;
    // The checksum matched but the table does not lead down: a file that is no table of
    // ours. Build one afresh for this answer and put it in the file's place.
    PocketTables fresh;
    fresh.BuildDistances();
    if (!folder.empty())
      WriteTableFile(folder / kPocketFile, kPocketLayout, {fresh.DistanceBytes()});
    return *fresh.Solve(index);
  }
};

Solver::Solver(std::filesystem::path cache_folder) : impl_(std::make_unique<Impl>()) {
  impl_->folder = std::move(cache_folder);
}

Solver::~Solver() = default;

SolveResult Solver::Solve(const CubieGrid& model, SolvePuzzle puzzle,
                          const std::atomic<bool>* cancel) {
  if (puzzle == SolvePuzzle::Cube4) return WithStatus(SolveResult::Status::Unsupported);
  if (Cancelled(cancel)) return WithStatus(SolveResult::Status::Cancelled);
  if (puzzle == SolvePuzzle::Cube2) {
    const PieceReading reading = ReadCube2(model);
    if (reading.fault != SolveFault::None) return Unreachable(reading.fault);
    return Answer(impl_->SolvePocket(reading.state), 2);
  }
  return WithStatus(SolveResult::Status::Unsupported);
}

SolveResult Solver::RandomScramble(SolvePuzzle puzzle, RandomSource& random,
                                   const std::atomic<bool>* cancel) {
  if (puzzle == SolvePuzzle::Cube4) return WithStatus(SolveResult::Status::Unsupported);
  if (Cancelled(cancel)) return WithStatus(SolveResult::Status::Cancelled);
  if (puzzle == SolvePuzzle::Cube2) {
    const PocketTables& tables = impl_->Pocket();
    int index = 0;
    // Equal chance for every state at least four turns from solved: draw until one is.
    do {
      index = random.Next(PocketTables::kStates);
    } while (tables.DistanceAt(index) < 4);
    return Answer(InverseTurns(impl_->SolvePocket(PocketTables::StateAt(index))), 2);
  }
  return WithStatus(SolveResult::Status::Unsupported);
}
