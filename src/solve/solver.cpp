#include "solve/solver.h"

#include <mutex>

#include "solve/cube4_pieces.h"
#include "solve/cube4_solve.h"
#include "solve/cube4_tables.h"
#include "solve/facelets.h"
#include "solve/notation_turns.h"
#include "solve/pocket_tables.h"
#include "solve/random_state.h"
#include "solve/sheet_pieces.h"
#include "solve/table_file.h"
#include "solve/two_phase.h"
#include "solve/upright_turns.h"

namespace {

constexpr std::uint32_t kPocketLayout = PocketTables::kFileLayout;
constexpr const char* kPocketFile = PocketTables::kFileName;
// Names the two-phase tables' layout: to be changed whenever their content or order changes.
constexpr std::uint32_t kCubeLayout = 0x33330001;  // "33", first layout
constexpr const char* kCubeFile = "two-phase.tables";
constexpr std::uint32_t kReductionLayout = 0x34340001;  // "44", first layout
constexpr const char* kReductionFile = "reduction.tables";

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

SolveResult Answer(const std::vector<Cube4Turn>& turns) {
  SolveResult result;
  for (const Cube4Turn& turn : turns) result.turns.push_back(MovesOf(turn));
  return result;
}

bool EveryFaceOneColour(const Facelets& f) {
  for (int s = 0; s < kCube4Stickers; ++s)
    if (f[s] != f[s / 16 * 16]) return false;
  return true;
}

}  // namespace

std::vector<Move> SolveResult::Moves() const {
  std::vector<Move> moves;
  for (const auto& turn : turns) moves.insert(moves.end(), turn.begin(), turn.end());
  return moves;
}

int SolveResult::FaceTurns() const {
  int count = 0;
  // Only the cylinder's closing whole turns move three layers at once: the 4x4x4's block turns
  // move one or two.
  for (const auto& turn : turns)
    count += !turn.empty() && !(turn.front().first == 1 && turn.front().last == 3);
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
      if (!folder.empty() &&
          ReadTableFile(folder / kPocketFile, kPocketLayout, {pocket->DistanceBytes()}) &&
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

  std::once_flag cube_once;
  std::unique_ptr<TwoPhaseTables> cube;

  // The 3x3x3's tables, read back or built like the 2x2x2's.
  const TwoPhaseTables& Cube() {
    std::call_once(cube_once, [this] {
      cube = std::make_unique<TwoPhaseTables>();
      if (!folder.empty()) {
        std::vector<std::uint8_t> bytes(TwoPhaseTables::SerializedSize());
        if (ReadTableFile(folder / kCubeFile, kCubeLayout, {bytes}) && cube->Load(bytes)) return;
      }
      cube->Build();
      if (!folder.empty()) {
        std::vector<std::uint8_t> bytes = cube->Serialize();
        WriteTableFile(folder / kCubeFile, kCubeLayout, {bytes});
      }
    });
    return *cube;
  }

  std::mutex reduction_mutex;
  std::unique_ptr<Cube4Tables> reduction;  // set once complete

  // The 4x4x4's reduction tables, read back or built like the others. Their build takes long
  // enough that a cancel stops it; the next call then starts again. Null when cancelled.
  const Cube4Tables* Reduction(const std::atomic<bool>* cancel) {
    std::lock_guard lock(reduction_mutex);
    if (reduction) return reduction.get();
    auto tables = std::make_unique<Cube4Tables>();
    const bool read = !folder.empty() &&
                      ReadTableFile(folder / kReductionFile, kReductionLayout, tables->Parts()) &&
                      tables->Accept();
    if (!read) {
      if (!tables->Build(cancel)) return nullptr;
      if (!folder.empty())
        WriteTableFile(folder / kReductionFile, kReductionLayout, tables->Parts());
    }
    reduction = std::move(tables);
    return reduction.get();
  }

  std::optional<std::vector<Cube4Turn>> SolveReduction(const Facelets& facelets,
                                                       const std::atomic<bool>* cancel) {
    if (EveryFaceOneColour(facelets)) return std::vector<Cube4Turn>{};
    const Cube4Tables* tables = Reduction(cancel);
    if (tables == nullptr) return std::nullopt;
    return SolveCube4(*tables, Cube(), facelets, cancel);
  }

  // At most 20 face turns for a state that turns reach, and fewer where a short search finds
  // them; nothing once cancelled.
  std::optional<std::vector<FaceTurn>> SolveCube(const CubeState& state,
                                                 const std::atomic<bool>* cancel) {
    return SolveTwoPhaseShort(Cube(), state, cancel);
  }
};

Solver::Solver(std::filesystem::path cache_folder) : impl_(std::make_unique<Impl>()) {
  impl_->folder = std::move(cache_folder);
}

Solver::~Solver() = default;

SolveResult Solver::Solve(const CubieGrid& model, SolvePuzzle puzzle,
                          const std::atomic<bool>* cancel) {
  if (Cancelled(cancel)) return WithStatus(SolveResult::Status::Cancelled);
  const std::optional<FaceletSheet> sheet = SheetOf(model, SheetOrder(puzzle));
  if (!sheet) return Unreachable(SolveFault::NotPieces);
  return SolveFacelets(*sheet, puzzle, cancel);
}

SolveResult Solver::SolveFacelets(const FaceletSheet& sheet, SolvePuzzle puzzle,
                                  const std::atomic<bool>* cancel) {
  if (Cancelled(cancel)) return WithStatus(SolveResult::Status::Cancelled);
  const SheetReading reading = ReadSheet(sheet, puzzle);
  if (!reading.check.ok()) return Unreachable(SolveFaultOf(reading.check.fault));
  if (puzzle == SolvePuzzle::Cube4) {
    const auto turns = impl_->SolveReduction(reading.facelets, cancel);
    if (!turns) return WithStatus(SolveResult::Status::Cancelled);
    return Answer(*turns);
  }
  if (puzzle == SolvePuzzle::Cube2) return Answer(impl_->SolvePocket(reading.state), 2);
  const auto turns = impl_->SolveCube(reading.state, cancel);
  // The reading let through only states that turns reach, so no answer means cancelled.
  if (!turns) return WithStatus(SolveResult::Status::Cancelled);
  SolveResult result = Answer(*turns, 3);
  if (puzzle == SolvePuzzle::Cylinder) {
    // The face turns leave the centres where they were: stand the puzzle up as built.
    for (int turn : UprightTurns(reading.colours)) result.turns.push_back(WholeTurnMoves(turn));
  }
  return result;
}

SolveResult Solver::RandomScramble(SolvePuzzle puzzle, RandomSource& random,
                                   const std::atomic<bool>* cancel) {
  if (Cancelled(cancel)) return WithStatus(SolveResult::Status::Cancelled);
  if (puzzle == SolvePuzzle::Cube4) {
    const auto turns = impl_->SolveReduction(RandomCube4(random), cancel);
    if (!turns) return WithStatus(SolveResult::Status::Cancelled);
    return Answer(InverseTurns(*turns));
  }
  if (puzzle == SolvePuzzle::Cube2) {
    const PocketTables& tables = impl_->Pocket();
    int index = 0;
    // Equal chance for every state at least four turns from solved: draw until one is.
    do {
      index = random.Next(PocketTables::kStates);
    } while (tables.DistanceAt(index) < 4);
    return Answer(InverseTurns(impl_->SolvePocket(PocketTables::StateAt(index))), 2);
  }
  // The cylinder scrambles its core as the 3x3x3, standing as it is.
  const auto turns = impl_->SolveCube(RandomCubeState(random), cancel);
  if (!turns) return WithStatus(SolveResult::Status::Cancelled);
  return Answer(InverseTurns(*turns), 3);
}
