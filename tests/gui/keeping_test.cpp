// The window keeps its puzzle: a new window on the same data folder shows it exactly as it was,
// with its counter, history and undo and redo lists; --fresh starts solved.
#include <signal.h>
#include <sys/resource.h>

#include <QFileInfo>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/main_window.h"
#include "app/puzzle_panel.h"
#include "puzzle/random_source.h"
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
