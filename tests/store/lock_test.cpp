// The data folder's lock: only a live keeper holds it. Whatever else is found at state.lock is
// taken over with one line; a holder killed with SIGKILL lets go of it; an older copy's
// QLockFile and this lock shut each other out; of copies starting at once one keeps; and where
// no lock can be taken nothing is written until it can.

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QLockFile>
#include <QSysInfo>
#include <algorithm>
#include <functional>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include "store/session.h"
#include "store/state_keeper.h"
#include "store/store_fixture.h"

namespace {

std::size_t Lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

QByteArray Path(const QString& folder, const char* name) {
  return QFile::encodeName(QDir(folder).filePath(name));
}

void WriteFile(const QByteArray& path, const QByteArray& bytes) {
  QFile file(QFile::decodeName(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// A lock file in QLockFile's format, as a copy of the program writes it.
QByteArray LockOf(long long pid, const QByteArray& host) {
  return QByteArray::number(pid) + "\nzekor\n" + host + '\n' + QSysInfo::machineUniqueId() + '\n' +
         QSysInfo::bootUniqueId() + '\n';
}

// The id of a process that has ended.
pid_t EndedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// A child process whose keeper holds the folder until it is killed.
class Holder {
 public:
  explicit Holder(const QString& folder) {
    int ready[2];
    if (pipe(ready) != 0) return;
    std::fflush(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      StateKeeper keeper(folder, nullptr);
      keeper.LoadAtStart(false);
      const char held = keeper.Keeping() ? '1' : '0';
      if (write(ready[1], &held, 1) != 1) _exit(1);
      for (;;) pause();
    }
    close(ready[1]);
    char held = 0;
    holds_ = pid_ > 0 && read(ready[0], &held, 1) == 1 && held == '1';
    close(ready[0]);
  }
  ~Holder() { Kill(); }
  bool Holds() const { return holds_; }
  pid_t Pid() const { return pid_; }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool holds_ = false;
};

// Everything written to `file` so far.
std::string TextOf(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    text.append(buffer, got);
  std::fseek(file, 0, SEEK_END);
  return text;
}

struct StaleLock {
  const char* what;
  std::function<void(const QString& folder, const QString& outside)> make;
  const char* said;  // in the one line that says what was taken over
};

const StaleLock kStaleLocks[] = {
    {"empty, as a power cut right after its creation leaves it",
     [](const QString& f, const QString&) { WriteFile(Path(f, "state.lock"), ""); }, "(empty)"},
    {"garbage",
     [](const QString& f, const QString&) {
       WriteFile(Path(f, "state.lock"), QByteArray("\x1b[2J\xff\0\n\n\x07\n", 9));
     },
     "not in a lock file's format"},
    {"written on another host (a home folder from a backup or shared)",
     [](const QString& f, const QString&) {
       WriteFile(Path(f, "state.lock"), LockOf(4242, "elsewhere.example"));
     },
     "process 4242 on elsewhere.example"},
    {"written by a process of this host that has ended",
     [](const QString& f, const QString&) {
       WriteFile(Path(f, "state.lock"),
                 LockOf(EndedProcess(), QSysInfo::machineHostName().toLatin1()));
     },
     "written by process"},
    {"naming a live process of this program that holds no lock (a process id used again)",
     [](const QString& f, const QString&) {
       WriteFile(Path(f, "state.lock"), LockOf(getpid(), QSysInfo::machineHostName().toLatin1()));
     },
     "written by process"},
    {"an empty folder",
     [](const QString& f, const QString&) { ASSERT_EQ(mkdir(Path(f, "state.lock"), 0755), 0); },
     "a folder; removed it"},
    {"a folder with a file in it",
     [](const QString& f, const QString&) {
       ASSERT_EQ(mkdir(Path(f, "state.lock"), 0755), 0);
       WriteFile(Path(f, "state.lock/inside"), "kept");
     },
     "a folder; moved it to"},
    {"a dangling symbolic link",
     [](const QString& f, const QString&) {
       ASSERT_EQ(symlink("nowhere", Path(f, "state.lock")), 0);
     },
     "a symbolic link to nowhere"},
    {"a symbolic link to a file outside the folder",
     [](const QString& f, const QString& outside) {
       ASSERT_EQ(symlink(QFile::encodeName(outside), Path(f, "state.lock")), 0);
     },
     "a symbolic link to /"},
    {"a FIFO",
     [](const QString& f, const QString&) { ASSERT_EQ(mkfifo(Path(f, "state.lock"), 0644), 0); },
     "a special file"},
};

TEST(FolderLock, WhatNoLiveKeeperHoldsIsTakenOverWithOneLine) {
  Session session(kZekor, PuzzleChoice::Cube3, 1);
  session.Turn(Axis::X, 1);
  const KeptState kept = session.Kept();
  for (const StaleLock& stale : kStaleLocks) {
    SCOPED_TRACE(stale.what);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath("data");
    const QString outside = dir.filePath("outside");
    ASSERT_TRUE(QDir().mkpath(folder));
    WriteFile(QFile::encodeName(outside), "not the lock's");
    stale.make(folder, outside);
    std::FILE* err = std::tmpfile();
    ASSERT_NE(err, nullptr);
    {
      StateKeeper keeper(folder, err);
      EXPECT_FALSE(keeper.LoadAtStart(false));
      EXPECT_TRUE(keeper.Keeping());
      EXPECT_TRUE(keeper.Keep(*session.rig.state, PuzzleChoice::Cube3).kept);
      // Taken, not only passed over: a second keeper is shut out.
      StateKeeper second(folder, nullptr);
      EXPECT_EQ(second.LoadAtStart(false), kept);
      EXPECT_FALSE(second.Keeping());
    }
    const std::string said = TextOf(err);
    std::fclose(err);
    EXPECT_EQ(Lines(said), 1u) << said;
    EXPECT_NE(said.find(stale.said), std::string::npos) << said;
    EXPECT_NE(said.find((folder + "/state.lock").toStdString()), std::string::npos) << said;
    EXPECT_EQ(said.find('\x1b'), std::string::npos) << said;
    // Released and removed at the end; what was outside the folder is untouched.
    EXPECT_FALSE(QFileInfo::exists(folder + "/state.lock"));
    EXPECT_FALSE(QFileInfo(folder + "/state.lock").isSymLink());
    QFile outside_file(outside);
    ASSERT_TRUE(outside_file.open(QIODevice::ReadOnly));
    EXPECT_EQ(outside_file.readAll(), "not the lock's");
    StateKeeper reader(folder, nullptr);
    EXPECT_EQ(reader.LoadAtStart(false), kept);
  }
}

TEST(FolderLock, ALiveHolderShutsOutAndOneKilledLetsGo) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Session session(kZekor, PuzzleChoice::Cube3, 2);
  session.Turn(Axis::Y, 2);
  Holder holder(dir.path());
  ASSERT_TRUE(holder.Holds());
  std::FILE* err = std::tmpfile();
  ASSERT_NE(err, nullptr);
  {
    StateKeeper second(dir.path(), err);
    EXPECT_FALSE(second.LoadAtStart(false));
    EXPECT_FALSE(second.Keeping());
    EXPECT_FALSE(second.Keep(*session.rig.state, PuzzleChoice::Cube3).kept);
    second.ReportNotKeeping();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"state.lock"});
  }
  const std::string said = TextOf(err);
  EXPECT_NE(said.find("process " + std::to_string(holder.Pid())), std::string::npos) << said;

  const pid_t killed = holder.Pid();
  holder.Kill();
  std::rewind(err);
  ASSERT_EQ(ftruncate(fileno(err), 0), 0);
  StateKeeper next(dir.path(), err);
  EXPECT_FALSE(next.LoadAtStart(false));
  EXPECT_TRUE(next.Keeping());
  EXPECT_TRUE(next.Keep(*session.rig.state, PuzzleChoice::Cube3).kept);
  const std::string taken = TextOf(err);
  std::fclose(err);
  EXPECT_EQ(Lines(taken), 1u) << taken;
  EXPECT_NE(taken.find("written by process " + std::to_string(killed)), std::string::npos) << taken;
}

// An older copy of the program locks the folder with QLockFile, which holds a flock as well and
// reads the file's process id: each copy shuts the other out while it lives, and the older one
// takes over the lock of a killed one.
TEST(FolderLock, AnOlderCopysQLockFileAndThisLockShutEachOtherOut) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("state.lock");
  {
    QLockFile older(path);
    older.setStaleLockTime(0);
    ASSERT_TRUE(older.tryLock(0));
    StateKeeper keeper(dir.path(), nullptr);
    keeper.LoadAtStart(false);
    EXPECT_FALSE(keeper.Keeping());
  }
  {
    StateKeeper keeper(dir.path(), nullptr);
    keeper.LoadAtStart(false);
    ASSERT_TRUE(keeper.Keeping());
    QLockFile older(path);
    older.setStaleLockTime(0);
    EXPECT_FALSE(older.tryLock(0));
    qint64 pid = 0;
    QString host, program;
    ASSERT_TRUE(older.getLockInfo(&pid, &host, &program));
    EXPECT_EQ(pid, getpid());
    EXPECT_EQ(host, QSysInfo::machineHostName());
  }
  Holder killed(dir.path());
  ASSERT_TRUE(killed.Holds());
  killed.Kill();
  QLockFile older(path);
  older.setStaleLockTime(0);
  EXPECT_TRUE(older.tryLock(0));
}

// Copies of the program starting at the same moment, on a folder with nothing at the lock's
// name or with something to take over there: one of them keeps.
TEST(FolderLock, OfCopiesStartingAtOnceOneKeeps) {
  const std::pair<const char*, std::function<void(const QByteArray&)>> forms[] = {
      {"nothing", [](const QByteArray&) {}},
      {"an empty file", [](const QByteArray& lock) { WriteFile(lock, ""); }},
      {"a folder", [](const QByteArray& lock) { ASSERT_EQ(mkdir(lock, 0755), 0); }},
      {"a dangling symbolic link",
       [](const QByteArray& lock) { ASSERT_EQ(symlink("nowhere", lock), 0); }},
  };
  constexpr int kCopies = 6;
  constexpr int kRounds = 15;
  for (const auto& [what, make] : forms) {
    SCOPED_TRACE(what);
    for (int round = 0; round < kRounds; ++round) {
      QTemporaryDir dir;
      ASSERT_TRUE(dir.isValid());
      make(Path(dir.path(), "state.lock"));
      std::vector<std::unique_ptr<StateKeeper>> keepers;
      for (int c = 0; c < kCopies; ++c)
        keepers.push_back(std::make_unique<StateKeeper>(dir.path(), nullptr));
      std::latch start(kCopies);
      std::vector<std::thread> copies;
      for (auto& keeper : keepers)
        copies.emplace_back([&start, &keeper] {
          start.arrive_and_wait();
          keeper->LoadAtStart(false);
        });
      for (std::thread& copy : copies) copy.join();
      const auto keeping = std::count_if(keepers.begin(), keepers.end(),
                                         [](const auto& keeper) { return keeper->Keeping(); });
      ASSERT_EQ(keeping, 1) << "round " << round;
    }
  }
}

// A folder this user may not write: the first keep says so once, nothing is written (the lock
// neither), later keeps stay quiet; once the folder can be written again the lock is taken
// first and the whole state is written.
TEST_F(StoreTest, WithoutTheLockNothingIsWrittenUntilItCanBeTaken) {
  Session session(kZekor, PuzzleChoice::Cube3, 3);
  session.Turn(Axis::Z, 2);
  ASSERT_EQ(chmod(QFile::encodeName(Folder()).constData(), 0555), 0);
  OpenToNobody(Folder());
  std::FILE* err = err_;
  const QString folder = Folder();
  const QString lock = QDir(folder).filePath("state.lock");
  EXPECT_TRUE(RunWithoutRootRights([&] {
    StateKeeper keeper(folder, err);
    const bool loaded_nothing = !keeper.LoadAtStart(false);
    const KeepOutcome first = keeper.Keep(*session.rig.state, PuzzleChoice::Cube3);
    bool quiet = true;
    for (int again = 0; again < 3; ++again) {
      session.Turn(Axis::X, again + 1);
      keeper.KeepInBackground(*session.rig.state, PuzzleChoice::Cube3);
      keeper.Flush();
      quiet = quiet && keeper.TakeReport().isEmpty();
    }
    const bool nothing_written =
        QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (chmod(QFile::encodeName(folder).constData(), 0755) != 0) return false;
    session.Turn(Axis::Y, 1);
    keeper.KeepInBackground(*session.rig.state, PuzzleChoice::Cube3);
    keeper.Flush();
    const bool locked = QFileInfo::exists(lock);
    StateKeeper reader(folder, nullptr);
    const bool written = reader.LoadAtStart(false) == session.Kept() && !reader.Keeping();
    const bool said_once = !first.kept && first.report.contains(lock) && quiet;
    const bool ok =
        loaded_nothing && keeper.Keeping() && said_once && nothing_written && locked && written;
    if (!ok)
      std::fprintf(err,
                   "failed: loaded nothing %d, keeping %d, said once %d, nothing written %d, "
                   "locked %d, written %d\n",
                   loaded_nothing, keeper.Keeping(), said_once, nothing_written, locked, written);
    return ok;
  }));
  chmod(QFile::encodeName(Folder()).constData(), 0755);
  const std::string said = ErrText();
  EXPECT_EQ(Lines(said), 1u) << said;
  EXPECT_NE(said.find("Permission denied"), std::string::npos) << said;
  EXPECT_EQ(Entries(), (QStringList{"state-v2.journal", "state-v2.json"}));
}

}  // namespace
