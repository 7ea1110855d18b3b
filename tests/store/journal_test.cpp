// The journal: every action kept through the real engine comes back exactly, a record cut
// short or damaged is dropped, never trusted, a kill in the middle of appending leaves the
// last complete action, and a full disk is reported for the action whose write failed.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>
#include <chrono>
#include <thread>

#include "puzzle/books.h"
#include "store/journal_format.h"
#include "store/session.h"
#include "store/state_file.h"
#include "store/state_keeper.h"
#include "store/store_fixture.h"

namespace {

// A state restored the way the window restores one, so that the session can go on from it.
void RestoreAndAdopt(StateKeeper& keeper, Session& into) {
  const auto kept = keeper.LoadAtStart(false);
  ASSERT_TRUE(kept);
  RestoreInto(*kept, *into.rig.state);
  keeper.Adopt(*into.rig.state);
}

class JournalSession : public StoreTest, public ::testing::WithParamInterface<StorePuzzle> {};

// Every kind of action the engine has, "Lösung" stopped half-way included, kept after each;
// a restart in the middle carries on from the restored state. A mark lowered too little at
// any edit makes a restored state differ.
TEST_P(JournalSession, EveryActionKeptAndRestoredAcrossRestarts) {
  const StorePuzzle& p = GetParam();
  Session session(*p.puzzle, p.choice, 41);
  for (int round = 0; round < 3; ++round) {
    StateKeeper keeper(Folder(), err_);
    if (round > 0) RestoreAndAdopt(keeper, session);
    for (int action = 0; action < 120; ++action) {
      session.Mix(1);
      keeper.KeepInBackground(*session.rig.state, p.choice);
      if (action % 40 == 39) {
        keeper.Flush();
        StateKeeper reader(Folder(), err_);
        ASSERT_EQ(reader.LoadAtStart(false), session.Kept()) << "round " << round;
      }
    }
    // "Lösung", stopped after a few replayed turns, each of which is kept.
    int replayed = 0;
    session.rig.engine.at_rest = [&] {
      keeper.KeepInBackground(*session.rig.state, p.choice);
      if (++replayed == 5) session.rig.state->SolveRunning = false;
    };
    session.rig.engine.PlaySolution(session.rig.kind, session.rig.screen);
    session.rig.engine.at_rest = nullptr;
    keeper.Flush();
  }
  StateKeeper last(Folder(), err_);
  EXPECT_EQ(last.LoadAtStart(false), session.Kept());
  EXPECT_EQ(ErrText(), "");
}

INSTANTIATE_TEST_SUITE_P(AllPuzzles, JournalSession, ::testing::ValuesIn(kStorePuzzles),
                         [](const auto& info) { return std::string(info.param.puzzle->name); });

TEST_F(StoreTest, UndoListIsBoundedAndUndoStillWorksAtTheBound) {
  Session session(kZekor, PuzzleChoice::Cube3, 42);
  StateKeeper keeper(Folder(), err_);
  const std::size_t turns = book_bounds::kMaxUndoSteps + 150;
  for (std::size_t t = 0; t < turns; ++t) {
    session.Turn(static_cast<Axis>(t % 3), static_cast<int>(t % 3) + 1);
    keeper.KeepInBackground(*session.rig.state, PuzzleChoice::Cube3);
  }
  const PuzzleState& s = *session.rig.state;
  EXPECT_LE(s.UndoList.size(), book_bounds::kMaxUndoSteps);
  EXPECT_GE(s.UndoList.size(), book_bounds::kMaxUndoSteps - book_bounds::kUndoDropBatch);
  EXPECT_EQ(s.MoveLog.size(), turns);  // the log and the history are not bounded here
  const std::size_t steps = s.UndoList.size();
  for (std::size_t u = 0; u < steps; ++u) session.Undo();
  EXPECT_TRUE(s.UndoList.empty());
  EXPECT_EQ(s.RedoList.size(), steps);
  EXPECT_EQ(s.MoveLog.size(), turns - steps);
  keeper.KeepInBackground(*session.rig.state, PuzzleChoice::Cube3);
  keeper.Flush();
  StateKeeper next(Folder(), err_);
  EXPECT_EQ(next.LoadAtStart(false), session.Kept());
}

// A journal of a few actions after the snapshot, and the states after each.
struct Journaled {
  std::vector<KeptState> states;  // [0] the snapshot
};

Journaled KeepActions(const QString& folder, std::FILE* err, int actions) {
  Journaled j;
  Session session(kMaster, PuzzleChoice::Cube4, 43);
  StateKeeper keeper(folder, err);
  session.Mix(5);
  keeper.KeepInBackground(*session.rig.state, PuzzleChoice::Cube4);
  keeper.Flush();  // the snapshot; each action after it is one record
  j.states.push_back(session.Kept());
  for (int a = 0; a < actions; ++a) {
    session.Turn(static_cast<Axis>(a % 3), a % 4 + 1);
    keeper.KeepInBackground(*session.rig.state, PuzzleChoice::Cube4);
    j.states.push_back(session.Kept());
  }
  keeper.Flush();
  return j;
}

TEST_F(StoreTest, CutLastRecordIsDroppedQuietlyAndTheNextKeepStartsAnew) {
  const Journaled j = KeepActions(Folder(), err_, 6);
  QByteArray journal = ReadWhole(JournalFile());
  ASSERT_EQ(journal.count('\n'), 7);  // the header and six records
  journal.chop(journal.size() - journal.lastIndexOf('\n', journal.size() - 2) - 40);
  QFile file(JournalFile());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(journal);
  file.close();

  StateKeeper keeper(Folder(), err_);
  Session session(kMaster, PuzzleChoice::Cube4, 44);
  RestoreAndAdopt(keeper, session);
  EXPECT_EQ(session.Kept(), j.states[5]);
  EXPECT_EQ(ErrText(), "");  // a kill's cut record is no news
  // The next action is not appended after the cut record.
  session.Turn(Axis::Z, 2);
  keeper.KeepInBackground(*session.rig.state, PuzzleChoice::Cube4);
  keeper.Flush();
  EXPECT_EQ(ReadWhole(JournalFile()).count('\n'), 1);
  StateKeeper next(Folder(), err_);
  EXPECT_EQ(next.LoadAtStart(false), session.Kept());
}

struct Damage {
  const char* name;
  std::function<void(QByteArray& record)> make;
};

class DamagedRecord : public StoreTest, public ::testing::WithParamInterface<Damage> {};

// The fourth of six records damaged: the state is that after the third, and one line says
// what was dropped.
TEST_P(DamagedRecord, EndsTheJournalThereWithOneLine) {
  const Journaled j = KeepActions(Folder(), err_, 6);
  QList<QByteArray> lines = ReadWhole(JournalFile()).split('\n');
  GetParam().make(lines[4]);
  QFile file(JournalFile());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(lines.join('\n'));
  file.close();

  StateKeeper keeper(Folder(), err_);
  EXPECT_EQ(keeper.LoadAtStart(false), j.states[3]);
  const std::string err = ErrText();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("dropped the last 3 kept actions"), std::string::npos) << err;
}

const Damage kRecordDamages[] = {
    {"ByteFlipped",
     [](QByteArray& r) { r[r.size() / 2] = static_cast<char>(r[r.size() / 2] ^ 4); }},
    {"ChecksumOfAnother", [](QByteArray& r) { r[0] = r[0] == '0' ? '1' : '0'; }},
    {"NumberOutOfTurn",
     [](QByteArray& r) {
       // A record whose checksum matches but that does not follow the one before.
       QByteArray body = r.mid(9);
       body.replace("\"q\":4", "\"q\":9");
       r = QByteArray::number(Crc32(body), 16).rightJustified(8, '0') + ' ' + body;
     }},
};

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedRecord, ::testing::ValuesIn(kRecordDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// A keeper keeps action after action, each written before the next, and is killed at random
// moments; the next start finds the last action it finished, or the one it was writing.
TEST_F(StoreTest, KilledWhileAppendingLeavesTheLastCompleteAction) {
  constexpr int kActions = 400;
  std::vector<KeptState> states;
  {
    Session session(kZekor, PuzzleChoice::Cube3, 45);
    for (int a = 0; a < kActions; ++a) {
      session.Mix(1);
      states.push_back(session.Kept());
    }
  }
  std::mt19937 rng(46);
  int in_write = 0;
  for (int round = 0; round < 12; ++round) {
    const QString folder = Folder() + "/round" + QString::number(round);
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipe_fds[0]);
      Session session(kZekor, PuzzleChoice::Cube3, 45);
      StateKeeper keeper(folder, nullptr);
      for (int a = 0; a < kActions; ++a) {
        session.Mix(1);
        const int begin = -(a + 1);
        if (write(pipe_fds[1], &begin, sizeof begin) != sizeof begin) _exit(1);
        keeper.KeepInBackground(*session.rig.state, PuzzleChoice::Cube3);
        keeper.Flush();
        if (write(pipe_fds[1], &a, sizeof a) != sizeof a) _exit(1);
      }
      _exit(0);
    }
    close(pipe_fds[1]);
    int mark = 0, last = kActions;
    if (read(pipe_fds[0], &mark, sizeof mark) == sizeof mark) last = mark;
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + rng() % 20000));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    while (read(pipe_fds[0], &mark, sizeof mark) == sizeof mark) last = mark;
    close(pipe_fds[0]);

    StateKeeper keeper(folder, err_);
    const auto kept = keeper.LoadAtStart(false);
    if (last >= 0 && last < kActions) {
      ASSERT_TRUE(kept) << "round " << round;
      EXPECT_EQ(*kept, states[static_cast<std::size_t>(last)]) << "round " << round;
    } else if (last < 0) {
      ++in_write;
      const int a = -last - 1;
      EXPECT_TRUE(a == 0 ? !kept || *kept == states[0]
                         : kept && (*kept == states[static_cast<std::size_t>(a - 1)] ||
                                    *kept == states[static_cast<std::size_t>(a)]))
          << "round " << round << " action " << a;
    }
  }
  EXPECT_GT(in_write, 0);
}

// The disk fills in the middle of a session: the report comes from the write of the action
// that failed, before any further action, and the next start has the last action kept.
TEST_F(StoreTest, FullDiskIsReportedForTheActionWhoseWriteFailed) {
  std::FILE* err = err_;
  const QString folder = Folder();
  EXPECT_TRUE(RunInChild([&] {
    Session session(kMaster, PuzzleChoice::Cube4, 47);
    StateKeeper keeper(folder, err);
    std::vector<QString> reports;
    keeper.SetReportSink([&](const QString& report) { reports.push_back(report); });
    for (int a = 0; a < 5; ++a) {
      session.Turn(Axis::X, a % 4 + 1);
      keeper.KeepInBackground(*session.rig.state, PuzzleChoice::Cube4);
      keeper.Flush();
    }
    if (!reports.empty()) return false;
    const KeptState kept = session.Kept();
    signal(SIGXFSZ, SIG_IGN);
    const QFileInfo journal(JournalPath(folder));
    const rlimit limit{static_cast<rlim_t>(journal.size() + 100),
                       static_cast<rlim_t>(journal.size() + 100)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
    session.Turn(Axis::Y, 2);
    keeper.KeepInBackground(*session.rig.state, PuzzleChoice::Cube4);
    keeper.Flush();
    // Reported by the write that failed, before the next action.
    if (reports.size() != 1 || !reports[0].contains("could not keep the puzzle")) return false;
    session.Turn(Axis::Y, 3);
    keeper.KeepInBackground(*session.rig.state, PuzzleChoice::Cube4);
    keeper.Flush();
    if (reports.size() != 1 || keeper.Finish()) return false;  // failing still, said once
    StateKeeper reader(folder, nullptr);
    return reader.LoadAtStart(false) == kept;
  }));
  const std::string text = ErrText();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;  // the failure, the end
  EXPECT_NE(text.find("the last actions could not be kept"), std::string::npos) << text;
}

}  // namespace
