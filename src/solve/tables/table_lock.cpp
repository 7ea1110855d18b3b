#include "solve/tables/table_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

std::filesystem::path TableBuildLock::PathFor(const std::filesystem::path& table_file) {
  return table_file.string() + ".lock";
}

TableBuildLock::State TableBuildLock::StateOf(const std::filesystem::path& table_file) {
  // Opened as a build opens it, so that what a build cannot lock is Unknown here too.
  const std::filesystem::path lock = PathFor(table_file);
  const int fd = ::open(lock.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    std::error_code error;
    const bool none =
        errno == ENOENT && !std::filesystem::exists(std::filesystem::symlink_status(lock, error));
    return none ? State::Free : State::Unknown;
  }
  // A shared lock for a moment: two programs looking at once both see it free.
  const bool free = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
  const int error = errno;
  ::close(fd);
  if (free) return State::Free;
  return error == EWOULDBLOCK ? State::Held : State::Unknown;
}

TableBuildLock::TableBuildLock(const std::filesystem::path& table_file,
                               const std::atomic<bool>* cancel, const TableWait& wait,
                               std::chrono::milliseconds poll) {
  std::error_code error;
  if (table_file.has_parent_path())
    std::filesystem::create_directories(table_file.parent_path(), error);
  fd_ = ::open(PathFor(table_file).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) return;
  // Never a blocking flock: a cancel (Esc, closing the window) must not wait for another
  // program's build.
  const auto start = std::chrono::steady_clock::now();
  bool told = false;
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
    const auto waited = std::chrono::steady_clock::now() - start;
    const TableWaitNews news{waited >= wait.limit, PathFor(table_file), wait.limit};
    if (news.giving_up || (!told && waited >= wait.notice)) {
      if (wait.tell) wait.tell(news);
      told = true;
    }
    if (news.giving_up) {
      outcome_ = Outcome::GaveUp;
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
