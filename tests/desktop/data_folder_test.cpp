// Two copies of the program on one data folder, and the folder after a crash: one copy keeps at
// a time, a second one started beside it keeps nothing and says so, and neither the empty lock
// file a power cut leaves nor the lock left by a killed copy stops the next start from keeping.

#include <gtest/gtest.h>

#include <QString>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "store/session.h"
#include "store/state_keeper.h"
#include "support/child_process.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  while (!done()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

// Every file of the folder but the lock file, by name, with its bytes.
std::map<std::string, std::string> FilesOf(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name != "state.lock") files[name] = ReadWholeFile(entry.path());
  }
  return files;
}

TEST(DataFolder, OneCopyKeepsAtATimeAndACrashedCopysLockGoes) {
  TempDir home;
  // The program's data folder (QStandardPaths::AppDataLocation) under XDG_DATA_HOME.
  const std::filesystem::path folder = home.Path() / "Zekor-Würfel";
  const QString kept_folder = QString::fromStdString(folder.string());
  const std::filesystem::path lock = folder / "state.lock";
  const std::vector<std::string> env =
      EnvironmentWithout({"QT_QPA_PLATFORM", "XDG_DATA_HOME"},
                         {"QT_QPA_PLATFORM=offscreen", "XDG_DATA_HOME=" + home.Path().string()});
  const std::filesystem::path err = home.Path() / "err";
  // As a power cut right after the lock file's creation leaves it.
  std::filesystem::create_directories(folder);
  { std::ofstream empty(lock); }

  {
    SCOPED_TRACE(
        "the program takes over the empty lock file: a keeper here reads but keeps nothing");
    ChildProcess program;
    ASSERT_TRUE(program.Start({ZEKOR_PROGRAM}, env, home.Path() / "out", err));
    ASSERT_TRUE(WaitFor(
        [&] {
          std::error_code e;
          return std::filesystem::file_size(lock, e) > 0 && !e;
        },
        30s))
        << ReadWholeFile(err);
    EXPECT_NE(ReadWholeFile(err).find("took over the lock file " + lock.string() + " (empty)"),
              std::string::npos)
        << ReadWholeFile(err);
    StateKeeper here(kept_folder, nullptr);
    EXPECT_FALSE(here.LoadAtStart(false));
    EXPECT_FALSE(here.Keeping());
    Session session(kZekor, PuzzleChoice::Cube3, 1);
    session.Turn(Axis::X, 1);
    EXPECT_FALSE(here.Keep(*session.rig.state, PuzzleChoice::Cube3).kept);
    here.KeepInBackground(*session.rig.state, PuzzleChoice::Cube3);
    here.Flush();
    EXPECT_TRUE(FilesOf(folder).empty());
    // Killed as by a crash: its lock file stays, naming a process that is gone.
    ASSERT_TRUE(program.Signal(SIGKILL, 5s).has_value());
  }
  ASSERT_TRUE(std::filesystem::exists(lock));

  // The next start keeps all the same.
  StateKeeper first(kept_folder, nullptr);
  EXPECT_FALSE(first.LoadAtStart(false));
  EXPECT_TRUE(first.Keeping());
  Session session(kMaster, PuzzleChoice::Cube4, 2);
  for (int t = 0; t < 3; ++t) {
    session.Turn(static_cast<Axis>(t), t + 1);
    first.KeepInBackground(*session.rig.state, PuzzleChoice::Cube4);
  }
  first.Flush();
  const std::map<std::string, std::string> before = FilesOf(folder);
  ASSERT_TRUE(before.contains("state-v2.json"));
  ASSERT_TRUE(before.contains("state-v2.journal"));

  {
    SCOPED_TRACE("a second copy started beside it says so and leaves the folder alone");
    ChildProcess second;
    ASSERT_TRUE(second.Start({ZEKOR_PROGRAM}, env, home.Path() / "out", err));
    ASSERT_TRUE(
        WaitFor([&] { return ReadWholeFile(err).find("keeps nothing") != std::string::npos; }, 30s))
        << ReadWholeFile(err);
    // One line of the program's own among Qt's.
    const std::string said = ReadWholeFile(err);
    int lines = 0;
    for (std::size_t at = said.find("Zekor-Würfel: "); at != std::string::npos;
         at = said.find("Zekor-Würfel: ", at + 1))
      ++lines;
    EXPECT_EQ(lines, 1) << said;
    EXPECT_NE(said.find(folder.string()), std::string::npos) << said;
    EXPECT_TRUE(second.Running());
    ASSERT_TRUE(second.Signal(SIGTERM, 10s).has_value());
  }
  EXPECT_EQ(FilesOf(folder), before);

  // The first keeper's later turns land.
  session.Turn(Axis::Y, 4);
  first.KeepInBackground(*session.rig.state, PuzzleChoice::Cube4);
  session.Scramble();
  first.KeepInBackground(*session.rig.state, PuzzleChoice::Cube4);
  first.Flush();
  StateKeeper reader(kept_folder, nullptr);
  EXPECT_EQ(reader.LoadAtStart(false), session.Kept());
}

}  // namespace
