// Colours entered by hand: Ctrl+E opens the net of the puzzle shown, painted by clicks, drags
// and keys and checked on every change; "Übernehmen" sets the painted puzzle up as one undo
// step that "Lösung" and Ctrl+L solve, kept across a restart.
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/colour_entry_dialog.h"
#include "app/facelet_net.h"
#include "app/puzzle_panel.h"
#include "colour_entry_fixture.h"
#include "cylinder/cylinder.h"
#include "puzzle/apply_move.h"
#include "puzzle/build.h"
#include "puzzle/notation.h"
#include "store/state_keeper.h"
#include "support/prebuilt_tables.h"

namespace {

// One long session on a single dialog: each block starts from the sheet, the chosen colour and the
// cursor that the block before it left, so the order of the blocks matters.
TEST_F(ColourEntryTest, PaintedByClicksDragsAndKeysAndCheckedOnEveryChange) {
  ColourEntryDialog* dialog = Open();
  EXPECT_EQ(dialog->objectName(), "colourEntry");
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->isModal()) << "the puzzle keeps turning beneath it";
  ASSERT_EQ(dialog->Sheet(), FaceletSheet::Solved(3));
  EXPECT_TRUE(FaultLine().isEmpty());
  EXPECT_TRUE(DialogButton("colourApply")->isEnabled());

  // A click paints the front's top left sticker red: one red too many, one yellow too few.
  const int front_11 = dialog->Sheet().IndexOf(Face::F, 1, 1);
  // The palette buttons count from 1 and the stickers from 0, so "colour1" writes the value 0, the
  // colour of the U side.
  QTest::mouseClick(DialogButton("colour1"), Qt::LeftButton);
  ClickSticker(front_11);
  EXPECT_EQ(dialog->Sheet().sticker[front_11], 0);
  // Nine of each colour to begin with; the front's own colour is yellow, so one sticker repainted
  // red gives 9 + 1 = 10 red and 9 - 1 = 8 yellow.
  EXPECT_EQ(FaultLine(), "Rot kommt 10-mal vor, Gelb 8-mal; jede Farbe muss 9-mal vorkommen.");
  EXPECT_FALSE(DialogButton("colourApply")->isEnabled());

  // Key 3 chooses yellow and Space paints the sticker under the cursor back.
  Key(Qt::Key_3);
  EXPECT_TRUE(DialogButton("colour3")->isChecked());
  EXPECT_FALSE(DialogButton("colour1")->isChecked());
  // No arrow key came before this: the click above also moved the cursor to the sticker it
  // painted, and Space relies on that.
  Key(Qt::Key_Space);
  EXPECT_EQ(dialog->Sheet(), FaceletSheet::Solved(3));
  EXPECT_TRUE(FaultLine().isEmpty());
  EXPECT_TRUE(DialogButton("colourApply")->isEnabled());

  // The arrows move the cursor, across the gap between two sides too.
  Key(Qt::Key_Right);
  EXPECT_EQ(Net()->Cursor(), dialog->Sheet().IndexOf(Face::F, 1, 2));
  Key(Qt::Key_Up);
  // From the front's top row the next sticker upwards is in the bottom row of U, in the same
  // column.
  EXPECT_EQ(Net()->Cursor(), dialog->Sheet().IndexOf(Face::U, 3, 2));
  // The first Left goes from column 2 to column 1; the second finds no sticker there and must
  // leave the cursor where it is, neither wrapping round nor jumping to another side.
  Key(Qt::Key_Left);
  Key(Qt::Key_Left);
  EXPECT_EQ(Net()->Cursor(), dialog->Sheet().IndexOf(Face::U, 3, 1)) << "nothing left of U";

  // A right-click picks a colour; a drag paints every sticker it passes.
  ClickSticker(dialog->Sheet().IndexOf(Face::R, 2, 2), Qt::RightButton);
  // The centre of R holds the value 1, hence the button "colour2". The drag below paints with this
  // picked colour.
  EXPECT_TRUE(DialogButton("colour2")->isChecked());
  // The press paints the first sticker by itself; the two moves add columns 2 and 3. The release
  // falls on a sticker already painted.
  QTest::mousePress(Net(), Qt::LeftButton, {}, Net()->StickerRect(front_11).center());
  for (int column = 2; column <= 3; ++column)
    QTest::mouseMove(Net(),
                     Net()->StickerRect(dialog->Sheet().IndexOf(Face::F, 1, column)).center());
  QTest::mouseRelease(Net(), Qt::LeftButton, {},
                      Net()->StickerRect(dialog->Sheet().IndexOf(Face::F, 1, 3)).center());
  for (int column = 1; column <= 3; ++column)
    EXPECT_EQ(dialog->Sheet().At(Face::F, 1, column), static_cast<int>(Face::R)) << column;
  // Three yellow stickers turned blue: 9 + 3 = 12 and 9 - 3 = 6.
  EXPECT_EQ(FaultLine(), "Blau kommt 12-mal vor, Gelb 6-mal; jede Farbe muss 9-mal vorkommen.");

  // The centres of the 3x3x3 are fixed: a click leaves them, "Leeren" keeps them.
  const int up_centre = dialog->Sheet().IndexOf(Face::U, 2, 2);
  // Blue is still the chosen colour, so a click that did paint would leave 1 here instead of 0.
  ClickSticker(up_centre);
  EXPECT_EQ(dialog->Sheet().sticker[up_centre], static_cast<int>(Face::U));
  QTest::mouseClick(DialogButton("colourEmpty"), Qt::LeftButton);
  // 54 stickers less the 6 fixed centres.
  EXPECT_EQ(FaultLine(), "48 Felder sind noch leer.");
  EXPECT_EQ(dialog->Sheet().sticker[up_centre], static_cast<int>(Face::U));
  EXPECT_EQ(dialog->Sheet().sticker[front_11], FaceletSheet::kEmpty);
  QTest::mouseClick(DialogButton("colourSolved"), Qt::LeftButton);
  EXPECT_EQ(dialog->Sheet(), FaceletSheet::Solved(3));

  // States that no turns reach, each with its own line, and Übernehmen waits.
  struct Impossible {
    const char* what;
    // The pairs are laid over a solved sheet, so a row lists just the stickers that differ from
    // it.
    std::vector<std::pair<int, int>> paint;  // sticker, colour
    const char* message;
  };
  const FaceletSheet solved = FaceletSheet::Solved(3);
  // The names give side, row and column. u33, f13 and r11 are the three stickers of one corner;
  // u32 with f12, and u23 with r12, are the two stickers of one edge each.
  const int u33 = solved.IndexOf(Face::U, 3, 3), f13 = solved.IndexOf(Face::F, 1, 3),
            r11 = solved.IndexOf(Face::R, 1, 1), u32 = solved.IndexOf(Face::U, 3, 2),
            f12 = solved.IndexOf(Face::F, 1, 2), u23 = solved.IndexOf(Face::U, 2, 3),
            r12 = solved.IndexOf(Face::R, 1, 2);
  const int U = 0, R = 1, F = 2, D = 3;  // the colours of the sides as built
  // Each row only moves colours about, so every colour still occurs nine times and the count check
  // has nothing to report; the fault must be found in the pieces. In the first, the corner keeps
  // its three colours but each sits one sticker further round. In the third, the U-F edge reads U
  // and R while the U-R edge reads U and F: two whole edges have changed places. In the last, the
  // U-F edge reads U and D.
  const Impossible cases[] = {
      {"twisted corner", {{u33, R}, {f13, U}, {r11, F}}, "Eine Ecke ist in sich verdreht."},
      {"flipped edge", {{u32, F}, {f12, U}}, "Eine Kante ist gekippt."},
      {"two edges swapped",
       {{u32, U}, {f12, R}, {u23, U}, {r12, F}},
       "Zwei Steine sind vertauscht."},
      {"opposite colours",
       {{f12, D}, {solved.IndexOf(Face::D, 2, 3), F}},
       "Ein Stein trägt die Farben gegenüberliegender Seiten."},
  };
  for (const Impossible& c : cases) {
    SCOPED_TRACE(c.what);
    FaceletSheet sheet = solved;
    for (auto [s, colour] : c.paint) sheet.sticker[s] = static_cast<std::int8_t>(colour);
    // A sheet set from code goes through the same check as one painted by hand, so the line and
    // the button can be read at once.
    dialog->SetSheet(sheet);
    EXPECT_EQ(FaultLine(), QString::fromUtf8(c.message));
    EXPECT_FALSE(DialogButton("colourApply")->isEnabled());
  }
  // Nothing of it reached the puzzle.
  EXPECT_TRUE(SameModel(State().ModelGrid, Solved(Cube3Ui())->ModelGrid, 3));
  EXPECT_TRUE(State().UndoList.empty());
}

TEST_F(ColourEntryTest, ApplySetsUpThePaintedCubeAsOneStepThatLosungAndCtrlLSolve) {
  ColourEntryDialog* dialog = Open();
  // "R U" painted: most of it set at once, two stickers by hand.
  const FaceletSheet painted = SheetAfter("R U", Cube3Ui());
  FaceletSheet almost = painted;
  const int a = painted.IndexOf(Face::F, 1, 1), b = painted.IndexOf(Face::D, 3, 3);
  // Neither sticker is a centre, so both can be emptied and then painted by clicks.
  almost.sticker[a] = almost.sticker[b] = FaceletSheet::kEmpty;
  dialog->SetSheet(almost);
  EXPECT_EQ(FaultLine(), "2 Felder sind noch leer.");
  for (int s : {a, b}) {
    // Qt numbers the digit keys in sequence, so colour value 0 is key 1 and value 5 is key 6.
    // After "R U" the front's top left sticker shows R's colour, value 1, which makes it key 2.
    // The key must come before the click, which paints with the colour chosen at that moment.
    Key(static_cast<Qt::Key>(Qt::Key_1 + painted.sticker[s]));
    ClickSticker(s);
  }
  ASSERT_EQ(dialog->Sheet(), painted);

  Apply();
  EXPECT_FALSE(dialog->isVisible()) << "closed once applied";
  EXPECT_EQ(SheetOf(State().ModelGrid, 3), painted);
  // The turns that set the puzzle up go into the log but not into the counter.
  EXPECT_EQ(Caption(Cube3Ui().counter), "0");
  ASSERT_EQ(State().UndoList.size(), 1u);
  EXPECT_TRUE(State().UndoList.back().at_once);
  EXPECT_TRUE(HistoryUndoesToSolved(State(), kCube3));
  // A copy, as State() changes with the undo, redo and playback below; the same goes for the
  // picture and the log taken next.
  const CubieGrid set_up = State().ModelGrid;

  // Undo brings back the solved cube, redo the painted one; "Lösung" plays it to solved.
  const QImage shown = PictureNow();
  const std::vector<Move> recorded = State().MoveLog;
  Type(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(SameModel(State().ModelGrid, Solved(Cube3Ui())->ModelGrid, 3));
  Type(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(SheetOf(State().ModelGrid, 3), painted);
  EXPECT_EQ(Caption(Cube3Ui().counter), "0");
  EXPECT_EQ(PictureNow(), shown);
  Click(Cube3Ui().solution);
  // Comparing with the solved sheet asks for more than one colour on each side: the cube must also
  // be held as it was built.
  EXPECT_EQ(SheetOf(State().ModelGrid, 3), FaceletSheet::Solved(3));

  // The picture at rest is the painter's: the same as the recorded turns played one by one.
  ASSERT_TRUE(Window().Requests().TurnsAsOneStep(recorded));
  WaitForSetUp(Window());
  EXPECT_TRUE(SameModel(State().ModelGrid, set_up, 3));
  EXPECT_EQ(PictureNow(), shown);

  // Again, solved by Ctrl+L this time.
  dialog = Open();
  dialog->SetSheet(SheetAfter("F2 L' D B", Cube3Ui()));
  Apply();
  EXPECT_EQ(SheetOf(State().ModelGrid, 3), SheetAfter("F2 L' D B", Cube3Ui()));
  Type(Qt::Key_L, Qt::ControlModifier);
  // The wait covers Ctrl+L as well, since it also lasts until no search runs and the window is
  // idle.
  WaitForSetUp(Window());
  EXPECT_EQ(SheetOf(State().ModelGrid, 3), FaceletSheet::Solved(3));
}

TEST_F(ColourEntryTest, FromATurnedPuzzleUndoBringsItBackAndAnUnchangedNetDoesNothing) {
  // Three turns of a layer and one of the whole cube; the last is not counted, which is why the
  // counter stands at 3 and not 4.
  for (Qt::Key key : {Qt::Key_R, Qt::Key_U, Qt::Key_F, Qt::Key_X}) Type(key);
  // A full copy of the state, since undo has to restore the model, the history, the log and the
  // counter, not just the look of the cube.
  auto before = std::make_unique<PuzzleState>(State());
  ColourEntryDialog* dialog = Open();
  Apply();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(State().UndoList, before->UndoList) << "the puzzle as it stands: nothing to do";
  EXPECT_EQ(State().MoveCount, 3);

  dialog = Open();
  // Held another way: the cube turned as a whole, then a turn.
  const FaceletSheet painted = SheetAfter("y R' D2", Cube3Ui());
  dialog->SetSheet(painted);
  Apply();
  EXPECT_EQ(SheetOf(State().ModelGrid, 3), painted);
  EXPECT_EQ(Caption(Cube3Ui().counter), "0");
  EXPECT_TRUE(HistoryUndoesToSolved(State(), kCube3));
  Type(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(SameModel(State().ModelGrid, before->ModelGrid, 3));
  EXPECT_EQ(State().MoveHistory, before->MoveHistory);
  EXPECT_EQ(State().MoveLog, before->MoveLog);
  // Applying set the counter to 0; undoing it brings the old count back, too.
  EXPECT_EQ(Caption(Cube3Ui().counter), "3");
  Type(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(SheetOf(State().ModelGrid, 3), painted);
  Click(Cube3Ui().solution);
  EXPECT_TRUE(EverySideOneColour(State().ModelGrid, 3));
  // Stricter than the line before, which a cube turned as a whole would also pass: the playback
  // must take back the y as well.
  EXPECT_TRUE(SameModel(State().ModelGrid, Solved(Cube3Ui())->ModelGrid, 3));
}

TEST_F(ColourEntryTest, EscWhileSearchingCancelsAndTheNetStays) {
  ColourEntryDialog* dialog = Open();
  const FaceletSheet painted = SheetAfter("R U2 B'", Cube3Ui());
  dialog->SetSheet(painted);
  // Clicked directly, because Apply() waits for the set-up to end and the search would be over
  // before Esc could cancel it.
  QTest::mouseClick(DialogButton("colourApply"), Qt::LeftButton);
  ASSERT_TRUE(Window().Requests().SettingUp());
  EXPECT_EQ(dialog->findChild<QLabel*>("colourStatus")->text(), "Die Lösung wird gesucht …");
  EXPECT_FALSE(DialogButton("colourApply")->isEnabled());
  QTest::keyClick(dialog, Qt::Key_Escape);
  EXPECT_FALSE(Window().Requests().SettingUp());
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->Sheet(), painted);
  EXPECT_TRUE(DialogButton("colourApply")->isEnabled());
  // Gives a result of the cancelled search the chance to arrive, so that the next check would
  // notice if it were still applied.
  for (int i = 0; i < 10; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_TRUE(SameModel(State().ModelGrid, Solved(Cube3Ui())->ModelGrid, 3));
  // With no search left to cancel, the same key now closes the dialog.
  QTest::keyClick(dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ColourEntryTest, ATurnWhileTheNetIsOpenIsReplacedByThePainting) {
  ColourEntryDialog* dialog = Open();
  const FaceletSheet painted = SheetAfter("L2 U'", Cube3Ui());
  dialog->SetSheet(painted);
  Type(Qt::Key_R);  // the puzzle turns beneath the open dialog; the painting stays
  EXPECT_EQ(dialog->Sheet(), painted);
  QTest::mouseClick(DialogButton("colourApply"), Qt::LeftButton);
  // Typed between the click and the wait, so the turn falls into the set-up that is under way.
  Type(Qt::Key_F);  // and while the search runs
  WaitForSetUp(Window());
  EXPECT_EQ(SheetOf(State().ModelGrid, 3), painted);
  Type(Qt::Key_Z, Qt::ControlModifier);
  // A single undo removes the painting alone. Both turns, the one made before "Übernehmen" and the
  // one made during the search, are still in the log beneath it.
  EXPECT_EQ(Log(), "R F");
}

// The other puzzles: the pocket cube and the cylinder, whose wedges follow their pieces (the
// picture is that of the recorded turns played one by one).
TEST_F(ColourEntryTest, PocketCubeAndCylinderAreSetUpToo) {
  struct Row {
    const PuzzleUi* ui;
    const char* notation;
  };
  // The notations differ because the pocket cube has no middle layer: M can be read for the
  // cylinder only. Both end in a turn of the whole puzzle.
  for (const Row& row : {Row{&Cube2Ui(), "R U' F2 x"}, Row{&CylinderUi(), "R U' F2 M y"}}) {
    const PuzzleUi& ui = *row.ui;
    SCOPED_TRACE(ui.label);
    Select(ui);
    // Starts from a scrambled puzzle, so the set-up has to replace earlier turns and not merely
    // add to a solved one.
    Click(ui.scramble);
    ColourEntryDialog* dialog = Open();
    ASSERT_EQ(dialog->Sheet().n, ui.kind->n == 2 ? 2 : 3);
    const FaceletSheet painted = SheetAfter(row.notation, ui);
    dialog->SetSheet(painted);
    Apply();
    EXPECT_EQ(SheetOf(State().ModelGrid, dialog->Sheet().n), painted);
    EXPECT_EQ(Caption(ui.counter), "0");
    EXPECT_TRUE(HistoryUndoesToSolved(State(), *ui.kind, ui.cylinder));
    const CubieGrid set_up = State().ModelGrid;
    const QImage shown = PictureNow();
    // Taken before the reset below. Played from the solved puzzle, this log alone must lead to the
    // painted state, whatever the scramble had put there.
    const std::vector<Move> recorded = State().MoveLog;
    Click(ui.reset);
    ASSERT_TRUE(Window().Requests().TurnsAsOneStep(recorded));
    WaitForSetUp(Window());
    EXPECT_TRUE(SameModel(State().ModelGrid, set_up, ui.kind->n, 1e-9, ui.cylinder));
    // The grid can match while the drawing does not, so the pictures are compared as well.
    EXPECT_EQ(PictureNow(), shown);
    Click(ui.solution);
    EXPECT_TRUE(SameModel(State().ModelGrid, Solved(ui)->ModelGrid, ui.kind->n, 1e-9, ui.cylinder));
  }
}

TEST_F(ColourEntryTest, MasterCubeIsSetUpAndSolvedByCtrlL) {
  // Comes first, so that nothing here asks for the 4x4x4 tables where building them takes too
  // long.
  if (Cube4TablesTooSlowHere()) GTEST_SKIP() << "tables too slow to build under a sanitizer";
  Select(Cube4Ui());
  ColourEntryDialog* dialog = Open();
  // Mixes an outer turn, an inner layer, a double layer and a turn of the whole cube, so the
  // painting has more to it than outer turns could give.
  const FaceletSheet painted = SheetAfter("R 2U Fw' y D2", Cube4Ui());
  dialog->SetSheet(painted);
  Apply();
  EXPECT_EQ(SheetOf(State().ModelGrid, 4), painted);
  EXPECT_TRUE(HistoryUndoesToSolved(State(), kCube4));
  Type(Qt::Key_L, Qt::ControlModifier);
  WaitForSetUp(Window());
  // The 4x4x4 has no fixed centres to say how it is held, so one colour on each side is enough,
  // whichever way round it ends.
  EXPECT_TRUE(EverySideOneColour(State().ModelGrid, 4));
}

TEST_F(ColourEntryTest, StickersAndPaletteHaveGermanAccessibleNames) {
  ColourEntryDialog* dialog = Open();
  // In the order of the colour values 0 to 5, which is also that of the sides U, R, F, D, L, B as
  // built.
  const char* names[] = {"Rot", "Blau", "Gelb", "Orange", "Grün", "Weiß"};
  for (int c = 0; c < 6; ++c) {
    auto* button = DialogButton(QString("colour%1").arg(c + 1).toUtf8().constData());
    EXPECT_EQ(button->accessibleName(), QString::fromUtf8(names[c]));
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->text(QAccessible::Name), QString::fromUtf8(names[c]));
  }
  FaceletSheet sheet = dialog->Sheet();
  // Changes the local copy; the net sees the empty sticker only through SetSheet.
  sheet.At(Face::D, 3, 1) = FaceletSheet::kEmpty;
  dialog->SetSheet(sheet);
  struct Spoken {
    Face face;
    int row, column;
    const char* name;
  };
  const Spoken stickers[] = {
      {Face::U, 1, 2, "oben, Reihe 1, Spalte 2: Rot"},
      {Face::B, 3, 3, "hinten, Reihe 3, Spalte 3: Weiß"},
      {Face::L, 2, 1, "links, Reihe 2, Spalte 1: Grün"},
      {Face::D, 3, 1, "unten, Reihe 3, Spalte 1: leer"},
  };
  for (const Spoken& s : stickers) {
    // The cursor moved by the arrow keys, as a keyboard user moves it.
    const int target = sheet.IndexOf(s.face, s.row, s.column);
    // The cursor stays where the previous row left it, so each walk starts from the last target.
    while (Net()->Cursor() != target) {
      const QPoint at = Net()->StickerRect(Net()->Cursor()).center();
      const QPoint to = Net()->StickerRect(target).center();
      const int was = Net()->Cursor();
      // Up or down first; where the net has a gap that way, sideways.
      if (to.y() != at.y()) Key(to.y() < at.y() ? Qt::Key_Up : Qt::Key_Down);
      // Reached with the cursor unmoved in two cases: the target is in the same row and no
      // vertical key was sent, or the vertical key met a gap.
      if (Net()->Cursor() == was) Key(to.x() < at.x() ? Qt::Key_Left : Qt::Key_Right);
      // Ends the test when neither key moved the cursor, since the loop would otherwise never
      // finish.
      ASSERT_NE(Net()->Cursor(), was) << "the cursor cannot reach " << s.name;
    }
    QAccessibleInterface* net = QAccessible::queryAccessibleInterface(Net());
    ASSERT_NE(net, nullptr);
    // The net is one accessible object: its description changes with the cursor, while its name,
    // checked at the end, stays the same.
    EXPECT_EQ(net->text(QAccessible::Description), QString::fromUtf8(s.name));
  }
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Net())->text(QAccessible::Name), "Farbnetz");
}

// Not built on the fixture, because it needs two windows of its own, one after the other, over one
// folder.
TEST(ColourEntryKeeping, ThePaintedPuzzleIsKeptAndSolvedAfterARestart) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const FaceletSheet painted = SheetAfter("B' R2 D F", Cube3Ui());
  {
    // The block ends the first window and its keeper before the second pair opens the same folder.
    // The window is declared last and so destroyed first, while the random source and the keeper
    // it points to still exist.
    SeededRandom random(3);
    StateKeeper keeper(dir.path());
    MainWindow window(MainWindowOptions{std::chrono::milliseconds(0), &random, &keeper});
    window.show();
    QApplication::setActiveWindow(&window);
    QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
    ASSERT_NE(window.ColourEntry(), nullptr);
    window.ColourEntry()->SetSheet(painted);
    QTest::mouseClick(window.ColourEntry()->findChild<QPushButton*>("colourApply"), Qt::LeftButton);
    WaitForSetUp(window);
    ASSERT_EQ(SheetOf(window.State().ModelGrid, 3), painted);
    // Flushed explicitly, so that what the second keeper reads does not hang on the end of the
    // block.
    keeper.Flush();
  }
  SeededRandom random(3);
  StateKeeper keeper(dir.path());
  MainWindow again(MainWindowOptions{std::chrono::milliseconds(0), &random, &keeper});
  again.show();
  // Read without any wait: the kept puzzle must be there as soon as the window is shown.
  EXPECT_EQ(SheetOf(again.State().ModelGrid, 3), painted);
  EXPECT_EQ(again.State().UndoList.size(), 1u);
  // The history has to survive along with the colours, or the restored puzzle could be seen but
  // not taken back to solved.
  EXPECT_TRUE(HistoryUndoesToSolved(again.State(), kCube3));
  QApplication::setActiveWindow(&again);
  QTest::keyClick(&again, Qt::Key_L, Qt::ControlModifier);
  WaitForSetUp(again);
  EXPECT_EQ(SheetOf(again.State().ModelGrid, 3), FaceletSheet::Solved(3));
}

}  // namespace
