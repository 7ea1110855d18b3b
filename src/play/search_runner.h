#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "play/optimal_watch.h"
#include "puzzle/cubie.h"
#include "solve/pieces/facelets.h"
#include "solve/solver.h"

// One solver search at a time on a thread of its own, so that frames keep their pace while it
// runs. The answer comes back through `post`, which must run its function later on the thread
// that started the search (the window's event queue); nothing else is shared between the two.
// The window's thread never waits for a search: a cancelled one ends on its own within
// moments, and the solver (which outlives the runner) waits for it at the very end.
class SearchRunner {
 public:
  using Post = std::function<void(std::function<void()>)>;
  using Done = std::function<void(const SolveResult&)>;

  SearchRunner(Solver& solver, Post post);
  // Cancels a search still running; its answer is never posted.
  ~SearchRunner();
  SearchRunner(const SearchRunner&) = delete;
  SearchRunner& operator=(const SearchRunner&) = delete;

  // Starts a search for a copy of `model`; `done` runs through `post` with its answer unless
  // the search is cancelled first. False, and nothing started, while a search runs.
  bool Start(const CubieGrid& model, SolvePuzzle puzzle, Done done);
  // A solution of `model` by the layer-by-layer method, in stages (SolveResult::stages).
  bool StartLayers(const CubieGrid& model, SolvePuzzle puzzle, Done done);
  // The shortest answer of `model`, proven so: `watch` hears how far the search has come and
  // each better answer on the way; `done` runs with the last one, proven optimal.
  bool StartOptimal(const CubieGrid& model, SolvePuzzle puzzle, std::shared_ptr<OptimalWatch> watch,
                    Done done);
  // The same for a puzzle given by its stickers (Solver::SolveFacelets).
  bool Start(const FaceletSheet& sheet, SolvePuzzle puzzle, Done done);
  // Stops the search running, if any: its `done` will not run.
  void Cancel();
  bool Busy() const { return busy_; }

 private:
  // What one search shares with its thread; the thread keeps it alive while it runs.
  struct Job {
    CubieGrid model;
    std::optional<FaceletSheet> sheet;      // set: solve these stickers instead of the model
    bool layers = false;                    // by the layer-by-layer method
    std::shared_ptr<OptimalWatch> optimal;  // set: the shortest answer, watched
    SolvePuzzle puzzle;
    std::atomic<bool> cancel{false};
  };
  // The way back to the window, closed when the runner goes: a late answer then goes nowhere.
  struct Channel {
    std::mutex mutex;
    Post post;
    SearchRunner* runner = nullptr;
  };

  bool Run(std::shared_ptr<Job> job, Done done);
  void Finish(const std::shared_ptr<Job>& job, const SolveResult& result, const Done& done);

  Solver& solver_;
  std::shared_ptr<Channel> channel_;
  std::shared_ptr<Job> job_;  // the search running, if any
  bool busy_ = false;
};
