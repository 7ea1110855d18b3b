// Writing the kept file: a full disk or a read-only folder is reported once and leaves the
// old file whole; two copies writing at once never leave a mixed file; a writer killed at any
// moment, in the middle of a write too, leaves the last complete state.

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QRegularExpression>
#include <chrono>
#include <thread>

#include "store/session.h"
#include "store/state_file.h"
#include "store/state_format.h"
#include "store/state_keeper.h"
#include "store/store_fixture.h"

namespace {

// A large 4x4x4 state: many scrambles, so its file is a few hundred kilobytes and a write
// takes long enough to be caught in the middle.
const KeptState& LargeState() {
  static const KeptState kState = [] {
    Session session(kMaster, PuzzleChoice::Cube4, 77);
    for (int s = 0; s < 400; ++s) session.Scramble();
    session.Undo();
    return session.Kept();
  }();
  return kState;
}

// The large state with its counter set to `count`: as many distinct whole files as needed.
QByteArray Numbered(int count) {
  KeptState kept = LargeState();
  kept.move_count = count;
  return Encode(kept);
}

int CountOf(const LoadResult& loaded) {
  return loaded.state ? loaded.state->move_count : -1;
}

std::size_t Lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(StoreTest, FullDiskLeavesTheOldFileWholeAndIsReportedOnce) {
  Session small(kPocket, PuzzleChoice::Cube2, 1);
  small.Turn(Axis::Y, 1);
  StateKeeper keeper(Folder(), err_);
  ASSERT_TRUE(keeper.Keep(*small.rig.state, PuzzleChoice::Cube2).kept);
  const QByteArray old = ReadWhole(SnapshotFile());

  Session large(kMaster, PuzzleChoice::Cube4, 2);
  for (int s = 0; s < 20; ++s) large.Scramble();
  const PuzzleState& state = *large.rig.state;
  // A file size limit makes writes fail past a few kilobytes, as a full disk does.
  EXPECT_TRUE(RunInChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
    const KeepOutcome first = keeper.Keep(state, PuzzleChoice::Cube4);
    const KeepOutcome second = keeper.Keep(state, PuzzleChoice::Cube4);
    return !first.kept && !first.report.isEmpty() && !second.kept && second.report.isEmpty();
  }));
  const std::string err = ErrText();
  EXPECT_EQ(Lines(err), 1u) << err;
  EXPECT_NE(err.find("could not keep the puzzle in " + SnapshotFile().toStdString()),
            std::string::npos)
      << err;
  EXPECT_EQ(ReadWhole(SnapshotFile()), old);
  // No temporary left behind.
  EXPECT_EQ(Entries(), (QStringList{"state-v2.journal", "state-v2.json"}));
}

TEST_F(StoreTest, ReadOnlyFolderIsReportedOnceAndTheProgramGoesOn) {
  Session session(kZekor, PuzzleChoice::Cube3, 3);
  session.Turn(Axis::Z, 2);
  ASSERT_EQ(chmod(QFile::encodeName(Folder()).constData(), 0555), 0);
  OpenToNobody(Folder());
  const PuzzleState& state = *session.rig.state;
  std::FILE* err = err_;
  const QString folder = Folder();
  EXPECT_TRUE(RunWithoutRootRights([&] {
    StateKeeper keeper(folder, err);
    bool quiet_after_first = true;
    const KeepOutcome first = keeper.Keep(state, PuzzleChoice::Cube3);
    for (int again = 0; again < 3; ++again)
      quiet_after_first =
          quiet_after_first && keeper.Keep(state, PuzzleChoice::Cube3).report.isEmpty();
    return !first.kept && first.report.contains(folder) && quiet_after_first;
  }));
  chmod(QFile::encodeName(Folder()).constData(), 0755);
  EXPECT_EQ(Lines(ErrText()), 1u) << ErrText();
  EXPECT_TRUE(Entries().isEmpty());
}

TEST_F(StoreTest, FolderThatCannotBeMadeIsReported) {
  WriteKeptFile("a file where a folder should be");
  StateKeeper keeper(KeptPath() + "/sub", err_);
  Session session(kZekor, PuzzleChoice::Cube3, 4);
  const KeepOutcome outcome = keeper.Keep(*session.rig.state, PuzzleChoice::Cube3);
  EXPECT_FALSE(outcome.kept);
  EXPECT_TRUE(outcome.report.contains("cannot be made")) << outcome.report.toStdString();
}

// Two copies of the program keep their own states at the same time while a third reads:
// every read finds one complete state, and at the end the file is the last state of one of
// the writers.
TEST_F(StoreTest, TwoWritersAtOnceLastWinsWhole) {
  constexpr int kWrites = 40;
  std::vector<QByteArray> files;
  for (int w = 0; w < 2; ++w)
    for (int i = 0; i < kWrites; ++i) files.push_back(Numbered(1000 * w + i));
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    std::fflush(nullptr);
    writers[w] = fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) {
      bool ok = true;
      for (int i = 0; i < kWrites; ++i) ok = WriteKept(Folder(), files[w * kWrites + i]).ok && ok;
      _exit(ok ? 0 : 1);
    }
  }
  int reads = 0, running = 2;
  while (running > 0) {
    const LoadResult loaded = LoadKept(Folder());
    ASSERT_NE(loaded.outcome, LoadResult::Outcome::Refused) << loaded.reason.toStdString();
    if (loaded.state) {
      const int count = CountOf(loaded);
      ASSERT_TRUE(count % 1000 < kWrites && count / 1000 < 2) << count;
      ++reads;
    }
    running = 0;
    for (pid_t& w : writers) {
      int status = 0;
      if (w > 0 && waitpid(w, &status, WNOHANG) == w) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        w = 0;
      }
      running += w > 0;
    }
  }
  EXPECT_GT(reads, 0);
  const int last = CountOf(LoadKept(Folder()));
  EXPECT_TRUE(last == kWrites - 1 || last == 1000 + kWrites - 1) << last;
  EXPECT_EQ(Entries(), QStringList{"state-v2.json"});
}

// A writer keeps state after state and is killed at random moments; after each kill the file
// holds the last state it completed, or the one it was finishing. Some kills land in the
// middle of a write.
TEST_F(StoreTest, WriterKilledAtAnyMomentLeavesTheLastCompleteState) {
  constexpr int kStates = 100;
  std::vector<QByteArray> files;
  for (int i = 0; i < kStates; ++i) files.push_back(Numbered(i));
  std::mt19937 rng(31);
  ASSERT_TRUE(WriteKept(Folder(), files[0]).ok);  // a kept state before the first kill
  int previous = 0, in_write = 0;
  for (int round = 0; round < 40; ++round) {
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    std::fflush(nullptr);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      close(pipe_fds[0]);
      for (int i = 0; i < kStates; ++i) {
        // Before each write -(i + 1), after it i: the last number read tells where it died.
        const int begin = -(i + 1);
        if (write(pipe_fds[1], &begin, sizeof begin) != sizeof begin) _exit(1);
        if (!WriteKept(Folder(), files[i]).ok) _exit(1);
        if (write(pipe_fds[1], &i, sizeof i) != sizeof i) _exit(1);
      }
      _exit(0);
    }
    close(pipe_fds[1]);
    // The kill comes at a random moment after the first write began, however slow the start.
    int mark = 0, last_mark = kStates;  // kStates: nothing was written yet
    if (read(pipe_fds[0], &mark, sizeof mark) == sizeof mark) last_mark = mark;
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 10000));
    kill(writer, SIGKILL);
    int status = 0;
    waitpid(writer, &status, 0);
    while (read(pipe_fds[0], &mark, sizeof mark) == sizeof mark) last_mark = mark;
    close(pipe_fds[0]);

    const LoadResult loaded = LoadKept(Folder());
    ASSERT_EQ(loaded.outcome, LoadResult::Outcome::Kept) << loaded.reason.toStdString();
    const int count = CountOf(loaded);
    if (last_mark == kStates) {
      EXPECT_EQ(count, previous) << "round " << round;
    } else if (last_mark >= 0) {
      EXPECT_EQ(count, last_mark) << "round " << round;  // killed between writes
    } else {
      // Killed during write i: the file is state i - 1 (or the previous round's), or i if the
      // rename was done.
      const int i = -last_mark - 1;
      ++in_write;
      EXPECT_TRUE(count == i || count == (i > 0 ? i - 1 : previous)) << "round " << round;
    }
    previous = count;
  }
  EXPECT_GT(in_write, 0);
  // A kill between linking the written temporary file and renaming it leaves that file
  // beside the kept one; the start clears such leftovers once they are old.
  for (const QString& name : Entries())
    EXPECT_TRUE(name == "state-v2.json" ||
                QRegularExpression("^state-v2\\.json\\.\\w{6}$").match(name).hasMatch())
        << name.toStdString();
  RemoveStaleTemporaries(Folder(), 0);
  EXPECT_EQ(Entries(), QStringList{"state-v2.json"});
}

}  // namespace
