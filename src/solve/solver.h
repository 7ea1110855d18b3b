#pragma once

// Short solutions for the cube puzzles, found from the model as it stands. No Qt: the window
// runs a search on a thread of its own, the command line on its main thread.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/cubie.h"
#include "puzzle/move.h"
#include "puzzle/random_source.h"
#include "solve/optimal/optimal_progress.h"
#include "solve/tables/build_steps.h"
#include "solve/tables/table_wait.h"

struct FaceletSheet;

// The puzzles the solver reads. The cylinder is solved through its 3x3x3 core.
enum class SolvePuzzle { Cube2, Cube3, Cube4, Cylinder };

// Why a model is no state that turns reach (or cannot be read as pieces at all).
enum class SolveFault {
  None,
  NotPieces,    // a cubie is off its slot, mixed up, or looks like no piece of the puzzle
  CornerTwist,  // the corners' twist does not add up: one corner turned in place
  EdgeFlip,     // the edges' flip does not add up: one edge flipped in place
  Parity,       // an odd permutation: two pieces swapped
};

struct SolveResult {
  enum class Status {
    Solved,       // `turns` solves the puzzle (empty when it was solved already)
    Unreachable,  // `fault` says why; `turns` is empty
    Cancelled,    // the cancel flag was set before an answer was found
    Failed,       // no answer: the tables, even rebuilt, lead nowhere (`turns` is empty)
  };
  Status status = Status::Solved;
  SolveFault fault = SolveFault::None;
  // One entry per turn as the notation writes it (R, R', R2, and the cylinder's closing x, y,
  // z): the quarter turns the engine plays for it, in order. A half turn is two equal moves.
  std::vector<std::vector<Move>> turns;
  // An answer that teaches in stages (the layer-by-layer method): each stage's name, goal and
  // first turn (an index into `turns`), and its blocks, each a named sequence or the setup
  // turns before one, by name and first turn. Empty for a short answer.
  struct Block {
    std::string name;
    int first = 0;
  };
  struct Stage {
    std::string name;
    std::string goal;
    int first = 0;
    std::vector<Block> blocks;
  };
  std::vector<Stage> stages;
  // True when `turns` is proven the shortest answer in face turns (SolveOptimal).
  bool proven = false;
  // Status::Failed because the machine has less free memory than the tables need: the bytes
  // they need (0 for any other failure).
  std::uint64_t memory_needed = 0;

  // All quarter turns in order, for the dispatcher and for FormatMoves.
  std::vector<Move> Moves() const;
  // The length in face turns (block turns on the 4x4x4): every entry counts one, except the
  // cylinder's whole turns.
  int FaceTurns() const;
};

// The solver with its tables. Tables are built on first use (or read from the cache folder,
// if given and the file there passes its checks) and then shared: Solve may run on several
// threads at once. A table file that is damaged, truncated, of another version or byte order,
// or whose contents disagree with what cheap checks expect, is rebuilt and rewritten, never
// trusted. Every answer is played on the state it is for before it is given: tables that
// lead a search astray (or nowhere) are thrown away with their file and built afresh once, and
// only if those fail too is the answer Status::Failed.
// The 3x3x3's tables (also the cylinder's core's and the 4x4x4's last stage's): the small set,
// under 7 MB, or the strong one, 46 MB and some seconds to build the first time, with which
// the slowest searches take a fraction of the time.
enum class CubeTables { Small, Strong };

class Solver {
 public:
  // An empty folder keeps no tables on disk. `progress` hears how far a table build has come
  // (0..1, on the thread that builds), and -1 once it has ended, however. While another
  // program builds the same tables, a search waits for its file as `wait` says: it is told
  // what it waits for after a few seconds and builds the tables itself at the limit.
  explicit Solver(std::filesystem::path cache_folder = {}, ProgressSink progress = {},
                  CubeTables cube_tables = CubeTables::Small, TableWait wait = DefaultTableWait());
  // Waits for searches still running on other threads, which must have been cancelled: a
  // cancelled search or build ends within moments.
  ~Solver();
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  // A short solution for `model`, the puzzle at rest (ModelGrid) of the given puzzle:
  //  - 2x2x2: optimal in face turns (never more than 11);
  //  - 3x3x3 and cylinder: at most 20 face turns; the cylinder's answer ends with the whole
  //    turns that stand it upright as it was built;
  //  - 4x4x4: block turns (face, wide and inner-layer turns) that leave every face one colour,
  //    in whatever orientation; of the reductions found, the one whose answer is shortest in
  //    outer block turns (an inner layer alone counts two).
  // `cancel` is read now and then; once set, the search ends with Status::Cancelled.
  SolveResult Solve(const CubieGrid& model, SolvePuzzle puzzle,
                    const std::atomic<bool>* cancel = nullptr);

  // A short solution for a puzzle given by its stickers (facelets.h), answered as Solve
  // answers the model that shows them: the 3x3x3 held another way is solved as it stands,
  // the cylinder ends standing as built. What CheckFacelets refuses is Status::Unreachable,
  // with SolveFaultOf its fault.
  SolveResult SolveFacelets(const FaceletSheet& sheet, SolvePuzzle puzzle,
                            const std::atomic<bool>* cancel = nullptr);

  // The shortest answer in face turns for the 3x3x3 or the cylinder's core (the cylinder's
  // answer then ends with the whole turns that stand it as built, which count no turn). Starts
  // from the short answer as the best known, then rules out ever longer depths on every core;
  // returns once the answer is proven shortest (Status::Solved, `proven`). `progress` hears how
  // far it has come, `better` each answer shorter than the one before it (the short answer
  // first), both on the calling thread. Once `cancel` is set the search ends within half a
  // second with Status::Cancelled, `turns` then holding the best answer known (maybe none),
  // not proven. Its tables are read from the cache folder or built on first use: the strong
  // phase-1 tables and the larger table that also knows the middle edges' order (about 890 MB,
  // some 80 s to build on two cores), or, where the machine has too little free memory for
  // those, the strong phase-1 tables and the corners' distances (about 90 MB; the same answers,
  // found more slowly). A machine with less free memory than even that gets Status::Failed
  // with `memory_needed` set. The 2x2x2 and the 4x4x4 are
  // refused as Status::Failed.
  using BetterAnswerSink = std::function<void(const SolveResult&)>;
  SolveResult SolveOptimal(const CubieGrid& model, SolvePuzzle puzzle,
                           const std::atomic<bool>& cancel, OptimalProgressSink progress = {},
                           BetterAnswerSink better = {});
  SolveResult SolveOptimalFacelets(const FaceletSheet& sheet, SolvePuzzle puzzle,
                                   const std::atomic<bool>& cancel,
                                   OptimalProgressSink progress = {}, BetterAnswerSink better = {});

  // A scramble to a state chosen with equal chance among all states that turns reach, written
  // as the inverse of a short solution of that state (in `turns`). The 2x2x2 takes only states
  // at least 4 turns from solved; the cylinder uses the 3x3x3's.
  SolveResult RandomScramble(SolvePuzzle puzzle, RandomSource& random,
                             const std::atomic<bool>* cancel = nullptr);

  // Waits until no search runs on any thread (each must have been cancelled or be about to
  // end), as the destructor does.
  void WaitForSearches();
  // Keeps the destructor waiting until the token is released: taken by a caller before it
  // starts a thread that will call Solve, so that the solver outlives that thread.
  std::shared_ptr<void> Hold();

  // The share of a table build done, 0..1, while one runs on any thread; -1 otherwise.
  double BuildShare() const;
  // True while a search waits, past the wait's notice, for another program's build of the
  // tables it needs.
  bool WaitingForOtherBuild() const;
  // True the first time it is asked after a table file could not be written to the cache
  // folder (the next run then builds again), and never again: the caller says so, once.
  bool TakeWriteFailure();
  // The folder the tables are kept in, as given; empty when they are kept in memory only.
  const std::filesystem::path& CacheFolder() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
