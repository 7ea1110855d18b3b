// What reaches the disk, watched from outside with strace: every kept file and table file put
// in place (renamed, or linked under its name) had its data synced first and has its folder
// synced after, so that a power cut leaves either the old file or the new one.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace {

using namespace std::chrono_literals;

struct Placed {
  std::string file;  // as strace prints it
  bool data_synced = false;
  bool folder_synced = false;
};

std::string Folder(const std::string& path) {
  return path.substr(0, path.rfind('/'));
}

std::string Name(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

// Reads one thread's calls, in order, for the files named `wanted` put in place.
void ReadThread(const std::filesystem::path& log, const std::set<std::string>& wanted,
                std::vector<Placed>& placed) {
  static const std::regex kSync(R"(^f(?:data)?sync\((\d+)<([^>]*)>.*= 0$)");
  static const std::regex kQuoted(R"re("((?:[^"\\]|\\.)*)")re");
  static const std::regex kProcFd(R"(^/proc/self/fd/(\d+)$)");
  std::ifstream in(log);
  std::set<std::string> synced;  // paths and anonymous files ("fd:N") synced since the last
  Placed* open = nullptr;        // the last file put in place, until the next
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_search(line, m, kSync)) {
      const std::string path = m[2];
      synced.insert(path);
      // An unnamed file (O_TMPFILE), linked under a name later by its descriptor.
      if (path.find("/#") != std::string::npos) synced.insert("fd:" + m[1].str());
      if (open && path == Folder(open->file)) open->folder_synced = true;
      continue;
    }
    const bool rename = line.starts_with("rename");
    const bool link = line.starts_with("linkat(");
    if (!(rename || link) || !line.ends_with("= 0")) continue;
    std::vector<std::string> quoted;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), kQuoted);
         it != std::sregex_iterator(); ++it)
      quoted.push_back((*it)[1]);
    if (quoted.size() < 2) continue;
    std::string from = quoted[quoted.size() - 2];
    const std::string to = quoted.back();
    if (std::smatch fd; std::regex_match(from, fd, kProcFd)) from = "fd:" + fd[1].str();
    const bool from_synced = synced.contains(from);
    if (!wanted.contains(Name(to))) {
      if (from_synced) synced.insert(to);  // a temporary name of synced data
      continue;
    }
    placed.push_back({to, from_synced, false});
    open = &placed.back();
    synced.clear();
  }
}

struct Traced {
  bool ran = false;
  std::string output;
  std::vector<Placed> placed;
};

// Runs `argv` under strace, following its threads, and reads what it put in place.
Traced Trace(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::filesystem::path& dir, const std::set<std::string>& wanted) {
  std::vector<std::string> command{
      "strace", "-f",
      "-ff",    "-y",
      "-o",     (dir / "calls").string(),
      "-e",     "trace=fsync,fdatasync,rename,renameat,renameat2,linkat,openat"};
  command.insert(command.end(), argv.begin(), argv.end());
  const Finished run = RunToEnd(command, env, 120s);
  Traced traced;
  traced.output = run.out + run.err;
  traced.ran = run.wait_status && WIFEXITED(*run.wait_status) && WEXITSTATUS(*run.wait_status) == 0;
  std::vector<std::filesystem::path> logs;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().starts_with("calls.")) logs.push_back(entry.path());
  std::vector<Placed> placed;
  // Each thread's file is in its own order; a file is put in place by one thread.
  for (const auto& log : logs) {
    std::vector<Placed> of_thread;
    ReadThread(log, wanted, of_thread);
    traced.placed.insert(traced.placed.end(), of_thread.begin(), of_thread.end());
  }
  return traced;
}

void ExpectDurable(const Traced& traced, const std::map<std::string, int>& at_least) {
  std::map<std::string, int> count;
  for (const Placed& p : traced.placed) {
    SCOPED_TRACE(p.file);
    ++count[Name(p.file)];
    EXPECT_TRUE(p.data_synced) << "its data was not synced before it was put in place";
    EXPECT_TRUE(p.folder_synced) << "its folder was not synced after it was put in place";
  }
  for (const auto& [name, least] : at_least)
    EXPECT_GE(count[name], least) << name << " was not put in place; " << traced.output;
}

TEST(Durable, KeptFilesAndTableFilesAreSyncedWithTheirFolders) {
  if (!FindInPath("strace")) GTEST_SKIP() << "strace is not installed (package strace)";
  {
    SCOPED_TRACE("table file, written by zekor --scramble=2x2x2");
    TempDir dir;
    const std::vector<std::string> env = EnvironmentWithout(
        {"XDG_CACHE_HOME"}, {"XDG_CACHE_HOME=" + (dir.Path() / "cache").string()});
    const Traced traced = Trace({ZEKOR_PROGRAM, "--scramble=2x2x2", "1"}, env, dir.Path(),
                                {"pocket-distances.tables"});
    if (!traced.ran && traced.output.find("ptrace") != std::string::npos)
      GTEST_SKIP() << "strace cannot trace here: " << traced.output;
    ASSERT_TRUE(traced.ran) << traced.output;
    ExpectDurable(traced, {{"pocket-distances.tables", 1}});
  }
  {
    SCOPED_TRACE("kept state: a snapshot and its journal, then a second snapshot over them");
    TempDir dir;
    const Traced traced =
        Trace({ZEKOR_KEEP_ONCE, (dir.Path() / "data").string()}, EnvironmentWithout({}), dir.Path(),
              {"state-v2.json", "state-v2.journal"});
    ASSERT_TRUE(traced.ran) << traced.output;
    ExpectDurable(traced, {{"state-v2.json", 2}, {"state-v2.journal", 2}});
  }
}

}  // namespace
