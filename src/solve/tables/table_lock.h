#pragma once

// One program at a time builds the tables of one file: the builder holds an flock on
// NAME.lock beside the table file while it builds and writes it; another program that wants
// the same tables waits for it and then reads the file it wrote. Waiting stays cancellable.

#include <atomic>
#include <chrono>
#include <filesystem>

class TableBuildLock {
 public:
  enum class Outcome {
    Held,       // this program builds; the lock goes with this object
    Cancelled,  // the cancel flag was set while another program held the lock
    None,       // no lock can be had (a folder that cannot be written): build without one
  };

  // Takes the lock of `table_file` (the folder made if missing), waiting while another holds
  // it and looking at `cancel` every `poll`.
  explicit TableBuildLock(const std::filesystem::path& table_file,
                          const std::atomic<bool>* cancel = nullptr,
                          std::chrono::milliseconds poll = std::chrono::milliseconds(20));
  ~TableBuildLock();
  TableBuildLock(const TableBuildLock&) = delete;
  TableBuildLock& operator=(const TableBuildLock&) = delete;

  Outcome Result() const { return outcome_; }

  // The lock file of a table file: NAME.lock.
  static std::filesystem::path PathFor(const std::filesystem::path& table_file);

 private:
  int fd_ = -1;
  Outcome outcome_ = Outcome::None;
};
