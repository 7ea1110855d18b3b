#include "solve/tables/table_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

std::filesystem::path TableBuildLock::PathFor(const std::filesystem::path& table_file) {
  return table_file.string() + ".lock";
}

TableBuildLock::TableBuildLock(const std::filesystem::path& table_file,
                               const std::atomic<bool>* cancel, std::chrono::milliseconds poll) {
  std::error_code error;
  if (table_file.has_parent_path())
    std::filesystem::create_directories(table_file.parent_path(), error);
  fd_ = ::open(PathFor(table_file).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) return;
  // Never a blocking flock: a cancel (Esc, closing the window) must not wait for another
  // program's build.
  for (;;) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      outcome_ = Outcome::Held;
      return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
      outcome_ = Outcome::Cancelled;
      break;
    }
    std::this_thread::sleep_for(poll);
  }
  ::close(fd_);
  fd_ = -1;
}

TableBuildLock::~TableBuildLock() {
  // Closing the last descriptor releases the lock. The file stays: removing it could let a
  // third program lock a new file of that name while a second still holds the old one.
  if (fd_ >= 0) ::close(fd_);
}
