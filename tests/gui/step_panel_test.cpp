// "Schritt für Schritt": a short solution followed turn by turn through the panel, by hand
// and by undo, off the way and back, and after a restart.
#include "app/step_panel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <vector>

#include "app/paint_box.h"
#include "app/puzzle_panel.h"
#include "app/stage_pieces.h"
#include "puzzle/notation.h"
#include "store/kept_way.h"
#include "store/state_keeper.h"
#include "support/prebuilt_tables.h"
#include "window_fixture.h"

namespace {

// Lets events run until no search runs or waits and the puzzle rests.
void Settle(MainWindow& window) {
  QElapsedTimer timer;
  timer.start();
  // Both conditions count: an answer can be in while its turns still wait or animate. The 60 s
  // limit turns a hang into a failure below.
  while ((window.Requests().Searching() || !window.Requests().Idle()) && timer.elapsed() < 60000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  QApplication::processEvents();
  // An ASSERT in a helper leaves only the helper: the test that called Settle goes on, with the
  // failure recorded.
  ASSERT_FALSE(window.Requests().Searching()) << "no answer within a minute";
}

// The name must be the object name of a QLabel inside the panel; findChild gives null for any
// other and the result is used unchecked.
QString Text(const StepPanel* panel, const char* name) {
  return panel->findChild<QLabel*>(name)->text();
}

// The key goes straight to the panel, not to the main window. A turn it starts may still be
// animating on return, so tests call Settle before they count turns.
void Press(StepPanel* panel, Qt::Key key) {
  QTest::keyClick(panel, key);
}

class StepPanelTest : public WindowTest {
 protected:
  // Asks for a solution with Ctrl+Shift+H and returns once the search has ended. It returns a
  // value, so it can only use EXPECT; the way may still be null on return, and tests that go on to
  // use it assert that themselves.
  StepPanel* Open() {
    Type(Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    StepPanel* panel = Window().Steps();
    EXPECT_NE(panel, nullptr);
    if (!panel) return nullptr;
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->windowTitle().startsWith("Schritt für Schritt"));
    Settle(Window());
    EXPECT_NE(panel->Way(), nullptr);
    return panel;
  }
  ::testing::AssertionResult LooksSolved(const PuzzleUi& ui) {
    // A cube counts as solved in whatever position it is held, since only the sides are compared.
    // The cylinder is compared cubie by cubie with a freshly solved model instead.
    if (!ui.cylinder) return EverySideOneColour(State().ModelGrid, ui.kind->n);
    return LooksSolvedCylinder(State().ModelGrid, Solved(ui)->ModelGrid);
  }
};

TEST_F(StepPanelTest, StepsThroughAnAnswerToSolvedAndBackAndForth) {
  // All four puzzles go through the same window, so each round has to close the panel and switch
  // the pictures on again before the next one starts.
  for (const PuzzleUi* ui : {&Cube3Ui(), &Cube4Ui(), &Cube2Ui(), &CylinderUi()}) {
    SCOPED_TRACE(ui->label);
    Select(*ui);
    Click(ui->scramble);
    StepPanel* panel = Open();
    ASSERT_TRUE(panel && panel->Way());
    const int turns = panel->Way()->Turns();
    ASSERT_GT(turns, 0);
    EXPECT_EQ(Text(panel, "stepProgress"), QString("Drehung 1 von %1").arg(turns));
    EXPECT_FALSE(Text(panel, "stepWords").isEmpty());
    // The arrow of the first turn is on the picture; the panel closed, it is gone.
    const QImage with_arrow = Window().ShownPanel()->Picture()->grab().toImage();
    // Hiding must take the arrow away and showing must bring back exactly the same picture, with
    // the way still at its first turn.
    panel->hide();
    const QImage without = Window().ShownPanel()->Picture()->grab().toImage();
    EXPECT_NE(with_arrow, without);
    panel->show();
    EXPECT_EQ(Window().ShownPanel()->Picture()->grab().toImage(), with_arrow);
    DrawPictures(false);
    // Taken after the scramble, so that only the steps made from the panel are counted.
    const std::size_t steps = State().UndoList.size();
    for (int t = 1; t <= turns; ++t) {
      // Odd turns use the right arrow key and even ones the space bar, so both keys are shown to
      // advance by exactly one.
      Press(panel, t % 2 ? Qt::Key_Right : Qt::Key_Space);
      Settle(Window());
      ASSERT_EQ(panel->Way()->Made(), t);
    }
    EXPECT_TRUE(LooksSolved(*ui));
    EXPECT_EQ(Text(panel, "stepProgress"), "Gelöst!");
    EXPECT_TRUE(panel->NextMoves().empty()) << "no arrow once solved";
    EXPECT_EQ(State().UndoList.size(), steps + static_cast<std::size_t>(turns));
    // Back two, forward one: turns of their own, recorded like any.
    const std::size_t logged = State().MoveLog.size();
    // The second press comes without a Settle between, so it must count even if the first turn is
    // still under way. With 20 turns the way stands at 18 after both, and at 19 after the step
    // forward.
    Press(panel, Qt::Key_Left);
    Press(panel, Qt::Key_Left);
    Settle(Window());
    EXPECT_EQ(panel->Way()->Made(), turns - 2);
    // Going back adds entries to the move log; it does not take the old ones out.
    EXPECT_GT(State().MoveLog.size(), logged);
    Press(panel, Qt::Key_Right);
    Settle(Window());
    EXPECT_EQ(panel->Way()->Made(), turns - 1);
    // Pos1 and Ende jump at once, one undo step each.
    const std::size_t before_jump = State().UndoList.size();
    Press(panel, Qt::Key_Home);
    Settle(Window());
    EXPECT_EQ(panel->Way()->Made(), 0);
    Press(panel, Qt::Key_End);
    Settle(Window());
    EXPECT_TRUE(panel->Way()->Done());
    // Home goes from the last turn but one to the start and End from there to solved. Each adds a
    // single undo step however many turns it covers, hence two.
    EXPECT_EQ(State().UndoList.size(), before_jump + 2);
    EXPECT_TRUE(LooksSolved(*ui));
    panel->close();
    DrawPictures(true);
  }
}

TEST_F(StepPanelTest, HandTurnsAndUndoKeepInStepAndAnOtherTurnLeavesTheWay) {
  Click(Cube3Ui().scramble);
  StepPanel* panel = Open();
  ASSERT_TRUE(panel && panel->Way());
  // Turns 0 and 1 are both read or made below, and the way must not be finished by then.
  ASSERT_GE(panel->Way()->Turns(), 4);
  // The next turn typed as notation in the window: the panel moves on.
  const std::string next = FormatMoves(panel->Way()->Turn(0), 3);
  QApplication::clipboard()->setText(QString::fromStdString(next));
  Type(Qt::Key_V, Qt::ControlModifier);
  Settle(Window());
  EXPECT_EQ(panel->Way()->Made(), 1);
  Press(panel, Qt::Key_Right);
  Settle(Window());
  EXPECT_EQ(panel->Way()->Made(), 2);
  // Undo walks back along the way.
  Type(Qt::Key_Z, Qt::ControlModifier);
  Settle(Window());
  EXPECT_TRUE(panel->Way()->OnWay());
  // Two turns were made, one typed and one from the panel; one undo leaves one made and does not
  // count as leaving the way.
  EXPECT_EQ(panel->Way()->Made(), 1);
  // Another turn: off the way, and back to it.
  const Move off = panel->Way()->Turn(1).front().axis == Axis::X ? LayerMove(Axis::Y, 3, +1)
                                                                 : LayerMove(Axis::X, 3, +1);
  // The turn is about another axis than the first move of the way's next turn, so it cannot be
  // taken for that turn. Made twice, it leaves two turns for the button to take back.
  Window().Requests().Turn(off);
  Window().Requests().Turn(off);
  Settle(Window());
  EXPECT_FALSE(panel->Way()->OnWay());
  EXPECT_EQ(Text(panel, "stepProgress"), "Das Puzzle ist vom Lösungsweg abgewichen.");
  EXPECT_TRUE(panel->NextMoves().empty()) << "no arrow off the way";
  QTest::mouseClick(panel->findChild<QPushButton*>("stepBackToWay"), Qt::LeftButton);
  Settle(Window());
  EXPECT_TRUE(panel->Way()->OnWay());
  // Back at the place where the way was left, after one turn, and not at its start.
  EXPECT_EQ(panel->Way()->Made(), 1);
  // Off again, and a new answer from there solves the puzzle.
  Window().Requests().Turn(off);
  Settle(Window());
  ASSERT_FALSE(panel->Way()->OnWay());
  QTest::mouseClick(panel->findChild<QPushButton*>("stepRecompute"), Qt::LeftButton);
  Settle(Window());
  ASSERT_TRUE(panel->Way() && panel->Way()->OnWay());
  // The new way starts from the position the puzzle is in now, so none of its turns are made yet.
  EXPECT_EQ(panel->Way()->Made(), 0);
  // "Abspielen", and P again in the middle of a later quarter turn: it stops after that one.
  const std::size_t logged = State().MoveLog.size();
  std::size_t logged_at_stop = 0;
  bool was_playing = false;
  OnFrame([&](int frame) {
    if (frame == 12) {
      was_playing = panel->Playing();
      // A turn is in the log while it is still animating, so this count includes the one P
      // interrupts. If the final count is the same, that turn was finished and no other was begun.
      logged_at_stop = State().MoveLog.size();
      Press(panel, Qt::Key_P);
    }
  });
  Press(panel, Qt::Key_P);
  Settle(Window());
  // The callback refers to locals and presses P itself, so it is removed before the second
  // playback, which must run to the end.
  OnFrame({});
  EXPECT_TRUE(was_playing);
  EXPECT_FALSE(panel->Playing());
  EXPECT_GT(logged_at_stop, logged);
  EXPECT_EQ(State().MoveLog.size(), logged_at_stop) << "stopped after the turn it was in";
  EXPECT_TRUE(panel->Way()->OnWay());
  EXPECT_FALSE(panel->Way()->Done());
  // Played to the end.
  DrawPictures(false);
  Press(panel, Qt::Key_P);
  Settle(Window());
  EXPECT_TRUE(panel->Way()->Done());
  EXPECT_TRUE(EverySideOneColour(State().ModelGrid, 3));
}

TEST_F(StepPanelTest, AScrambleOrAnotherPuzzleEndsTheWayAndEscCancelsTheSearch) {
  Click(Cube3Ui().scramble);
  StepPanel* panel = Open();
  ASSERT_TRUE(panel);
  Click(Cube3Ui().scramble);
  // Checked without a Settle: the way has to be gone as soon as the scramble is clicked.
  EXPECT_EQ(panel->Way(), nullptr);
  EXPECT_TRUE(Text(panel, "stepStatus").contains("verdreht"));
  EXPECT_TRUE(panel->NextMoves().empty());
  // A fresh way is needed first, or the change of puzzle would have nothing to end.
  Open();
  Select(Cube2Ui());
  EXPECT_EQ(panel->Way(), nullptr);
  EXPECT_TRUE(Text(panel, "stepStatus").contains("anderes Puzzle"));
  // "Neu berechnen" then answers for the puzzle shown, and the title names it.
  QTest::mouseClick(panel->findChild<QPushButton*>("stepRecompute"), Qt::LeftButton);
  EXPECT_TRUE(panel->windowTitle().endsWith("Pocket-Cube"));
  // Esc in the panel during a search cancels it; then it closes the panel.
  Type(Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
  // No Settle before this line: it would let the search finish and leave Esc nothing to cancel.
  ASSERT_TRUE(panel->Searching());
  // The same key does two things: with a search running it only cancels and the panel stays, and
  // with none running it closes the panel.
  Press(panel, Qt::Key_Escape);
  EXPECT_FALSE(panel->Searching());
  EXPECT_TRUE(panel->isVisible());
  Press(panel, Qt::Key_Escape);
  EXPECT_FALSE(panel->isVisible());
}

TEST_F(StepPanelTest, TeachesTheLayersStageByStageToSolvedWithTheOtherPiecesDimmed) {
  const struct {
    const PuzzleUi& ui;
    const char* scramble;
    std::size_t stages;
    const char* first_stage;
    // Counts the cubies the stage's filter keeps: 4 + 6 + 1 = 11 for the 3x3x3, and the four
    // corners of one layer for the 2x2x2.
    int in_colour;  // while the first stage is taught
  } kCases[] = {
      // The four cross edges, the centres and the core.
      {Cube3Ui(), "R U F' L2 D B' R' U2 F D' L", 7, "Kreuz", 4 + 6 + 1},
      // The first layer's four corners.
      {Cube2Ui(), "R U F' R2 U' F2 R' U F'", 3, "Erste Ebene", 4},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.ui.label);
    const int n = c.ui.kind->n;
    Select(c.ui);
    ASSERT_TRUE(Window().Requests().TurnsAsOneStep(ParseMoves(c.scramble, n).moves));
    Settle(Window());
    // Ctrl+T asks for the solution by layers, where Open uses Ctrl+Shift+H for the short one.
    Type(Qt::Key_T, Qt::ControlModifier);
    StepPanel* panel = Window().Steps();
    ASSERT_NE(panel, nullptr);
    Settle(Window());
    ASSERT_TRUE(panel->Way());
    EXPECT_TRUE(panel->windowTitle().contains("Schicht für Schicht"));
    ASSERT_EQ(panel->Stages().size(), c.stages);
    EXPECT_EQ(panel->Stages().front().name, c.first_stage);
    EXPECT_TRUE(Text(panel, "stepStages").contains(c.first_stage));
    EXPECT_TRUE(Text(panel, "stepGoal").startsWith("Ziel: "));
    const PieceFilter keep = StagePieces(*panel->Way(), panel->Stages(), panel->CurrentStage());
    // An empty filter would mean that nothing is dimmed, so one must exist before it is called for
    // each slot.
    ASSERT_TRUE(keep);
    int in_colour = 0;
    ForEachSlot(n, [&](int i, int j, int k) { in_colour += keep(State().ModelGrid.at(i, j, k)); });
    EXPECT_EQ(in_colour, c.in_colour);
    const QImage dimmed = Picture()->grab().toImage();
    panel->hide();
    EXPECT_NE(Picture()->grab().toImage(), dimmed) << "closed, the picture is in colour again";
    panel->show();
    DrawPictures(false);
    int stage = panel->CurrentStage();
    while (!panel->Way()->Done()) {
      Press(panel, Qt::Key_Right);
      Settle(Window());
      // It has to be an ASSERT: off the way the panel would not reach Done and the loop would not
      // end.
      ASSERT_TRUE(panel->Way()->OnWay());
      // A stage usually takes several turns, so the number may stay the same from one turn to the
      // next, but it must not fall.
      EXPECT_GE(panel->CurrentStage(), stage) << "the stages come in order";
      stage = panel->CurrentStage();
    }
    // Stages are numbered from 0, so the count itself means that all are finished: with seven
    // stages the last is 6 and the end is 7.
    EXPECT_EQ(panel->CurrentStage(), static_cast<int>(c.stages));
    EXPECT_EQ(Text(panel, "stepGoal"), "Alle Stufen geschafft.");
    EXPECT_TRUE(EverySideOneColour(State().ModelGrid, n));
    // Off the way in the middle of teaching: a new answer by layers again.
    Window().Requests().TurnsAsOneStep(ParseMoves("R U", n).moves);
    Settle(Window());
    ASSERT_FALSE(panel->Way()->OnWay());
    QTest::mouseClick(panel->findChild<QPushButton*>("stepRecompute"), Qt::LeftButton);
    Settle(Window());
    ASSERT_TRUE(panel->Way());
    // The same number of stages shows that the button answered by layers again and not with a
    // short solution.
    EXPECT_EQ(panel->Stages().size(), c.stages);
    DrawPictures(true);
  }
}

// The 4x4x4 taught: its centres first, alone in colour, then its edges' wings with them; the
// eleven stages end solved.
TEST_F(StepPanelTest, TeachesTheMasterCubeCentresAndPairingFirst) {
  Select(Cube4Ui());
  Click(Cube4Ui().scramble);
  Settle(Window());
  Type(Qt::Key_T, Qt::ControlModifier);
  StepPanel* panel = Window().Steps();
  ASSERT_NE(panel, nullptr);
  Settle(Window());
  ASSERT_TRUE(panel->Way());
  ASSERT_EQ(panel->Stages().size(), 11u);
  EXPECT_EQ(panel->Stages()[0].name, "Mitten");
  EXPECT_EQ(panel->Stages()[1].name, "Kanten paaren");
  EXPECT_EQ(panel->Stages()[5].name, "Parität: eine Kante gekippt");
  EXPECT_EQ(panel->Stages()[7].name, "Parität: zwei Kanten vertauscht");
  ASSERT_EQ(panel->CurrentStage(), 0);
  // The cubies in colour, counted by how many colours they show: centres, wings, corners.
  const auto in_colour = [&] {
    // Fetched anew on each call, because the filter depends on the stage reached by then.
    const PieceFilter keep = StagePieces(*panel->Way(), panel->Stages(), panel->CurrentStage());
    // Indexed by the number of different colours a cubie shows, from 0 to 3. Black faces are left
    // out, so an inner cubie would fall under 0.
    std::array<int, 4> count{};
    ForEachSlot(4, [&](int i, int j, int k) {
      const TCubie& cubie = State().ModelGrid.at(i, j, k);
      std::vector<Colour> shown;
      for (int f = 1; f <= 6; ++f)
        if (cubie.FaceColour(f) != colours::kBlack &&
            std::find(shown.begin(), shown.end(), cubie.FaceColour(f)) == shown.end())
          shown.push_back(cubie.FaceColour(f));
      // Without a filter every cubie counts as in colour.
      count[shown.size()] += !keep || keep(cubie);
    });
    return count;
  };
  // Four centres on each of six sides make 24; the wings and corners are still dimmed.
  EXPECT_EQ(in_colour()[1], 24);
  EXPECT_EQ(in_colour()[2], 0);
  EXPECT_EQ(in_colour()[3], 0);
  DrawPictures(false);
  // The test for Done keeps the loop finite if the stage number should stay at 0.
  while (panel->CurrentStage() == 0 && !panel->Way()->Done()) {
    Press(panel, Qt::Key_Right);
    Settle(Window());
  }
  ASSERT_EQ(panel->CurrentStage(), 1);
  EXPECT_EQ(in_colour()[1], 24);
  // Twelve edges of two wings each make 24, now in colour along with the centres.
  EXPECT_EQ(in_colour()[2], 24);
  EXPECT_EQ(in_colour()[3], 0);
  Press(panel, Qt::Key_End);
  Settle(Window());
  EXPECT_TRUE(panel->Way()->Done());
  EXPECT_EQ(panel->CurrentStage(), 11);
  EXPECT_TRUE(EverySideOneColour(State().ModelGrid, 4));
  DrawPictures(true);
}

TEST(StepPanelKeeping, ReopensAtTheSameStepAfterARestart) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Declared outside the block, whose end destroys the first window and its keeper as the end of
  // the program would.
  int made = 0;
  {
    // The random source and the keeper are declared before the window that holds pointers to them,
    // so they are destroyed after it.
    SeededRandom random(11);
    StateKeeper keeper(dir.path());
    MainWindow window(MainWindowOptions{std::chrono::milliseconds(0), &random, &keeper, false,
                                        false, &SolverWithPrebuiltTables()});
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(window.Requests().TurnsAsOneStep(ParseMoves("R U F' L2 D B' R' U2 F", 3).moves));
    Settle(window);
    window.OpenStepPanel();
    Settle(window);
    StepPanel* panel = window.Steps();
    ASSERT_TRUE(panel->Way());
    for (int t = 0; t < 3; ++t) {
      panel->Next();
      Settle(window);
    }
    made = panel->Way()->Made();
    ASSERT_EQ(made, 3);
    // The kept way is read back from the folder on the next line, so whatever the keeper still
    // holds has to be written first.
    keeper.Flush();
    EXPECT_TRUE(ReadKeptWay(dir.path()));
  }
  SeededRandom random(12);
  StateKeeper keeper(dir.path());
  MainWindow window(MainWindowOptions{std::chrono::milliseconds(0), &random, &keeper, false, false,
                                      &SolverWithPrebuiltTables()});
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // OpenStepPanel is not called for this window: a panel that is there and visible can only come
  // from what the folder kept.
  StepPanel* panel = window.Steps();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  ASSERT_TRUE(panel->Way());
  EXPECT_EQ(panel->Way()->Made(), made);
  // The label names the turn to make next, so three made turns read as turn 4.
  EXPECT_EQ(Text(panel, "stepProgress"), QString("Drehung 4 von %1").arg(panel->Way()->Turns()));
  // Closed by the person: not opened again.
  panel->close();
  // Closing keeps the way itself and only clears its open flag, so there must still be one to
  // read. No Flush comes between: the change has to be in the folder once close returns.
  EXPECT_FALSE(ReadKeptWay(dir.path())->open);
}

}  // namespace
