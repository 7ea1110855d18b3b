#pragma once

#include <sys/types.h>

#include <filesystem>

// A program that took a lock and was then stopped (Ctrl+Z in a shell, SIGSTOP) or hangs: a
// child process that takes an flock on `file` (made if missing) and stops itself. It holds the
// lock until it is killed, by its id, when this goes out of scope.
class StoppedLockHolder {
 public:
  explicit StoppedLockHolder(const std::filesystem::path& file);
  StoppedLockHolder(const StoppedLockHolder&) = delete;
  StoppedLockHolder& operator=(const StoppedLockHolder&) = delete;
  ~StoppedLockHolder();

  // Whether the child took the lock and stopped.
  bool Holding() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};
