// The window keeps its puzzle: a new window on the same data folder shows it exactly as it was,
// with its counter, history and undo and redo lists; --fresh starts solved.
#include <signal.h>
#include <sys/resource.h>

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>

#include "app/main_window.h"
#include "app/puzzle_panel.h"
#include "puzzle/random_source.h"
#include "store/kept_state.h"
#include "store/state_file.h"
#include "store/state_keeper.h"
#include "support/puzzle_checks.h"

namespace {

struct Session {
  explicit Session(const QString& folder, bool fresh = false)
      : random(7),
        keeper(folder),
        window(MainWindowOptions{std::chrono::milliseconds(0), &random, &keeper, fresh}) {
    window.show();
    window.activateWindow();  // the shortcuts need the active window
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  void Click(const char* name) {
    QTest::mouseClick(window.findChild<QAbstractButton*>(name), Qt::LeftButton);
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(&window, key, mods);
  }
  SeededRandom random;
  StateKeeper keeper;
  MainWindow window;
};

// Every file of the folder but the lock file, by name, with its bytes.
std::map<QString, QByteArray> FilesOf(const QString& folder) {
  std::map<QString, QByteArray> files;
  for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
    if (entry.fileName() == "state.lock") continue;
    QFile file(entry.absoluteFilePath());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << entry.fileName().toStdString();
    files[entry.fileName()] = file.readAll();
  }
  return files;
}

TEST(Keeping, ANewWindowShowsThePuzzleAsItWasLeft) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  std::unique_ptr<PuzzleState> left;
  {
    Session s(dir.path());
    s.Click("R3");  // the 4x4x4
    s.Key(Qt::Key_R);
    s.Click("D19");  // scramble
    s.Key(Qt::Key_2);
    s.Key(Qt::Key_F, Qt::ShiftModifier);
    s.Key(Qt::Key_X);
    s.Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(s.window.State().RedoList.size(), 1u);
    left = std::make_unique<PuzzleState>(s.window.State());
    s.keeper.Flush();
  }
  Session again(dir.path());
  const PuzzleState& now = again.window.State();
  EXPECT_TRUE(again.window.findChild<QRadioButton*>("R3")->isChecked());
  EXPECT_EQ(again.window.ShownPanel()->objectName(), "zekor4");
  EXPECT_TRUE(SameModel(now.ModelGrid, left->ModelGrid, 4));
  EXPECT_EQ(now.MoveCount, left->MoveCount);
  EXPECT_EQ(now.MoveHistory, left->MoveHistory);
  EXPECT_EQ(now.MoveLog, left->MoveLog);
  EXPECT_EQ(now.UndoList, left->UndoList);
  EXPECT_EQ(now.RedoList, left->RedoList);
  EXPECT_EQ(now.SortMode, left->SortMode);

  // Redo and undo carry on where they were; "Lösung" still solves.
  again.Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(now.UndoList.size(), left->UndoList.size() + 1);
  again.Click("D9");
  EXPECT_TRUE(SameModel(now.ModelGrid, SolvedState(kCube4)->ModelGrid, 4));
}

TEST(Keeping, FreshStartsSolvedAndLeavesTheKeptPuzzleUntilTheFirstAction) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  {
    Session s(dir.path());
    s.Click("R2");
    s.Key(Qt::Key_U);
    s.keeper.Flush();
  }
  {
    Session fresh(dir.path(), true);
    EXPECT_TRUE(fresh.window.findChild<QRadioButton*>("R1")->isChecked());
    EXPECT_TRUE(fresh.window.State().MoveLog.empty());
  }
  Session again(dir.path());
  EXPECT_TRUE(again.window.findChild<QRadioButton*>("R2")->isChecked());
  EXPECT_EQ(again.window.State().MoveLog.size(), 1u);
}

// Two windows on one data folder, the second started plainly or with --fresh: the first keeps
// every action; the second shows what is kept (or the solved puzzle), says at once that it
// keeps nothing, and leaves every file of the folder as it was, whatever is done in it.
TEST(Keeping, ASecondWindowOnTheFolderKeepsNothingAndSaysSo) {
  for (const bool fresh : {false, true}) {
    SCOPED_TRACE(fresh ? "--fresh" : "plain start");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Session first(dir.path());
    first.Click("R2");
    first.Key(Qt::Key_R);
    first.Key(Qt::Key_U, Qt::ShiftModifier);
    first.keeper.Flush();
    const std::map<QString, QByteArray> before = FilesOf(dir.path());
    ASSERT_TRUE(before.contains("state-v2.json"));
    {
      Session second(dir.path(), fresh);
      EXPECT_FALSE(second.keeper.Keeping());
      EXPECT_TRUE(first.keeper.Keeping());
      if (!fresh) {
        EXPECT_TRUE(second.window.findChild<QRadioButton*>("R2")->isChecked());
        EXPECT_EQ(second.window.State().MoveLog, first.window.State().MoveLog);
      }
      QMessageBox* box = nullptr;
      QTRY_VERIFY((box = second.window.findChild<QMessageBox*>("keepLocked")) != nullptr);
      QTRY_VERIFY(box->isVisible());
      EXPECT_EQ(box->windowModality(), Qt::WindowModal);
      EXPECT_TRUE(box->text().contains("Dieses Fenster merkt sich nichts"))
          << box->text().toStdString();
      EXPECT_EQ(first.window.findChild<QMessageBox*>("keepLocked"), nullptr);
      box->close();
      QCoreApplication::processEvents();
      second.window.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&second.window));
      second.Key(Qt::Key_F);
      second.Click("D19");  // scramble
      second.Key(Qt::Key_Z, Qt::ControlModifier);
      second.Click("R3");
      second.Key(Qt::Key_L);
      ASSERT_FALSE(second.window.State().MoveLog.empty());
      second.keeper.Flush();
      EXPECT_EQ(FilesOf(dir.path()), before);
    }
    EXPECT_EQ(FilesOf(dir.path()), before);

    // The first window's later actions still land.
    first.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&first.window));
    first.Key(Qt::Key_F);
    first.keeper.Flush();
    const CaptureResult now = Capture(first.window.State(), first.window.ShownPanel()->Choice());
    ASSERT_TRUE(now.state) << now.error;
    StateKeeper reader(dir.path(), nullptr);
    EXPECT_EQ(reader.LoadAtStart(false), now.state);
  }
}

// A lock file no live copy holds (an empty one, as a power cut right after its creation leaves
// it) is taken over: the window opens no box and keeps its actions.
TEST(Keeping, ALockFileWithoutALiveHolderIsTakenOver) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  {
    QFile lock(QDir(dir.path()).filePath("state.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  }
  Session s(dir.path());
  EXPECT_TRUE(s.keeper.Keeping());
  s.Key(Qt::Key_R);
  s.keeper.Flush();
  QTest::qWait(50);
  EXPECT_EQ(s.window.findChild<QMessageBox*>("keepLocked"), nullptr);
  const CaptureResult now = Capture(s.window.State(), s.window.ShownPanel()->Choice());
  ASSERT_TRUE(now.state) << now.error;
  StateKeeper reader(dir.path(), nullptr);
  EXPECT_EQ(reader.LoadAtStart(false), now.state);
}

// The disk fills during a session: the message box comes for the action whose write failed,
// without waiting for another action, and once only while writing keeps failing.
TEST(Keeping, AFailedWriteIsShownForTheActionThatFailed) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Session s(dir.path());
  s.Key(Qt::Key_R);
  s.keeper.Flush();
  QCoreApplication::processEvents();
  ASSERT_EQ(s.window.findChild<QMessageBox*>("keepError"), nullptr);

  rlimit was{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
  const auto journal = static_cast<rlim_t>(QFileInfo(JournalPath(dir.path())).size());
  signal(SIGXFSZ, SIG_IGN);
  const rlimit full{journal + 50, was.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  s.Key(Qt::Key_U);
  s.keeper.Flush();
  QTRY_VERIFY(s.window.findChild<QMessageBox*>("keepError") != nullptr);
  s.window.findChild<QMessageBox*>("keepError")->close();
  QCoreApplication::processEvents();
  s.Key(Qt::Key_F);  // still failing: no second box
  s.keeper.Flush();
  QTest::qWait(50);
  EXPECT_EQ(s.window.findChild<QMessageBox*>("keepError"), nullptr);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &was), 0);
  signal(SIGXFSZ, SIG_DFL);
}

}  // namespace
