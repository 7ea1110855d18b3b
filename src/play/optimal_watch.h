#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

#include "solve/optimal/optimal_progress.h"
#include "solve/solver.h"

// How far a search for the shortest answer has come, written by its thread and read by the
// window's: the depth searched through, the share of the next depth done, and the best answer
// found so far (the short one first, then each shorter one), with whether it is proven.
class OptimalWatch {
 public:
  struct Seen {
    int depth_done = -1;  // every answer this short or shorter has been ruled out; -1: none yet
    double share = 0.0;   // of depth_done + 1
    double table_share = -1.0;  // while its tables are read or built, how far; else -1
    std::optional<SolveResult> best;
    bool proven = false;        // no shorter answer exists
    std::uint64_t version = 0;  // grows with every new best answer
    // The puzzle's change count when the search began (PuzzleState::ChangeCount): an answer is
    // for that state only.
    std::optional<std::uint64_t> for_change;
  };

  void Begin(std::uint64_t change_count) {
    std::lock_guard lock(mutex_);
    seen_.for_change = change_count;
  }
  void Progress(const OptimalProgress& progress) {
    std::lock_guard lock(mutex_);
    seen_.depth_done = progress.searched;
    seen_.share = progress.share;
    seen_.table_share = progress.table_share;
  }
  void Better(const SolveResult& answer, bool proven) {
    std::lock_guard lock(mutex_);
    seen_.best = answer;
    seen_.proven = proven;
    ++seen_.version;
  }
  Seen Look() const {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  mutable std::mutex mutex_;
  Seen seen_;
};
