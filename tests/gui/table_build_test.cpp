// The window while the solver builds its tables for the first time: the title says how far the
// build has come and that Esc cancels it, "Beenden" ends the program at once at any moment of
// the build, a cache folder that cannot be written is said once, and a wait for another
// program's build is said and ends at its limit.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <chrono>
#include <fstream>
#include <memory>

#include "app/main_window.h"
#include "solve/solver.h"
#include "solve/tables/table_lock.h"
#include "support/child_process.h"

namespace {

using Clock = std::chrono::steady_clock;

// A window of its own over a solver of its own, so that every test starts with no tables.
struct Program {
  std::unique_ptr<Solver> solver;
  std::unique_ptr<MainWindow> window;

  explicit Program(std::filesystem::path cache = {}, TableWait wait = DefaultTableWait())
      : solver(std::make_unique<Solver>(std::move(cache), ProgressSink{}, CubeTables::Small,
                                        std::move(wait))),
        window(std::make_unique<MainWindow>(MainWindowOptions{
            .frame_time = std::chrono::milliseconds(0), .solver = solver.get()})) {
    window->show();
    QApplication::setActiveWindow(window.get());
  }
  void Press(const char* name) {
    auto* button = window->findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    window->setFocus();
    QTest::keyClick(window.get(), key, mods);
  }
  void RunFor(std::chrono::milliseconds time) {
    const Clock::time_point end = Clock::now() + time;
    while (Clock::now() < end) QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  // What the program does after its window has closed: the window goes, then the solver,
  // which waits for the cancelled search.
  void End() {
    window.reset();
    solver.reset();
  }
};

constexpr const char* kMasterCube = "R3";
constexpr const char* kScramble4 = "D19";
constexpr const char* kQuit = "Button1";

// "Beenden" at several moments of the 4x4x4's first build, each in a table of its own (the
// breadth-first tables one after another, then the perimeter): the program has ended within
// half a second. The build takes half a minute optimised and many times that under a
// sanitizer, where the moments would all fall into its first table.
TEST(TableBuild, BeendenEndsTheProgramWithinHalfASecondAtAnyMoment) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the moments are those of an optimised build";
#endif
  for (const int seconds_in : {0, 2, 6, 11, 16, 21}) {
    SCOPED_TRACE(testing::Message() << seconds_in << " s into the build");
    Program program;
    program.Press(kMasterCube);
    program.Press(kScramble4);
    program.Key(Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(program.window->Requests().Searching());
    program.RunFor(std::chrono::milliseconds(200) + std::chrono::seconds(seconds_in));
    const bool still_building = program.solver->BuildShare() >= 0;
    const Clock::time_point pressed = Clock::now();
    program.Press(kQuit);
    EXPECT_FALSE(program.window->isVisible());
    program.End();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - pressed);
    EXPECT_LT(took.count(), 500) << (still_building ? "during the build" : "after the build");
  }
}

// The title shows the share built and that Esc cancels; Esc ends the build and the title is
// the window's own again.
TEST(TableBuild, TitleShowsTheShareBuiltUntilEscCancels) {
  Program program;
  program.Press(kMasterCube);
  program.Press(kScramble4);
  program.Key(Qt::Key_L, Qt::ControlModifier);
  QString seen;
  const Clock::time_point give_up = Clock::now() + std::chrono::seconds(20);
  while (Clock::now() < give_up && !seen.contains('%')) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    seen = program.window->windowTitle();
  }
  EXPECT_TRUE(seen.startsWith(MainWindow::kWindowTitle)) << seen.toStdString();
  EXPECT_TRUE(seen.contains("Tabellen")) << seen.toStdString();
  EXPECT_TRUE(seen.contains('%')) << seen.toStdString();
  EXPECT_TRUE(seen.contains("Esc bricht ab")) << seen.toStdString();
  program.Key(Qt::Key_Escape);
  program.RunFor(std::chrono::milliseconds(600));
  EXPECT_FALSE(program.window->Requests().Searching());
  EXPECT_EQ(program.window->windowTitle(), MainWindow::kWindowTitle);
  program.End();
}

// A cache folder that cannot be made (a file stands where it would go): the 2x2x2 is solved
// from memory, and the title says that the tables cannot be kept.
TEST(TableBuild, UnwritableCacheFolderIsSaidInTheTitle) {
  TempDir temp;
  const std::filesystem::path blocker = temp.Path() / "a-file";
  std::ofstream(blocker) << "x";
  Program program(blocker / "cache");
  program.Press("R2");   // the 2x2x2
  program.Press("D18");  // its scramble
  program.Key(Qt::Key_L, Qt::ControlModifier);
  const Clock::time_point give_up = Clock::now() + std::chrono::seconds(30);
  while (Clock::now() < give_up &&
         (program.window->Requests().Searching() || !program.window->Requests().Idle()))
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  program.RunFor(std::chrono::milliseconds(300));
  const QString title = program.window->windowTitle();
  EXPECT_TRUE(title.startsWith(MainWindow::kWindowTitle)) << title.toStdString();
  EXPECT_TRUE(title.contains("Zwischenspeicher")) << title.toStdString();
  program.End();
}

// Another program holds the 2x2x2's table lock and does not finish: while the search for a
// solution waits for it the title says so, and at the wait's limit the window builds the table
// itself and plays the solution, its title its own again.
TEST(TableBuild, TitleSaysWhileAnotherProgramBuildsUntilTheLimit) {
  TempDir cache;
  const TableBuildLock other(cache.Path() / "pocket-distances.tables");
  ASSERT_EQ(other.Result(), TableBuildLock::Outcome::Held);
  TableWait wait;  // nothing said on stderr
  wait.notice = std::chrono::milliseconds(100);
  wait.limit = std::chrono::seconds(2);
  Program program(cache.Path(), wait);
  program.Press("R2");   // the 2x2x2
  program.Press("D18");  // its scramble
  program.Key(Qt::Key_L, Qt::ControlModifier);
  QString waiting;
  const Clock::time_point told_by = Clock::now() + std::chrono::milliseconds(1500);
  while (Clock::now() < told_by && !waiting.contains("anderes Programm")) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    waiting = program.window->windowTitle();
  }
  EXPECT_TRUE(waiting.startsWith(MainWindow::kWindowTitle)) << waiting.toStdString();
  EXPECT_TRUE(waiting.contains("anderes Programm")) << waiting.toStdString();
  EXPECT_TRUE(waiting.contains("Esc bricht ab")) << waiting.toStdString();
  EXPECT_TRUE(program.window->Requests().Searching());
  const Clock::time_point give_up = Clock::now() + std::chrono::seconds(30);
  while (Clock::now() < give_up &&
         (program.window->Requests().Searching() || !program.window->Requests().Idle()))
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_FALSE(program.window->Requests().Searching());
  program.RunFor(std::chrono::milliseconds(300));
  EXPECT_EQ(program.window->windowTitle(), MainWindow::kWindowTitle);
  EXPECT_TRUE(std::filesystem::exists(cache.Path() / "pocket-distances.tables"));
  program.End();
}

}  // namespace
