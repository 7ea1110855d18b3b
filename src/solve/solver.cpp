#include "solve/solver.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <type_traits>

#include "solve/optimal/corner_distances.h"
#include "solve/optimal/free_memory.h"
#include "solve/optimal/optimal_search.h"
#include "solve/optimal/slice_order_distances.h"
#include "solve/pieces/cube4_pieces.h"
#include "solve/pieces/facelets.h"
#include "solve/pieces/notation_turns.h"
#include "solve/pieces/sheet_pieces.h"
#include "solve/pieces/upright_turns.h"
#include "solve/pocket/pocket_tables.h"
#include "solve/reduction/cube4_solve.h"
#include "solve/reduction/cube4_tables.h"
#include "solve/scramble/random_state.h"
#include "solve/tables/cancel_flag.h"
#include "solve/tables/chunk_workers.h"
#include "solve/tables/table_file.h"
#include "solve/tables/table_lock.h"
#include "solve/two_phase/two_phase.h"

namespace {

constexpr const char* kCubeFile = "two-phase.tables";
constexpr const char* kStrongCubeFile = "two-phase-strong.tables";
constexpr const char* kReductionFile = "reduction.tables";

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

// The 2x2x2 has corners only: its turns move the edges of the state, which it never reads.
bool SolvesCorners(CubeState state, const std::vector<FaceTurn>& turns) {
  for (const FaceTurn& turn : turns) state = Apply(state, turn);
  return state.cp == CubeState{}.cp && state.co == CubeState{}.co;
}

bool Solves(Facelets f, const std::vector<Cube4Turn>& turns) {
  for (const Cube4Turn& turn : turns) f = Turned(f, turn.Index());
  return EveryFaceOneColour(f);
}

// What a search with one set of tables came to: an answer already played on its state, or
// why not.
template <typename R>
struct Outcome {
  std::optional<R> answer;
  SolveResult::Status status = SolveResult::Status::Solved;
};

// Where a set of tables comes from: its file, read and checked; its build; and the write of
// what was built.
template <typename T>
struct TableSource {
  // While one program builds a file's tables another waits for it (up to a limit), then reads
  // what it wrote.
  std::function<std::unique_ptr<TableBuildLock>(const std::atomic<bool>*)> lock;  // or null
  std::function<std::unique_ptr<T>()> read;                    // null when there is no good file
  std::function<std::unique_ptr<T>(const BuildSteps&)> build;  // null when cancelled
  std::function<void(T&)> write;
  std::function<void()> remove;  // the file, once its tables led a search nowhere
};

// One set of tables: read back or built on first use, then shared by every search. Tables
// that lead a search nowhere are replaced once by a fresh build; a fresh build is never
// replaced (the fault is then not the file's).
template <typename T>
class TableSlot {
 public:
  // The tables; null when cancelled before they were ready. A cancel also ends the wait for
  // another thread's build.
  std::shared_ptr<const T> Get(const TableSource<T>& source, const BuildSteps& steps) {
    std::unique_lock lock(mutex_, std::defer_lock);
    if (!Lock(lock, steps)) return nullptr;
    if (tables_) return tables_;
    if (std::unique_ptr<T> read = source.read()) {
      tables_ = std::move(read);
      return tables_;
    }
    const std::unique_ptr<TableBuildLock> build_lock = source.lock(steps.cancel);
    if (build_lock && build_lock->Result() == TableBuildLock::Outcome::Cancelled) return nullptr;
    // Another program may have built them while this one waited. One that kept the lock past
    // the wait's limit (stopped, or hanging) is waited for no longer: unless a program that gave
    // up before this one has written them meanwhile, these tables are built here.
    if (build_lock && (build_lock->Result() == TableBuildLock::Outcome::Held ||
                       build_lock->Result() == TableBuildLock::Outcome::GaveUp)) {
      if (std::unique_ptr<T> read = source.read()) {
        tables_ = std::move(read);
        return tables_;
      }
    }
    return Build(source, steps);
  }

  // After `failed` led a search nowhere: its file goes and the tables are built afresh. Null
  // when they were built afresh already, or when cancelled.
  std::shared_ptr<const T> Replace(const std::shared_ptr<const T>& failed,
                                   const TableSource<T>& source, const BuildSteps& steps) {
    std::unique_lock lock(mutex_, std::defer_lock);
    if (!Lock(lock, steps)) return nullptr;
    if (tables_ != failed) return tables_;  // another search replaced them meanwhile
    if (built_here_) return nullptr;
    const std::unique_ptr<TableBuildLock> build_lock = source.lock(steps.cancel);
    if (build_lock && build_lock->Result() == TableBuildLock::Outcome::Cancelled) return nullptr;
    source.remove();
    tables_.reset();
    return Build(source, steps);
  }

 private:
  // Polled rather than timed, so that a cancel also ends the wait for another thread's build.
  bool Lock(std::unique_lock<std::mutex>& lock, const BuildSteps& steps) {
    while (!lock.try_lock()) {
      if (steps.Stop()) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return !steps.Stop();
  }

  std::shared_ptr<const T> Build(const TableSource<T>& source, const BuildSteps& steps) {
    std::unique_ptr<T> built = source.build(steps);
    if (!built) return nullptr;
    if (!steps.Stop()) source.write(*built);
    built_here_ = true;
    tables_ = std::move(built);
    return tables_;
  }

  std::mutex mutex_;
  std::shared_ptr<const T> tables_;
  bool built_here_ = false;
};

// The corners' move tables without their distances, for a search that reads no corners' bound.
std::shared_ptr<const CornerDistances> CornerMovesOnly() {
  static const auto moves = std::make_shared<const CornerDistances>();
  return moves;
}

// Runs `search` with the slot's tables; if they lead nowhere, once more with fresh ones.
// `search` gives an answer only once it has checked it.
template <typename T, typename Search,
          typename R = typename std::invoke_result_t<Search, const T&>::value_type>
Outcome<R> WithTables(TableSlot<T>& slot, const TableSource<T>& source, const BuildSteps& steps,
                      Search search) {
  Outcome<R> outcome;
  std::shared_ptr<const T> tables = slot.Get(source, steps);
  for (int attempt = 0; tables && attempt < 2; ++attempt) {
    outcome.answer = search(*tables);
    if (outcome.answer || steps.Stop()) break;
    tables = slot.Replace(tables, source, steps);
  }
  if (!outcome.answer)
    outcome.status = steps.Stop() ? SolveResult::Status::Cancelled : SolveResult::Status::Failed;
  return outcome;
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
  bool strong_cube = false;
  ProgressSink user_progress;
  std::atomic<int> share_permille{-1};
  std::atomic<bool> write_failed{false};
  std::atomic<bool> write_failure_taken{false};
  // Reports a build's progress to the caller and to BuildShare().
  ProgressSink progress = [this](double share) {
    share_permille = share < 0 ? -1 : static_cast<int>(share * 1000);
    if (user_progress) user_progress(share);
  };

  // Searches running, waited for at the end.
  std::mutex calls_mutex;
  std::condition_variable calls_done;
  int calls = 0;

  BuildSteps Steps(const std::atomic<bool>* cancel) const { return {cancel, &progress}; }

  // A build reports -1 when it ends, however it ends.
  template <typename T>
  std::function<std::unique_ptr<T>(const BuildSteps&)> Builder(
      std::function<bool(T&, const BuildSteps&)> build) {
    return [this, build](const BuildSteps& steps) -> std::unique_ptr<T> {
      auto tables = std::make_unique<T>();
      steps.Report(0.0);
      const bool built = build(*tables, steps);
      progress(-1);
      return built ? std::move(tables) : nullptr;
    };
  }

  void Write(const char* name, std::uint32_t layout, const TableParts& parts) {
    if (folder.empty()) return;
    if (!WriteTableFile(folder / name, layout, parts)) write_failed = true;
  }
  std::once_flag tidy_once;
  // Before the folder's first use: temporary files of a write killed long ago go.
  void Tidy() {
    std::call_once(tidy_once, [this] {
      if (!folder.empty()) RemoveStaleTableTemporaries(folder);
    });
  }
  // How long a search waits for another program's build of the same tables, and who hears of
  // it; while one waits past the notice, WaitingForOtherBuild() says so.
  TableWait wait;
  std::atomic<int> waiting{0};
  std::unique_ptr<TableBuildLock> Lock(const char* name, const std::atomic<bool>* cancel,
                                       int longer) {
    if (folder.empty()) return nullptr;
    bool counted = false;
    TableWait told = wait;
    told.limit *= longer;
    told.tell = [this, &counted](const TableWaitNews& news) {
      if (!news.giving_up && !counted) {
        counted = true;
        ++waiting;
      }
      if (wait.tell) wait.tell(news);
    };
    auto lock = std::make_unique<TableBuildLock>(folder / name, cancel, told);
    if (counted) --waiting;
    return lock;
  }
  // How each source takes its file's lock. A table whose build takes minutes waits `longer`
  // times the limit for another program's build before it builds for itself.
  std::function<std::unique_ptr<TableBuildLock>(const std::atomic<bool>*)> Locker(const char* name,
                                                                                  int longer = 1) {
    return [this, name, longer](const std::atomic<bool>* cancel) {
      return Lock(name, cancel, longer);
    };
  }
  void Remove(const char* name) {
    std::error_code error;
    if (!folder.empty()) std::filesystem::remove(folder / name, error);
  }

  // The 2x2x2's distances.
  TableSlot<PocketTables> pocket;
  const TableSource<PocketTables> pocket_source{
      Locker(PocketTables::kFileName),
      [this]() -> std::unique_ptr<PocketTables> {
        Tidy();
        auto tables = std::make_unique<PocketTables>();
        if (!folder.empty() &&
            ReadTableFile(folder / PocketTables::kFileName, tables->FileLayout(),
                          {tables->DistanceBytes()}) &&
            tables->DistancesPlausible())
          return tables;
        return nullptr;
      },
      Builder<PocketTables>(
          [](PocketTables& t, const BuildSteps& steps) { return t.BuildDistances(steps); }),
      [this](PocketTables& t) {
        Write(PocketTables::kFileName, t.FileLayout(), {t.DistanceBytes()});
      },
      [this] { Remove(PocketTables::kFileName); }};

  // The 3x3x3's two-phase tables: the set the solver was made with, and the strong set for the
  // optimal search (the same slot when the solver was made with the strong set).
  TableSource<TwoPhaseTables> CubeSource(const bool& strong) {
    const auto file = [&strong] { return strong ? kStrongCubeFile : kCubeFile; };
    return {
        [this, file](const std::atomic<bool>* cancel) { return Lock(file(), cancel, 1); },
        [this, file, &strong]() -> std::unique_ptr<TwoPhaseTables> {
          if (folder.empty()) return nullptr;
          Tidy();
          // Read straight into the tables, then checked as Load checks a copy.
          auto tables = std::make_unique<TwoPhaseTables>(strong);
          tables->Allocate();
          if (ReadTableFile(folder / file(), TwoPhaseTables::FileLayout(strong), tables->Parts()) &&
              tables->Accept())
            return tables;
          return nullptr;
        },
        [this, &strong](const BuildSteps& steps) -> std::unique_ptr<TwoPhaseTables> {
          auto tables = std::make_unique<TwoPhaseTables>(strong);
          steps.Report(0.0);
          const bool built = tables->Build(steps);
          progress(-1);
          return built ? std::move(tables) : nullptr;
        },
        [this, file, &strong](TwoPhaseTables& t) {
          Write(file(), TwoPhaseTables::FileLayout(strong), t.Parts());
        },
        [this, file] { Remove(file()); }};
  }
  TableSlot<TwoPhaseTables> cube;
  const TableSource<TwoPhaseTables> cube_source = CubeSource(strong_cube);
  const bool always_strong = true;
  TableSlot<TwoPhaseTables> strong_cube_slot;
  const TableSource<TwoPhaseTables> strong_cube_source = CubeSource(always_strong);
  TableSlot<TwoPhaseTables>& StrongSlot() { return strong_cube ? cube : strong_cube_slot; }
  const TableSource<TwoPhaseTables>& StrongSource() {
    return strong_cube ? cube_source : strong_cube_source;
  }

  // The corners' distances, for the optimal search.
  TableSlot<CornerDistances> corners;
  const TableSource<CornerDistances> corners_source{
      Locker(CornerDistances::kFileName),
      [this]() -> std::unique_ptr<CornerDistances> {
        if (folder.empty()) return nullptr;
        Tidy();
        auto tables = std::make_unique<CornerDistances>();
        tables->Allocate();
        if (ReadTableFile(folder / CornerDistances::kFileName, CornerDistances::FileLayout(),
                          tables->Parts()) &&
            tables->Accept())
          return tables;
        return nullptr;
      },
      Builder<CornerDistances>([](CornerDistances& t, const BuildSteps& steps) {
        return t.Build(steps, BuildThreads());
      }),
      [this](CornerDistances& t) {
        Write(CornerDistances::kFileName, CornerDistances::FileLayout(), t.Parts());
      },
      [this] { Remove(CornerDistances::kFileName); }};
  std::atomic<bool> optimal_ready{false};

  // The larger phase-1 table of the optimal search, on the strong phase-1 tables in use.
  TableSlot<SliceOrderDistances> slice_order;
  const TableSource<SliceOrderDistances> slice_order_source{
      Locker(SliceOrderDistances::kFileName, 5),
      [this]() -> std::unique_ptr<SliceOrderDistances> {
        if (folder.empty()) return nullptr;
        Tidy();
        std::shared_ptr<const TwoPhaseTables> base = StrongSlot().Get(StrongSource(), {});
        if (!base) return nullptr;
        auto tables = std::make_unique<SliceOrderDistances>(base);
        tables->Allocate();
        if (ReadTableFile(folder / SliceOrderDistances::kFileName,
                          SliceOrderDistances::FileLayout(), tables->Parts()) &&
            tables->Accept())
          return tables;
        return nullptr;
      },
      [this](const BuildSteps& steps) -> std::unique_ptr<SliceOrderDistances> {
        std::shared_ptr<const TwoPhaseTables> base = StrongSlot().Get(StrongSource(), steps);
        if (!base) return nullptr;
        auto tables = std::make_unique<SliceOrderDistances>(base);
        steps.Report(0.0);
        const bool built = tables->Build(steps, BuildThreads());
        progress(-1);
        return built ? std::move(tables) : nullptr;
      },
      [this](SliceOrderDistances& t) {
        Write(SliceOrderDistances::kFileName, SliceOrderDistances::FileLayout(), t.Parts());
      },
      [this] { Remove(SliceOrderDistances::kFileName); }};
  std::atomic<bool> slice_order_ready{false};

  // The 4x4x4's reduction tables.
  TableSlot<Cube4Tables> reduction;
  const TableSource<Cube4Tables> reduction_source{
      Locker(kReductionFile),
      [this]() -> std::unique_ptr<Cube4Tables> {
        if (folder.empty()) return nullptr;
        Tidy();
        auto tables = std::make_unique<Cube4Tables>();
        if (ReadTableFile(folder / kReductionFile, Cube4Tables::FileLayout(), tables->Parts()) &&
            tables->Accept())
          return tables;
        return nullptr;
      },
      Builder<Cube4Tables>([](Cube4Tables& t, const BuildSteps& steps) { return t.Build(steps); }),
      [this](Cube4Tables& t) { Write(kReductionFile, Cube4Tables::FileLayout(), t.Parts()); },
      [this] { Remove(kReductionFile); }};

  Outcome<std::vector<FaceTurn>> SolvePocket(const CubeState& state,
                                             const std::atomic<bool>* cancel) {
    return WithTables(pocket, pocket_source, Steps(cancel),
                      [&state](const PocketTables& t) -> std::optional<std::vector<FaceTurn>> {
                        auto turns = t.Solve(PocketTables::IndexOf(state));
                        if (turns && !SolvesCorners(state, *turns)) turns.reset();
                        return turns;
                      });
  }

  // At most 20 face turns for a state that turns reach, and fewer where a short search finds
  // them.
  Outcome<std::vector<FaceTurn>> SolveCube(const CubeState& state,
                                           const std::atomic<bool>* cancel) {
    // The search plays its answer on the state before it gives it.
    return WithTables(cube, cube_source, Steps(cancel), [&](const TwoPhaseTables& t) {
      return SolveTwoPhaseShort(t, state, cancel);
    });
  }

  // Block turns that leave every face one colour. The last stage is the 3x3x3's search: when
  // the whole leads nowhere, both sets of tables are suspect, so the 3x3x3's are renewed too
  // before the reduction's second try.
  Outcome<std::vector<Cube4Turn>> SolveReduction(const Facelets& facelets,
                                                 const std::atomic<bool>* cancel) {
    if (EveryFaceOneColour(facelets)) return {std::vector<Cube4Turn>{}};
    const BuildSteps steps = Steps(cancel);
    bool renewed_cube = false;
    return WithTables(reduction, reduction_source, steps,
                      [&](const Cube4Tables& t) -> std::optional<std::vector<Cube4Turn>> {
                        std::shared_ptr<const TwoPhaseTables> cube3 = cube.Get(cube_source, steps);
                        if (!cube3) return std::nullopt;
                        auto turns = SolveCube4(t, *cube3, facelets, cancel);
                        if (turns && Solves(facelets, *turns)) return turns;
                        if (!renewed_cube && !steps.Stop()) {
                          renewed_cube = true;
                          cube.Replace(cube3, cube_source, steps);
                        }
                        return std::nullopt;
                      });
  }
};

Solver::Solver(std::filesystem::path cache_folder, ProgressSink progress, CubeTables cube_tables,
               TableWait wait)
    : impl_(std::make_unique<Impl>()) {
  impl_->folder = std::move(cache_folder);
  impl_->strong_cube = cube_tables == CubeTables::Strong;
  impl_->user_progress = std::move(progress);
  impl_->wait = std::move(wait);
}

Solver::~Solver() {
  WaitForSearches();
}

void Solver::WaitForSearches() {
  std::unique_lock lock(impl_->calls_mutex);
  impl_->calls_done.wait(lock, [this] { return impl_->calls == 0; });
}

std::shared_ptr<void> Solver::Hold() {
  {
    std::lock_guard lock(impl_->calls_mutex);
    ++impl_->calls;
  }
  Impl* impl = impl_.get();
  return std::shared_ptr<void>(impl, [](void* p) {
    Impl* impl = static_cast<Impl*>(p);
    std::lock_guard lock(impl->calls_mutex);
    if (--impl->calls == 0) impl->calls_done.notify_all();
  });
}

double Solver::BuildShare() const {
  const int permille = impl_->share_permille.load();
  return permille < 0 ? -1.0 : permille / 1000.0;
}

bool Solver::WaitingForOtherBuild() const {
  return impl_->waiting.load() > 0;
}

bool Solver::TakeWriteFailure() {
  return impl_->write_failed.load() && !impl_->write_failure_taken.exchange(true);
}

const std::filesystem::path& Solver::CacheFolder() const {
  return impl_->folder;
}

SolveResult Solver::Solve(const CubieGrid& model, SolvePuzzle puzzle,
                          const std::atomic<bool>* cancel) {
  if (Cancelled(cancel)) return WithStatus(SolveResult::Status::Cancelled);
  const std::optional<FaceletSheet> sheet = SheetOf(model, SheetOrder(puzzle));
  if (!sheet) return Unreachable(SolveFault::NotPieces);
  return SolveFacelets(*sheet, puzzle, cancel);
}

SolveResult Solver::SolveFacelets(const FaceletSheet& sheet, SolvePuzzle puzzle,
                                  const std::atomic<bool>* cancel) {
  const std::shared_ptr<void> hold = Hold();
  if (Cancelled(cancel)) return WithStatus(SolveResult::Status::Cancelled);
  const SheetReading reading = ReadSheet(sheet, puzzle);
  if (!reading.check.ok()) return Unreachable(SolveFaultOf(reading.check.fault));
  if (puzzle == SolvePuzzle::Cube4) {
    const auto outcome = impl_->SolveReduction(reading.facelets, cancel);
    if (!outcome.answer) return WithStatus(outcome.status);
    return Answer(*outcome.answer);
  }
  if (puzzle == SolvePuzzle::Cube2) {
    const auto outcome = impl_->SolvePocket(reading.state, cancel);
    if (!outcome.answer) return WithStatus(outcome.status);
    return Answer(*outcome.answer, 2);
  }
  const auto outcome = impl_->SolveCube(reading.state, cancel);
  if (!outcome.answer) return WithStatus(outcome.status);
  SolveResult result = Answer(*outcome.answer, 3);
  if (puzzle == SolvePuzzle::Cylinder) {
    // The face turns leave the centres where they were: stand the puzzle up as built.
    for (int turn : UprightTurns(reading.colours)) result.turns.push_back(WholeTurnMoves(turn));
  }
  return result;
}

SolveResult Solver::RandomScramble(SolvePuzzle puzzle, RandomSource& random,
                                   const std::atomic<bool>* cancel) {
  const std::shared_ptr<void> hold = Hold();
  if (Cancelled(cancel)) return WithStatus(SolveResult::Status::Cancelled);
  if (puzzle == SolvePuzzle::Cube4) {
    const auto outcome = impl_->SolveReduction(RandomCube4(random), cancel);
    if (!outcome.answer) return WithStatus(outcome.status);
    return Answer(InverseTurns(*outcome.answer));
  }
  if (puzzle == SolvePuzzle::Cube2) {
    // Equal chance for every state at least four turns from solved.
    const auto outcome =
        WithTables(impl_->pocket, impl_->pocket_source, impl_->Steps(cancel),
                   [&random](const PocketTables& t) -> std::optional<std::vector<FaceTurn>> {
                     const std::optional<int> index = t.Draw(random, 4);
                     if (!index) return std::nullopt;
                     const CubeState state = PocketTables::StateAt(*index);
                     auto turns = t.Solve(*index);
                     if (turns && !SolvesCorners(state, *turns)) turns.reset();
                     return turns;
                   });
    if (!outcome.answer) return WithStatus(outcome.status);
    return Answer(InverseTurns(*outcome.answer), 2);
  }
  // The cylinder scrambles its core as the 3x3x3, standing as it is.
  const auto outcome = impl_->SolveCube(RandomCubeState(random), cancel);
  if (!outcome.answer) return WithStatus(outcome.status);
  return Answer(InverseTurns(*outcome.answer), 3);
}

SolveResult Solver::SolveOptimal(const CubieGrid& model, SolvePuzzle puzzle,
                                 const std::atomic<bool>& cancel, OptimalProgressSink progress,
                                 BetterAnswerSink better) {
  if (Cancelled(&cancel)) return WithStatus(SolveResult::Status::Cancelled);
  const std::optional<FaceletSheet> sheet = SheetOf(model, SheetOrder(puzzle));
  if (!sheet) return Unreachable(SolveFault::NotPieces);
  return SolveOptimalFacelets(*sheet, puzzle, cancel, std::move(progress), std::move(better));
}

SolveResult Solver::SolveOptimalFacelets(const FaceletSheet& sheet, SolvePuzzle puzzle,
                                         const std::atomic<bool>& cancel,
                                         OptimalProgressSink progress, BetterAnswerSink better) {
  const std::shared_ptr<void> hold = Hold();
  if (Cancelled(&cancel)) return WithStatus(SolveResult::Status::Cancelled);
  if (puzzle != SolvePuzzle::Cube3 && puzzle != SolvePuzzle::Cylinder)
    return WithStatus(SolveResult::Status::Failed);
  const SheetReading reading = ReadSheet(sheet, puzzle);
  if (!reading.check.ok()) return Unreachable(SolveFaultOf(reading.check.fault));
  // The cylinder's answer ends with the whole turns that stand it as built.
  std::vector<int> closing;
  if (puzzle == SolvePuzzle::Cylinder) closing = UprightTurns(reading.colours);
  const auto answer_of = [&closing](const std::vector<FaceTurn>& turns) {
    SolveResult result = Answer(turns, 3);
    for (int turn : closing) result.turns.push_back(WholeTurnMoves(turn));
    return result;
  };
  const auto told_better = [&](const std::vector<FaceTurn>& turns) {
    if (better) better(answer_of(turns));
  };

  // The larger table when the machine has room for it, else the small set alone (slower).
  const std::size_t small =
      TwoPhaseTables(true).SerializedSize() + std::size_t{CornerDistances::kBytes};
  const OptimalTableChoice choice =
      ChooseOptimalTables(AvailableMemory(), small, impl_->optimal_ready,
                          SliceOrderDistances::kMemory, impl_->slice_order_ready);
  if (choice == OptimalTableChoice::Refuse) {
    SolveResult result = WithStatus(SolveResult::Status::Failed);
    result.memory_needed = small;
    return result;
  }
  const bool large = choice == OptimalTableChoice::Large;
  // A table build reports to the solver's own sink and, as the share of the tables, here.
  const ProgressSink table_progress = [&](double share) {
    impl_->progress(share);
    if (progress && share >= 0) {
      OptimalProgress told;
      told.table_share = share;
      progress(told);
    }
  };
  const BuildSteps steps{&cancel, &table_progress};
  // The shares of the whole first build: the larger table takes most of the time.
  const double phase1_end = large ? 0.1 : 0.4, corners_end = large ? 0.1 : 1.0;
  std::shared_ptr<const TwoPhaseTables> phase1 =
      impl_->StrongSlot().Get(impl_->StrongSource(), steps.Part(0.0, phase1_end));
  // With the larger table the corners' bound saves few nodes and costs a far read for each:
  // only their move tables are read then.
  std::shared_ptr<const CornerDistances> corners =
      !phase1 ? nullptr
      : large ? CornerMovesOnly()
              : impl_->corners.Get(impl_->corners_source, steps.Part(phase1_end, corners_end));
  std::shared_ptr<const SliceOrderDistances> slice_order =
      large && corners
          ? impl_->slice_order.Get(impl_->slice_order_source, steps.Part(corners_end, 1.0))
          : nullptr;
  if (large && !slice_order) corners.reset();
  bool told_short = false;
  for (int attempt = 0; phase1 && corners && attempt < 2; ++attempt) {
    if (slice_order) {
      impl_->slice_order_ready = true;
    } else {
      impl_->optimal_ready = true;
    }
    // The short answer is the best known to begin with (it is played on the state before it
    // is given).
    const auto known = SolveTwoPhaseShort(*phase1, reading.state, &cancel);
    if (known && !told_short) {
      told_short = true;
      told_better(*known);
    }
    OptimalBounds bounds;
    bounds.slice_order = slice_order.get();
    bounds.corners = !large;
    const OptimalOutcome outcome = SearchOptimal(*phase1, *corners, reading.state, known, cancel,
                                                 progress, told_better, bounds);
    if (!outcome.faulty) {
      if (!outcome.turns) return WithStatus(SolveResult::Status::Cancelled);
      SolveResult result = answer_of(*outcome.turns);
      result.proven = outcome.proven;
      if (!outcome.proven) result.status = SolveResult::Status::Cancelled;
      return result;
    }
    if (Cancelled(&cancel)) break;
    // The tables contradicted themselves: they go, with their files, and are built afresh once.
    auto fresh_phase1 = impl_->StrongSlot().Replace(phase1, impl_->StrongSource(), steps);
    auto fresh_corners =
        large ? nullptr : impl_->corners.Replace(corners, impl_->corners_source, steps);
    auto fresh_slice_order =
        slice_order ? impl_->slice_order.Replace(slice_order, impl_->slice_order_source, steps)
                    : nullptr;
    if (!fresh_phase1 && !fresh_corners && !fresh_slice_order) break;
    if (fresh_phase1) phase1 = fresh_phase1;
    if (fresh_corners) corners = fresh_corners;
    if (fresh_slice_order) slice_order = fresh_slice_order;
  }
  return WithStatus(Cancelled(&cancel) ? SolveResult::Status::Cancelled
                                       : SolveResult::Status::Failed);
}
