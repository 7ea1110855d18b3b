// The built program started as a user starts it, for what it prints and its exit status: the
// command line and the start without any display.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace {

using namespace std::chrono_literals;

// The environment of a login without any graphical desktop (ssh, cron), plus `extra`.
std::vector<std::string> NoDisplayEnv(const std::vector<std::string>& extra = {}) {
  return EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_SOCKET"},
                            extra);
}

int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

struct Expected {
  const char* label;
  std::vector<std::string> arguments;
  std::vector<std::string> extra_env;
  int status;
  const char* out_starts_with;  // "" for no output
  const char* err_starts_with;
};

TEST(Program, PrintsAndExitsWithoutDisplay) {
  const std::string version = "zekor (Zekor-Würfel) " ZEKOR_VERSION "\n";
  const Expected kCases[] = {
      // Started by its full path, the usage still names it as it is typed.
      {"help", {"--help"}, {}, 0, "Usage: zekor [options]\n", ""},
      {"short help", {"-h"}, {}, 0, "Usage: zekor [options]\n", ""},
      {"version", {"--version"}, {}, 0, version.c_str(), ""},
      {"unknown option",
       {"--bogus"},
       {},
       2,
       "",
       "Unknown option 'bogus'.\n\nUsage: zekor [options]\n"},
      {"argument",
       {"puzzle"},
       {},
       2,
       "",
       "Unexpected argument 'puzzle'.\n\nUsage: zekor [options]\n"},
      {"negative count",
       {"--scramble=3x3x3", "-5"},
       {},
       2,
       "",
       "The count '-5' is not a whole number from 1 to 1000000.\n\nUsage: zekor [options]\n"},
      {"no display", {}, {}, 1, "", "zekor: needs a graphical desktop"},
      {"empty display variables",
       {},
       {"DISPLAY=", "WAYLAND_DISPLAY="},
       1,
       "",
       "zekor: needs a graphical desktop"},
  };
  for (const Expected& c : kCases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> argv{ZEKOR_PROGRAM};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const Finished run = RunToEnd(argv, NoDisplayEnv(c.extra_env), 60s);
    ASSERT_TRUE(run.wait_status.has_value()) << "did not end";
    // An exit, not a signal: no abort and no core dump.
    ASSERT_TRUE(WIFEXITED(*run.wait_status))
        << "ended by signal " << WTERMSIG(*run.wait_status) << "; it printed: " << run.err;
    EXPECT_EQ(WEXITSTATUS(*run.wait_status), c.status);
    EXPECT_TRUE(run.out.starts_with(c.out_starts_with)) << run.out;
    EXPECT_TRUE(run.err.starts_with(c.err_starts_with)) << run.err;
    if (*c.out_starts_with == '\0') {
      EXPECT_EQ(run.out, "");
    }
    if (*c.err_starts_with == '\0') {
      EXPECT_EQ(run.err, "");
    }
  }
}

TEST(Program, NoDisplayLineNamesBothVariables) {
  const Finished run = RunToEnd({ZEKOR_PROGRAM}, NoDisplayEnv(), 60s);
  ASSERT_TRUE(run.wait_status.has_value());
  EXPECT_EQ(Lines(run.err), 1) << run.err;
  EXPECT_TRUE(run.err.ends_with('\n'));
  for (const char* word : {"graphical desktop", "DISPLAY (X11)", "WAYLAND_DISPLAY (Wayland)"})
    EXPECT_NE(run.err.find(word), std::string::npos) << word << " missing from: " << run.err;
}

// A platform given on the command line is a display enough: the window opens off screen and
// the program runs until it is ended.
TEST(Program, RunsWithPlatformOptionAndNoDisplayVariables) {
  TempDir dir;
  ChildProcess program;
  ASSERT_TRUE(program.Start({ZEKOR_PROGRAM, "-platform", "offscreen"}, NoDisplayEnv(),
                            dir.Path() / "out", dir.Path() / "err"));
  EXPECT_FALSE(program.WaitForExit(1500ms).has_value())
      << "it ended: " << ReadWholeFile(dir.Path() / "err");
  EXPECT_EQ(ReadWholeFile(dir.Path() / "err").find("graphical desktop"), std::string::npos);
}

// The solver on the terminal, with no display: one state from the arguments, scrambles, and
// standard input piped in, whose lines stay aligned and whose bad line sets the status. The
// tables are kept in a cache folder of the test's own, and the second run reads them back.
TEST(Program, SolvesAndScramblesWithoutDisplay) {
  TempDir cache;
  const std::vector<std::string> env = NoDisplayEnv({"XDG_CACHE_HOME=" + cache.Path().string()});
  for (int run_number = 1; run_number <= 2; ++run_number) {
    SCOPED_TRACE(run_number);
    const Finished one = RunToEnd({ZEKOR_PROGRAM, "--solve=2x2x2", "R", "U2"}, env, 60s);
    ASSERT_TRUE(one.wait_status.has_value());
    EXPECT_EQ(WEXITSTATUS(*one.wait_status), 0) << one.err;
    EXPECT_EQ(one.out, "U2 R'\n");
    EXPECT_EQ(one.err, "");
  }
  const Finished scrambles = RunToEnd({ZEKOR_PROGRAM, "--scramble=3x3x3", "2"}, env, 60s);
  ASSERT_TRUE(scrambles.wait_status.has_value());
  EXPECT_EQ(WEXITSTATUS(*scrambles.wait_status), 0) << scrambles.err;
  EXPECT_EQ(Lines(scrambles.out), 2) << scrambles.out;

  const std::string pipe =
      "printf 'R U\\n\\nR Q\\nF' | '" + std::string(ZEKOR_PROGRAM) + "' --solve=cylinder";
  const Finished piped = RunToEnd({"sh", "-c", pipe}, env, 60s);
  ASSERT_TRUE(piped.wait_status.has_value());
  EXPECT_EQ(WEXITSTATUS(*piped.wait_status), 2);
  EXPECT_EQ(Lines(piped.out), 4) << piped.out;
  EXPECT_TRUE(piped.out.starts_with("U' R'\n\n!\n")) << "the bad line's answer: " << piped.out;
  EXPECT_NE(piped.err.find("line 3: cannot read 'Q' at position 3"), std::string::npos)
      << piped.err;

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  // The 4x4x4's tables take half a minute to build the first time and are read back after
  // (minutes under the sanitizers, so not there).
  for (int run_number = 1; run_number <= 2; ++run_number) {
    SCOPED_TRACE(run_number);
    const Finished four = RunToEnd({ZEKOR_PROGRAM, "--solve=4x4x4", "R 2U'"}, env, 180s);
    ASSERT_TRUE(four.wait_status.has_value());
    EXPECT_EQ(WEXITSTATUS(*four.wait_status), 0) << four.err;
    EXPECT_EQ(Lines(four.out), 1) << four.out;
    EXPECT_EQ(four.err, "");
  }
#endif
}

// Standard output that takes nothing (/dev/full): each way of printing ends with a status of
// its own and one line on stderr, not with 0 as though all had been written.
TEST(Program, AFullOutputEndsWithItsOwnStatus) {
  TempDir cache;
  const std::vector<std::string> env = NoDisplayEnv({"XDG_CACHE_HOME=" + cache.Path().string()});
  const std::vector<std::vector<std::string>> kRuns = {
      {"--scramble=3x3x3", "3"}, {"--solve=3x3x3", "R U"}, {"--help"}, {"--version"}};
  for (const std::vector<std::string>& arguments : kRuns) {
    SCOPED_TRACE(arguments.front());
    std::vector<std::string> argv{ZEKOR_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ChildProcess program;
    ASSERT_TRUE(program.Start(argv, env, "/dev/full", cache.Path() / "err"));
    const std::optional<int> status = program.WaitForExit(60s);
    ASSERT_TRUE(status.has_value()) << "did not end";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 3);
    const std::string err = ReadWholeFile(cache.Path() / "err");
    // The reason is the system's words, in the user's language.
    EXPECT_TRUE(err.starts_with("zekor: could not write the output: ")) << err;
    EXPECT_EQ(Lines(err), 1) << err;
  }
}

// A reader that goes away: with SIGPIPE ignored, as services run, a write to the pipe fails
// instead of ending the program. A million scrambles stop with the first line after the
// reader left, not when the million are done.
TEST(Program, AReaderThatLeavesEndsTheScramblesAtOnce) {
  TempDir cache;
  const std::vector<std::string> env = NoDisplayEnv({"XDG_CACHE_HOME=" + cache.Path().string()});
  const std::filesystem::path err = cache.Path() / "err";
  ChildProcess program;
  int read_end = -1;
  ASSERT_TRUE(program.StartPiped({ZEKOR_PROGRAM, "--scramble=3x3x3", "1000000"}, env, err,
                                 /*ignore_sigpipe=*/true, read_end));

  // One line, as `head -1` reads it; the tables may be built first (about a second).
  std::string line;
  pollfd readable{read_end, POLLIN, 0};
  while (line.find('\n') == std::string::npos && poll(&readable, 1, 60000) == 1) {
    char buffer[256];
    const ssize_t got = read(read_end, buffer, sizeof buffer);
    if (got <= 0) break;
    line.append(buffer, static_cast<std::size_t>(got));
  }
  close(read_end);
  ASSERT_NE(line.find('\n'), std::string::npos) << "no scramble came";

  const auto closed = std::chrono::steady_clock::now();
  const std::optional<int> status = program.WaitForExit(20s);
  ASSERT_TRUE(status.has_value()) << "still scrambling 20 s after its reader left";
  EXPECT_LT(std::chrono::steady_clock::now() - closed, 5s);
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 3);
  const std::string message = ReadWholeFile(err);
  EXPECT_TRUE(message.starts_with("zekor: could not write the output: ")) << message;
  EXPECT_EQ(Lines(message), 1) << message;
}

}  // namespace
