// "Optimale Lösung": the shortest answer followed in the step-through panel, the short one
// shown while the search runs, its progress in the title, Esc keeping the best found and a
// turn dropping the search.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/step_panel.h"
#include "puzzle/notation.h"
#include "window_fixture.h"

namespace {

// Lets events run until `done` holds, at most `ms`.
template <typename Done>
bool RunUntil(Done done, int ms) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
  QApplication::processEvents();
  return done();
}

QString Line(const StepPanel* panel) {
  return panel->findChild<QLabel*>("stepOptimalLine")->text();
}

class OptimalPanelTest : public WindowTest {
 protected:
  StepPanel* Open() {
    Type(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    StepPanel* panel = Window().Steps();
    EXPECT_NE(panel, nullptr);
    if (panel) {
      EXPECT_TRUE(panel->windowTitle().contains("Optimale Lösung"));
    }
    return panel;
  }
  bool Rests() { return !Window().Requests().Searching() && Window().Requests().Idle(); }
};

TEST_F(OptimalPanelTest, FindsTheShortestAnswerSaysItIsOptimalAndFollowsItToSolved) {
  // Five turns whose shortest answer is known: they themselves, backwards.
  ASSERT_TRUE(Window().Requests().TurnsAsOneStep(ParseMoves("R U2 F' L D", 3).moves));
  ASSERT_TRUE(RunUntil([&] { return Window().Requests().Idle(); }, 10000));
  StepPanel* panel = Open();
  ASSERT_TRUE(panel);
  ASSERT_TRUE(RunUntil([&] { return Rests(); }, 120000)) << "no proof within two minutes";
  ASSERT_TRUE(panel->Way());
  EXPECT_EQ(panel->Way()->Turns(), 5);
  EXPECT_EQ(Line(panel), "Optimal: keine Lösung ist kürzer als diese mit 5 Drehungen.");
  EXPECT_EQ(Window().windowTitle(), MainWindow::kWindowTitle);
  DrawPictures(false);
  while (!panel->Way()->Done()) {
    QTest::keyClick(panel, Qt::Key_Right);
    ASSERT_TRUE(RunUntil([&] { return Rests(); }, 10000));
  }
  EXPECT_TRUE(EverySideOneColour(State().ModelGrid, 3));
  // A scramble ends the way, and with it what was said of it.
  Click(Cube3Ui().scramble);
  EXPECT_EQ(panel->Way(), nullptr);
  EXPECT_FALSE(panel->findChild<QLabel*>("stepOptimalLine")->isVisible());
  // The 2x2x2 gets no search, and the panel says where to go instead.
  Select(Cube2Ui());
  Open();
  EXPECT_EQ(panel->Way(), nullptr);
  EXPECT_FALSE(Window().Requests().Searching());
  EXPECT_TRUE(panel->findChild<QLabel*>("stepStatus")->text().contains("Walzenwürfel"));
}

TEST_F(OptimalPanelTest, EscKeepsTheBestAnswerFoundAndATurnDropsTheSearch) {
  // The superflip: its proof (20 turns) takes far longer than this test waits.
  ASSERT_TRUE(Window().Requests().TurnsAtOnce(
      ParseMoves("U R2 F B R B2 R U2 L B2 R U' D' R2 F R' L B2 U2 F2", 3).moves));
  ASSERT_TRUE(RunUntil([&] { return Window().Requests().Idle(); }, 10000));
  StepPanel* panel = Open();
  ASSERT_TRUE(panel);
  // The short answer comes at once and is followed while the search goes on.
  ASSERT_TRUE(RunUntil([&] { return panel->Way() && Line(panel).startsWith("Optimale"); }, 60000));
  EXPECT_TRUE(Window().Requests().OptimalRunning());
  EXPECT_LE(panel->Way()->Turns(), 20);
  ASSERT_TRUE(RunUntil([&] { return Window().windowTitle().contains("Tiefe"); }, 30000));
  QElapsedTimer stop;
  stop.start();
  QTest::keyClick(panel, Qt::Key_Escape);
  ASSERT_TRUE(RunUntil([&] { return !Window().Requests().Searching(); }, 500));
  EXPECT_LT(stop.elapsed(), 500);
  EXPECT_TRUE(panel->isVisible()) << "Esc stops the search, not the panel";
  ASSERT_TRUE(panel->Way());
  const int kept = panel->Way()->Turns();
  EXPECT_TRUE(Line(panel).startsWith("Suche abgebrochen: die beste gefundene Lösung hat"));
  EXPECT_EQ(Window().windowTitle(), MainWindow::kWindowTitle);
  // Asked again, it searches again; a turn of the way then drops the search, and the way
  // found so far is followed on.
  panel->findChild<QPushButton*>("stepOptimal")->click();
  ASSERT_TRUE(
      RunUntil([&] { return panel->Way() && Window().Requests().OptimalRunning(); }, 60000));
  EXPECT_LE(panel->Way()->Turns(), kept);
  QTest::keyClick(panel, Qt::Key_Right);
  ASSERT_TRUE(RunUntil([&] { return Rests(); }, 10000));
  EXPECT_FALSE(Window().Requests().OptimalRunning());
  ASSERT_TRUE(panel->Way());
  EXPECT_EQ(panel->Way()->Made(), 1);
  EXPECT_TRUE(panel->Way()->OnWay());
}

}  // namespace
