// Short solutions in the window: Ctrl+L, Ctrl+H and Ctrl+Shift+L on each puzzle, an answer
// dropped when the puzzle changes first, Esc cancelling, and a state that no turns reach.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <cstring>

#include "cylinder/cylinder.h"
#include "puzzle/apply_move.h"
#include "puzzle/notation.h"
#include "support/prebuilt_tables.h"
#include "window_fixture.h"

namespace {

class SolveTest : public WindowTest {
 protected:
  // Lets events run until no search runs or waits and the puzzle is at rest.
  void WaitForAnswer() {
    QElapsedTimer timer;
    timer.start();
    while ((Window().Requests().Searching() || !Window().Requests().Idle()) &&
           timer.elapsed() < 60000)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(Window().Requests().Searching()) << "no answer within a minute";
  }
  ::testing::AssertionResult LooksSolved(const PuzzleUi& ui) {
    if (!ui.cylinder) return EverySideOneColour(State().ModelGrid, ui.kind->n);
    return LooksSolvedCylinder(State().ModelGrid, Solved(ui)->ModelGrid);
  }
  QAction* Action(const char* name) { return Window().findChild<QAction*>(name); }
};

TEST_F(SolveTest, CtrlLSolvesEachPuzzleAsOneUndoStep) {
  for (const PuzzleUi* ui : {&Cube2Ui(), &Cube3Ui(), &CylinderUi()}) {
    SCOPED_TRACE(ui->label);
    Select(*ui);
    Click(ui->scramble);
    Type(Qt::Key_X);  // stood on its side: the cylinder's answer stands it up again
    const CubieGrid scrambled = State().ModelGrid;
    const std::size_t steps = State().UndoList.size();
    ASSERT_TRUE(Action("shortSolution")->isEnabled());
    Type(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(Window().cursor().shape(), Qt::BusyCursor);
    WaitForAnswer();
    EXPECT_NE(Window().cursor().shape(), Qt::BusyCursor);
    EXPECT_TRUE(LooksSolved(*ui));
    ASSERT_EQ(State().UndoList.size(), steps + 1);
    Type(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(SameModel(State().ModelGrid, scrambled, ui->kind->n));
    // On the solved puzzle nothing turns.
    Click(ui->reset);
    Type(Qt::Key_L, Qt::ControlModifier);
    WaitForAnswer();
    EXPECT_TRUE(State().UndoList.empty());
    EXPECT_EQ(Caption(ui->counter), "0");
  }
}

TEST_F(SolveTest, CtrlHBringsThePocketCubeOneTurnNearer) {
  Select(Cube2Ui());
  Click(Cube2Ui().scramble);
  Solver check;
  const int before = check.Solve(State().ModelGrid, SolvePuzzle::Cube2).FaceTurns();
  ASSERT_GE(before, 1);
  Type(Qt::Key_H, Qt::ControlModifier);
  WaitForAnswer();
  EXPECT_EQ(check.Solve(State().ModelGrid, SolvePuzzle::Cube2).FaceTurns(), before - 1);
  EXPECT_EQ(State().UndoList.size(), 2u) << "the scramble, then the hint";
}

TEST_F(SolveTest, CtrlShiftLCopiesWithoutTurning) {
  Click(Cube3Ui().scramble);
  const auto scrambled = std::make_unique<PuzzleState>(State());
  QApplication::clipboard()->clear();
  Type(Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
  WaitForAnswer();
  EXPECT_EQ(std::memcmp(&State().ModelGrid, &scrambled->ModelGrid, sizeof(CubieGrid)), 0);
  const ParsedMoves answer = ParseMoves(QApplication::clipboard()->text().toStdString(), 3);
  ASSERT_TRUE(answer.ok());
  ASSERT_FALSE(answer.moves.empty());
  for (const Move& m : answer.moves) ApplyMove(*scrambled, m, 3);
  EXPECT_TRUE(EverySideOneColour(scrambled->ModelGrid, 3));
}

TEST_F(SolveTest, ATurnWhileTheSearchRunsDropsTheAnswer) {
  Click(Cube3Ui().scramble);
  auto expected = std::make_unique<PuzzleState>(State());
  ApplyMove(*expected, ParseMoves("R", 3).moves[0], 3);
  Type(Qt::Key_L, Qt::ControlModifier);
  Type(Qt::Key_R);  // animates, letting the answer arrive in the middle of the turn
  WaitForAnswer();
  EXPECT_TRUE(SameModel(State().ModelGrid, expected->ModelGrid, 3));
  EXPECT_NE(Window().cursor().shape(), Qt::BusyCursor);
}

TEST_F(SolveTest, EscCancelsTheSearchAndASecondRequestWaitsForNone) {
  Click(Cube3Ui().scramble);
  const CubieGrid scrambled = State().ModelGrid;
  Type(Qt::Key_L, Qt::ControlModifier);
  EXPECT_TRUE(Window().Requests().Searching());
  EXPECT_FALSE(Window().Requests().FindSolution(Dispatcher::SolveUse::Play, SolvePuzzle::Cube3))
      << "one search at a time";
  Type(Qt::Key_Escape);
  EXPECT_FALSE(Window().Requests().Searching());
  EXPECT_NE(Window().cursor().shape(), Qt::BusyCursor);
  for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(std::memcmp(&State().ModelGrid, &scrambled, sizeof(CubieGrid)), 0);
}

TEST_F(SolveTest, AStateNoTurnsReachGetsAMessageAndNothingTurns) {
  TwistFrontTopRightCorner(State().ModelGrid);
  const CubieGrid twisted = State().ModelGrid;
  Type(Qt::Key_L, Qt::ControlModifier);
  WaitForAnswer();
  auto* box = Window().findChild<QMessageBox*>("solveError");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_TRUE(box->text().contains("Ecke")) << box->text().toStdString();
  EXPECT_EQ(std::memcmp(&State().ModelGrid, &twisted, sizeof(CubieGrid)), 0);
  box->close();
}

// A search that found nothing gets a message of its own (the solver does not fail on request:
// the answer is handed in where the dispatcher hands answers to the window); a cancel gets
// none, and nothing turns either way.
TEST_F(SolveTest, ASearchWithoutAnswerGetsAMessageACancelNone) {
  Click(Cube3Ui().scramble);
  const CubieGrid scrambled = State().ModelGrid;
  SolveResult cancelled;
  cancelled.status = SolveResult::Status::Cancelled;
  Window().Requests().answered(Dispatcher::SolveUse::Play, cancelled);
  EXPECT_EQ(Window().findChild<QMessageBox*>("solveError"), nullptr);

  SolveResult failed;
  failed.status = SolveResult::Status::Failed;
  Window().Requests().answered(Dispatcher::SolveUse::Play, failed);
  auto* box = Window().findChild<QMessageBox*>("solveError");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_TRUE(box->text().startsWith("Der Löser hat keine Lösung gefunden"))
      << box->text().toStdString();
  EXPECT_EQ(std::memcmp(&State().ModelGrid, &scrambled, sizeof(CubieGrid)), 0);
  box->close();
}

// F1's help gives each puzzle's length of answer, the master cube's counted in block turns.
TEST_F(SolveTest, TheHelpGivesTheLengthsOfAnswers) {
  Type(Qt::Key_F1);
  auto* help = Window().findChild<QDialog*>("help");
  ASSERT_NE(help, nullptr);
  QString text;
  for (const QLabel* label : help->findChildren<QLabel*>()) text += label->text();
  text = text.simplified();
  const qsizetype row = text.indexOf("Strg+L");
  ASSERT_GE(row, 0);
  const QString solving = text.mid(row, text.indexOf("</tr>", row) - row);
  for (const char* part : {"2×2×2: höchstens 11", "Zekor-Würfel und Walzenwürfel: höchstens 20",
                           "Master-Cube: in Blockdrehungen gezählt, meist 45 bis 50"})
    EXPECT_TRUE(solving.contains(QString::fromUtf8(part)))
        << part << " missing from " << solving.toStdString();
  help->close();
}

// The master cube ends with every face one colour, in whatever orientation; Ctrl+H brings it
// one block turn nearer that answer. Its tables take half a minute to build optimised, so the
// sanitizer builds leave this out.
TEST_F(SolveTest, CtrlLSolvesTheMasterCubeAsOneUndoStep) {
  if (Cube4TablesTooSlowHere()) GTEST_SKIP() << "tables too slow to build under a sanitizer";
  const PuzzleUi& ui = Cube4Ui();
  Select(ui);
  Click(ui.scramble);
  Type(Qt::Key_Y);  // turned as a whole as well
  const CubieGrid scrambled = State().ModelGrid;
  const std::size_t steps = State().UndoList.size();
  for (const char* name : {"shortSolution", "hint", "copyShortSolution"})
    EXPECT_TRUE(Action(name)->isEnabled()) << name;
  Type(Qt::Key_L, Qt::ControlModifier);
  WaitForAnswer();
  EXPECT_TRUE(EverySideOneColour(State().ModelGrid, 4));
  ASSERT_EQ(State().UndoList.size(), steps + 1);
  Type(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(SameModel(State().ModelGrid, scrambled, 4));
}

}  // namespace
