/*
 * Runs programs for tests as child processes and captures what they print. A child is started
 * either with its output in files or with its standard output on a pipe, and both ways record its
 * process id in `pid_`, which the waiting and signalling methods share. Once waitpid has collected
 * the child, `pid_` goes back to -1, so no later call can signal an id the system may have reused.
 * RunToEnd puts the pieces together: a temporary folder, a start, a wait with a time limit, a
 * stop, then reading the files.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The pointers borrow from `strings`, which must outlive them unchanged; the closing null is the
// end mark that exec and spawn require.
std::vector<char*> Pointers(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::vector<std::string> EnvironmentWithout(std::initializer_list<std::string_view> names,
                                            const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry = *e;
    bool dropped = false;
    for (std::string_view name : names) {
      // The '=' must follow the name directly: dropping "PATH" removes "PATH=/bin" but keeps
      // "PATHS=x".
      dropped = dropped || (entry.starts_with(name) && entry.size() > name.size() &&
                            entry[name.size()] == '=');
    }
    if (!dropped) env.emplace_back(entry);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

std::optional<std::filesystem::path> FindInPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(dir) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zekor-test-XXXXXX").string();
  // mkdtemp fills in the X's in place. On failure `path_` stays empty, which the destructor takes
  // as nothing to remove.
  if (mkdtemp(pattern.data())) path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

bool ChildProcess::Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         const std::filesystem::path& out, const std::filesystem::path& err) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (err.empty()) {
    // Duplicating the descriptor shares one file offset, so the two streams append to each other;
    // opening `out` twice would let them overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  std::vector<char*> args = Pointers(argv), envp = Pointers(env);
  const int rc = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) pid_ = -1;
  return rc == 0;
}

bool ChildProcess::StartPiped(const std::vector<std::string>& argv,
                              const std::vector<std::string>& env, const std::filesystem::path& err,
                              bool ignore_sigpipe, int& read_end) {
  read_end = -1;
  int ends[2];
  // Both ends close on exec, but the copy dup2 makes on standard output stays open in the new
  // program.
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  // Everything the child needs is made before the fork: after it, until exec, only
  // async-signal-safe calls.
  std::vector<char*> args = Pointers(argv), envp = Pointers(env);
  const pid_t pid = fork();
  if (pid == 0) {
    // An ignored signal stays ignored across exec.
    if (ignore_sigpipe) signal(SIGPIPE, SIG_IGN);
    const int in = open("/dev/null", O_RDONLY);
    const int error = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || error < 0 || dup2(in, STDIN_FILENO) < 0 || dup2(ends[1], STDOUT_FILENO) < 0 ||
        dup2(error, STDERR_FILENO) < 0)
      _exit(127);
    execve(args[0], args.data(), envp.data());
    // A failed exec shows up only as exit code 127; StartPiped has returned true by then.
    _exit(127);
  }
  // While this copy of the write end stayed open, the reader would never see end of file.
  close(ends[1]);
  if (pid < 0) {
    close(ends[0]);
    return false;
  }
  pid_ = pid;
  read_end = ends[0];
  return true;
}

bool ChildProcess::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  // This collects the child and discards its status, so a later WaitForExit returns nothing.
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    pid_ = -1;
    return false;
  }
  return true;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  while (pid_ > 0) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return status;
    }
    // Checked after waitpid, so even a zero timeout looks once.
    if (Clock::now() > end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::nullopt;
}

std::optional<int> ChildProcess::Signal(int signal, std::chrono::milliseconds timeout) {
  if (pid_ <= 0) return std::nullopt;
  kill(pid_, signal);
  return WaitForExit(timeout);
}

void ChildProcess::Stop() {
  if (pid_ <= 0) return;
  if (!Signal(SIGTERM, std::chrono::seconds(2))) {
    kill(pid_, SIGKILL);
    // SIGKILL cannot be caught, so this wait has no time limit; it leaves no zombie.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
}

Finished RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  std::chrono::milliseconds timeout) {
  TempDir dir;
  Finished result;
  ChildProcess child;
  if (!child.Start(argv, env, dir.Path() / "out", dir.Path() / "err")) return result;
  result.wait_status = child.WaitForExit(timeout);
  // Does nothing if the child has ended; otherwise ends it before its files are read.
  child.Stop();
  result.out = ReadWholeFile(dir.Path() / "out");
  result.err = ReadWholeFile(dir.Path() / "err");
  return result;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
