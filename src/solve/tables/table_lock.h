#pragma once

// One program at a time builds the tables of one file: the builder holds an flock on
// NAME.lock beside the table file while it builds and writes it; another program that wants
// the same tables waits for it and then reads the file it wrote. Waiting stays cancellable,
// says after a few seconds what it waits for, and ends at a limit: a builder that was stopped
// or hangs keeps no one waiting for good. The kernel lets the lock go when its holder ends.

#include <atomic>
#include <chrono>
#include <filesystem>

#include "solve/tables/table_wait.h"

class TableBuildLock {
 public:
  enum class Outcome {
    Held,       // this program builds; the lock goes with this object
    Cancelled,  // the cancel flag was set while another program held the lock
    None,       // no lock can be had (a folder that cannot be written): build without one
    GaveUp,     // another program held the lock past the wait's limit: build without it
  };

  // Takes the lock of `table_file` (the folder made if missing), waiting while another holds
  // it, looking at `cancel` every `poll`, and telling `wait.tell` once after `wait.notice` and
  // again when it gives up at `wait.limit`.
  explicit TableBuildLock(const std::filesystem::path& table_file,
                          const std::atomic<bool>* cancel = nullptr, const TableWait& wait = {},
                          std::chrono::milliseconds poll = std::chrono::milliseconds(20));
  ~TableBuildLock();
  TableBuildLock(const TableBuildLock&) = delete;
  TableBuildLock& operator=(const TableBuildLock&) = delete;

  Outcome Result() const { return outcome_; }

  // The lock file of a table file: NAME.lock.
  static std::filesystem::path PathFor(const std::filesystem::path& table_file);

  enum class State {
    Free,     // no build holds it (also when there is no lock file: every build makes it first)
    Held,     // a build holds it, in another program or in this one
    Unknown,  // the lock file cannot be opened
  };
  // Whether a build holds the lock of `table_file` now, without waiting or taking it.
  static State StateOf(const std::filesystem::path& table_file);

 private:
  int fd_ = -1;
  Outcome outcome_ = Outcome::None;
};
