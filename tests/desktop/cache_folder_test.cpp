// Programs that need the same tables at once: one builds them, the others wait for its file
// and read it, so that the file is put in place once. Watched from outside with inotify. And a
// program reads or builds only the tables its puzzle needs. A program stopped while it holds a
// table's lock keeps another waiting only until a limit, and never without a word.

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/lock_holder.h"
#include "support/prebuilt_tables.h"

namespace {

using namespace std::chrono_literals;

// How often a file of that name was moved into the watched folder (a rename into place).
int MovedIn(int watch_fd, const std::string& name) {
  int count = 0;
  alignas(inotify_event) char buffer[1 << 16];
  for (;;) {
    const ssize_t got = read(watch_fd, buffer, sizeof buffer);
    if (got <= 0) return count;
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if ((event->mask & IN_MOVED_TO) && event->len > 0 && name == event->name) ++count;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}

TEST(CacheFolder, ThreeProgramsAtOnceBuildTheTablesOnce) {
  TempDir cache;
  const std::filesystem::path folder = cache.Path() / "Zekor-Würfel";
  std::filesystem::create_directories(folder);
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // The moves out of the temporary names too: the kernel merges an event into the one queued
  // last when they are alike, so that two renames onto one name in a row would count once.
  ASSERT_GE(inotify_add_watch(watch, folder.c_str(), IN_MOVED_FROM | IN_MOVED_TO), 0);

  const std::vector<std::string> env =
      EnvironmentWithout({"XDG_CACHE_HOME"}, {"XDG_CACHE_HOME=" + cache.Path().string()});
  // Started together: each finds no file, and without a lock each would build (half a
  // second) and write its own.
  constexpr int kPrograms = 3;
  std::vector<std::unique_ptr<ChildProcess>> programs;
  for (int p = 0; p < kPrograms; ++p) {
    programs.push_back(std::make_unique<ChildProcess>());
    ASSERT_TRUE(programs.back()->Start({ZEKOR_PROGRAM, "--scramble=3x3x3", "1"}, env,
                                       cache.Path() / ("out" + std::to_string(p)),
                                       cache.Path() / ("err" + std::to_string(p))));
  }
  for (int p = 0; p < kPrograms; ++p) {
    SCOPED_TRACE(p);
    const std::optional<int> status = programs[p]->WaitForExit(120s);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    EXPECT_FALSE(ReadWholeFile(cache.Path() / ("out" + std::to_string(p))).empty());
    EXPECT_EQ(ReadWholeFile(cache.Path() / ("err" + std::to_string(p))), "");
  }
  EXPECT_EQ(MovedIn(watch, "two-phase.tables"), 1);
  close(watch);
  EXPECT_TRUE(std::filesystem::exists(folder / "two-phase.tables"));
}

// A --solve behind another program that took the 2x2x2's table lock and was stopped (Ctrl+Z):
// within a few seconds it says on stderr what it waits for, and at the limit (shortened here
// from a minute) it builds the table itself and answers.
TEST(CacheFolder, ASolveBehindAStoppedBuilderSaysWhatItWaitsForAndAnswers) {
  TempDir cache;
  const std::filesystem::path folder = cache.Path() / "Zekor-Würfel";
  std::filesystem::create_directories(folder);
  const std::filesystem::path lock = folder / "pocket-distances.tables.lock";
  const StoppedLockHolder other(lock);
  ASSERT_TRUE(other.Holding());
  const std::vector<std::string> env =
      EnvironmentWithout({"XDG_CACHE_HOME", "ZEKOR_TABLE_WAIT_SECONDS"},
                         {"XDG_CACHE_HOME=" + cache.Path().string(), "ZEKOR_TABLE_WAIT_SECONDS=4"});
  ChildProcess program;
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(program.Start({ZEKOR_PROGRAM, "--solve=2x2x2", "R U"}, env, cache.Path() / "out",
                            cache.Path() / "err"));
  std::string said;
  while (said.find('\n') == std::string::npos && std::chrono::steady_clock::now() - started < 10s) {
    std::this_thread::sleep_for(50ms);
    said = ReadWholeFile(cache.Path() / "err");
  }
  const auto waited = std::chrono::steady_clock::now() - started;
  EXPECT_LT(waited, 4s) << said;  // before the limit
  EXPECT_TRUE(program.Running()) << "it says so while it waits";
  EXPECT_NE(said.find("waiting for another program"), std::string::npos) << said;
  EXPECT_NE(said.find(lock.string()), std::string::npos) << said;

  const std::optional<int> status = program.WaitForExit(60s);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_GE(std::chrono::steady_clock::now() - started, 4s);
  EXPECT_EQ(ReadWholeFile(cache.Path() / "out"), "U' R'\n");
  EXPECT_NE(ReadWholeFile(cache.Path() / "err").find("has not finished"), std::string::npos);
}

// A 4x4x4 answer or scramble needs the reduction's tables and the small 3x3x3 ones for its last
// stage, never the strong 3x3x3 ones, which would add seconds to a first use.
TEST(CacheFolder, TheFourByFourBuildsNoStrongCubeTables) {
  if (Cube4TablesTooSlowHere()) GTEST_SKIP() << "tables too slow to build under a sanitizer";
  TempDir cache;
  const std::filesystem::path folder = cache.Path() / "Zekor-Würfel";
  std::filesystem::create_directories(folder);
  constexpr const char* kStrong = "two-phase-strong.tables";
  for (const auto& entry : std::filesystem::directory_iterator(CacheFolderWithPrebuiltTables()))
    if (entry.path().filename() != kStrong)
      std::filesystem::copy_symlink(entry.path(), folder / entry.path().filename());
  const std::vector<std::string> env =
      EnvironmentWithout({"XDG_CACHE_HOME"}, {"XDG_CACHE_HOME=" + cache.Path().string()});
  const auto run = [&](const std::vector<std::string>& args) {
    ChildProcess program;
    EXPECT_TRUE(program.Start(args, env, cache.Path() / "out", cache.Path() / "err"));
    const std::optional<int> status = program.WaitForExit(300s);
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << ReadWholeFile(cache.Path() / "err");
    return ReadWholeFile(cache.Path() / "out");
  };
  const std::string sheet = run({ZEKOR_PROGRAM, "--state=4x4x4", "R 2U' Fw"});
  ASSERT_EQ(sheet.size(), 97u);  // 96 stickers and the line's end
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{ZEKOR_PROGRAM, "--solve=4x4x4", "R 2U' Fw"},
        {ZEKOR_PROGRAM, "--scramble=4x4x4", "1"},
        {ZEKOR_PROGRAM, "--solve=4x4x4", "--facelets", sheet.substr(0, 96)}}) {
    SCOPED_TRACE(args[1]);
    EXPECT_NE(run(args), "\n");  // an answer, not the empty one
    EXPECT_FALSE(std::filesystem::exists(folder / kStrong));
  }
  EXPECT_TRUE(std::filesystem::exists(folder / "reduction.tables"));
  EXPECT_TRUE(std::filesystem::exists(folder / "two-phase.tables"));
}

}  // namespace
