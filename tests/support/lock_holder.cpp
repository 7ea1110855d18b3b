#include "support/lock_holder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

StoppedLockHolder::StoppedLockHolder(const std::filesystem::path& file) {
  const std::string path = file.string();
  const pid_t pid = fork();
  if (pid < 0) return;
  if (pid == 0) {
    // Only calls that are safe in the child of a program with threads.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) _exit(1);
    for (;;) raise(SIGSTOP);
  }
  // Stopped: it holds the lock. Ended: it could not take it.
  int status = 0;
  pid_t got;
  do {
    got = waitpid(pid, &status, WUNTRACED);
  } while (got < 0 && errno == EINTR);
  if (got == pid && WIFSTOPPED(status)) pid_ = pid;
}

StoppedLockHolder::~StoppedLockHolder() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}
