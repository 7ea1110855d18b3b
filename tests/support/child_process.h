#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Starting the built program and the tools around it (Weston) from tests.

// This process's environment without the named variables, followed by `extra` ("NAME=value").
std::vector<std::string> EnvironmentWithout(std::initializer_list<std::string_view> names,
                                            const std::vector<std::string>& extra = {});

// Where a program of that name is found in PATH.
std::optional<std::filesystem::path> FindInPath(const std::string& name);

// A folder of its own under the system's temporary folder (mode 0700), removed with its
// contents when this goes out of scope.
class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A child process, ended by its id (SIGTERM, then SIGKILL) if it still runs when this goes out
// of scope. Standard input is /dev/null; standard output and error go to files.
class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() { Stop(); }

  // Starts argv[0] (looked up in PATH) with exactly `env`. With an empty `err`, standard error
  // goes to `out` too.
  bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::filesystem::path& out, const std::filesystem::path& err = {});

  // Starts the program at the path argv[0] with exactly `env`, its standard output a pipe whose
  // read end is `read_end` (-1 when it did not start; the caller closes it), standard error to
  // the file `err`, and SIGPIPE ignored when asked, as services run programs: a write to the
  // pipe after its reader has gone then fails instead of ending the program.
  bool StartPiped(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  const std::filesystem::path& err, bool ignore_sigpipe, int& read_end);

  pid_t Pid() const { return pid_; }  // -1 when none runs
  bool Running();
  // Waits up to `timeout` for the child to end; its wait status, if it did.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
  // Sends the signal and waits up to `timeout`; the wait status, if it ended.
  std::optional<int> Signal(int signal, std::chrono::milliseconds timeout);
  void Stop();

 private:
  pid_t pid_ = -1;
};

// A short run to the end: the wait status and what the program printed.
struct Finished {
  std::optional<int> wait_status;  // none: it did not end in time and was stopped
  std::string out, err;
};
Finished RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  std::chrono::milliseconds timeout);

std::string ReadWholeFile(const std::filesystem::path& path);
