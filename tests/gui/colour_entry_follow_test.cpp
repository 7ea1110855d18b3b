// The colour entry in step with the window: a set-up after a long session is one undo step
// that brings everything back, the dialog follows the choice of puzzle, the net shows the
// puzzle as the turns playing and waiting leave it, and a refusal's line goes once the
// search or the playback that caused it has ended.
#include "colour_entry_fixture.h"

namespace {

TEST_F(ColourEntryTest, ASetUpIsOneUndoStepThatBringsThePuzzleBackWithItsBooks) {
  struct Session {
    const char* what;
    int scrambles;
    bool trimmed;  // the books cut at their bound, as after years of play
  };
  const Session sessions[] = {
      {"past 1,000 quarter turns", 30, false},
      {"books trimmed", 1, true},
  };
  for (const Session& session : sessions) {
    SCOPED_TRACE(session.what);
    Click(Cube3Ui().reset);
    for (int i = 0; i < session.scrambles; ++i) Click(Cube3Ui().scramble);
    Type(Qt::Key_R);
    if (session.trimmed) State().BooksTrimmed = true;
    if (!session.trimmed) {
      ASSERT_GT(State().MoveLog.size(), 1000u);
    }
    const auto before = std::make_unique<PuzzleState>(State());

    ColourEntryDialog* dialog = Open();
    QTest::mouseClick(DialogButton("colourSolved"), Qt::LeftButton);
    Apply();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(EverySideOneColour(State().ModelGrid, 3)) << "solved, as held";
    ASSERT_EQ(State().UndoList.size(), before->UndoList.size() + 1) << "one undo step";
    EXPECT_LE(State().UndoList.back().moves.size(), 1000u);

    Type(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(SameModel(State().ModelGrid, before->ModelGrid, 3));
    EXPECT_EQ(State().MoveHistory, before->MoveHistory);
    EXPECT_EQ(State().MoveLog, before->MoveLog);
    EXPECT_EQ(State().UndoList, before->UndoList);
    EXPECT_EQ(State().MoveCount, before->MoveCount);
    if (session.trimmed) continue;  // "Lösung" then plays back to where the books begin
    // "Lösung" still plays back the whole way.
    DrawPictures(false);
    Click(Cube3Ui().solution);
    DrawPictures(true);
    EXPECT_TRUE(SameModel(State().ModelGrid, Solved(Cube3Ui())->ModelGrid, 3));
  }
}

TEST_F(ColourEntryTest, AChoiceOfAnotherPuzzleClosesTheDialogAndKeepsThePuzzleChosen) {
  Select(CylinderUi());
  ColourEntryDialog* dialog = Open();
  EXPECT_TRUE(dialog->windowTitle().contains("Walzenwürfel"))
      << dialog->windowTitle().toStdString();
  dialog->SetSheet(SheetAfter("R", CylinderUi()));  // painted, not yet handed on

  Select(Cube2Ui());
  EXPECT_FALSE(dialog->isVisible()) << "painted for the cylinder: never handed to another";
  Type(Qt::Key_R);
  Type(Qt::Key_U);
  for (int i = 0; i < 10; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(Window().ShownPanel()->objectName(), Cube2Ui().panel);
  EXPECT_EQ(Log(), "R U");
  EXPECT_EQ(State().UndoList.size(), 2u);

  // Opened again, it edits the puzzle shown.
  dialog = Open();
  EXPECT_TRUE(dialog->windowTitle().contains("Pocket-Cube")) << dialog->windowTitle().toStdString();
  EXPECT_EQ(dialog->Sheet(), SheetAfter("R U", Cube2Ui()));
}

TEST_F(ColourEntryTest,
       CtrlEWhileTurnsPlayShowsThePuzzleAsTheyLeaveItAndAnUnpaintedNetDoesNothing) {
  // Ctrl+E in the middle of R, with U waiting behind it.
  OnFrame([this](int frame) {
    if (frame != 10) return;
    Type(Qt::Key_E, Qt::ControlModifier);
    Type(Qt::Key_U);
  });
  Type(Qt::Key_R);
  OnFrame({});
  ColourEntryDialog* dialog = Window().ColourEntry();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return !dialog->Waiting(); }, 5000));
  EXPECT_EQ(dialog->Sheet(), SheetAfter("R U", Cube3Ui()));
  EXPECT_TRUE(StatusLine().isEmpty());

  const auto before = std::make_unique<PuzzleState>(State());
  QTest::mouseClick(DialogButton("colourApply"), Qt::LeftButton);
  WaitForSetUp(Window());
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(Log(), "R U");
  EXPECT_EQ(State().UndoList, before->UndoList);
  EXPECT_TRUE(SameModel(State().ModelGrid, before->ModelGrid, 3));
}

TEST_F(ColourEntryTest, ARefusalSaysSoOnlyWhileTheSearchOrThePlaybackRuns) {
  struct Busy {
    const char* what;
    std::function<void(const std::function<void()>&)> run;  // runs the check in the middle
  };
  const FaceletSheet painted = SheetAfter("F U'", Cube3Ui());
  const Busy cases[] = {
      {"a search for a short solution",
       [this](const std::function<void()>& during) {
         Type(Qt::Key_L, Qt::ControlModifier);
         ASSERT_TRUE(Window().Requests().Searching());
         during();
       }},
      {"the playback of \"Lösung\"",
       [this](const std::function<void()>& during) {
         OnFrame([during](int frame) {
           if (frame == 5) during();
         });
         Click(Cube3Ui().solution);
         OnFrame({});
       }},
  };
  for (const Busy& busy : cases) {
    SCOPED_TRACE(busy.what);
    Click(Cube3Ui().reset);
    Type(Qt::Key_R);
    Type(Qt::Key_B);
    ColourEntryDialog* dialog = Open();
    dialog->SetSheet(painted);
    busy.run([this] {
      QTest::mouseClick(DialogButton("colourApply"), Qt::LeftButton);
      EXPECT_TRUE(StatusLine().startsWith("Gerade läuft eine Suche")) << StatusLine().toStdString();
    });
    EXPECT_TRUE(PumpUntil([&] { return StatusLine().isEmpty(); }, 10000))
        << "still: " << StatusLine().toStdString();
    EXPECT_FALSE(Window().Requests().SettingUp());
    // And now it is taken.
    Apply();
    EXPECT_EQ(SheetOf(State().ModelGrid, 3), painted);
  }
}

}  // namespace
