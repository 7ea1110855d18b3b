// The buttons of each puzzle panel, clicked as the user clicks them.

#include "puzzle_codes.h"
#include "window_fixture.h"

namespace {

class PanelTest : public WindowTest, public ::testing::WithParamInterface<const PuzzleUi*> {
 protected:
  PanelTest() {
    if (!Button(Ui().radio)->isChecked()) Select(Ui());
  }
  const PuzzleUi& Ui() const { return *GetParam(); }
  int N() const { return Ui().kind->n; }

  // Model checks for the puzzle shown: every cubie at rest and the history undoing it all.
  void ExpectConsistent() {
    EXPECT_TRUE(SlotsAtRest(State().ModelGrid, N()));
    EXPECT_TRUE(HistoryUndoesToSolved(State(), *Ui().kind, Ui().cylinder));
  }
  void ExpectSolved() {
    EXPECT_TRUE(SameModel(State().ModelGrid, Solved(Ui())->ModelGrid, N(), 1e-9, Ui().cylinder));
  }
  // The solution button and the four buttons a playback disables, as when idle or playing.
  void ExpectPlaying(bool playing) {
    EXPECT_EQ(Caption(Ui().solution), playing ? "Stopp" : "Lösung");
    for (const char* name : {Ui().reset, Ui().scramble, Ui().whole_y, Ui().whole_x})
      EXPECT_EQ(Button(name)->isEnabled(), !playing) << name;
    EXPECT_TRUE(Button(Ui().solution)->isEnabled());
    EXPECT_TRUE(Button(Ui().front)->isEnabled()) << "layer buttons stay enabled";
    EXPECT_TRUE(Button("Button1")->isEnabled());
    EXPECT_TRUE(Button("R1")->isEnabled());
  }
};

// "vorn" turns the front layer counter-clockwise as seen from the front: its stickers that
// faced right face up, top ones left, left ones down, bottom ones right; the front stays.
// The other layers keep the solved colours.
TEST_P(PanelTest, FrontButtonTurnsTheFrontLayer) {
  Click(Ui().front);
  EXPECT_EQ(Caption(Ui().counter), "1");
  EXPECT_EQ(State().MoveCount, 1);
  EXPECT_EQ(State().MoveHistory, ClickCodes(Ui(), kRowZ, 1));
  ExpectIdle();
  ExpectConsistent();

  // Where a sticker facing `dir` now came from: the turn takes (x, y) to (-y, x).
  const auto before = [](Facing dir) {
    switch (dir) {
      case Facing::Top:
        return Facing::Right;
      case Facing::Left:
        return Facing::Top;
      case Facing::Bottom:
        return Facing::Left;
      case Facing::Right:
        return Facing::Bottom;
      default:
        return dir;
    }
  };
  const int n = N();
  ForEachSlot(n, [&](int i, int j, int k) {
    for (Facing dir : kAllFacings) {
      // The record in (i, j, 1) came from (n + 1 - j, i, 1).
      const Colour expected =
          k == 1 ? SolvedSticker(n, n + 1 - j, i, 1, before(dir)) : SolvedSticker(n, i, j, k, dir);
      EXPECT_EQ(StickerFacing(State().ModelGrid, n, i, j, k, dir), expected)
          << "slot (" << i << "," << j << "," << k << ") facing " << static_cast<int>(dir);
    }
  });
}

// The whole-puzzle turns are recorded as the layer codes that undo them but not counted.
TEST_P(PanelTest, WholeTurnsAreRecordedButNotCounted) {
  Click(Ui().front);
  Click(Ui().whole_y);
  EXPECT_EQ(Caption(Ui().counter), "1");
  EXPECT_EQ(State().MoveHistory, WholeCodes(Ui(), kRowY) + ClickCodes(Ui(), kRowZ, 1));
  Click(Ui().whole_x);
  EXPECT_EQ(Caption(Ui().counter), "1");
  EXPECT_EQ(State().MoveCount, 1);
  EXPECT_EQ(State().MoveHistory,
            WholeCodes(Ui(), kRowX) + WholeCodes(Ui(), kRowY) + ClickCodes(Ui(), kRowZ, 1));
  ExpectIdle();
  ExpectConsistent();
}

// A scramble keeps the turns made before it in the history, so the solution undoes both; the
// counter then counts the quarter turns played.
TEST_P(PanelTest, ScrambleThenSolutionBringsTheSolvedPuzzleBack) {
  DrawPictures(false);
  Click(Ui().front);
  Click(Ui().scramble);
  EXPECT_EQ(Caption(Ui().counter), "0");
  EXPECT_EQ(State().MoveCount, 0);
  const std::string& history = State().MoveHistory;
  ASSERT_GT(history.size(), 3u);
  EXPECT_EQ(history.substr(history.size() - 3), ClickCodes(Ui(), kRowZ, 1));
  EXPECT_FALSE(SameModel(State().ModelGrid, Solved(Ui())->ModelGrid, N()));
  ExpectIdle();
  ExpectConsistent();

  const int frames_before = Frames();
  Click(Ui().solution);
  const int frames = Frames() - frames_before;
  ExpectSolved();
  EXPECT_EQ(State().MoveHistory, "");
  EXPECT_EQ(frames % kFramesPerTurn, 0);
  EXPECT_GT(frames, 0);
  EXPECT_EQ(Caption(Ui().counter), QString::number(frames / kFramesPerTurn));
  ExpectPlaying(false);
  ExpectIdle();
}

TEST_P(PanelTest, ResetShowsZeroAndEmptiesTheHistory) {
  Click(Ui().front);
  Click(Ui().whole_y);
  Click(Ui().scramble);
  Click(Ui().reset);
  ExpectFreshPuzzle(Ui());
  // Nothing left to play.
  const int frames_before = Frames();
  Click(Ui().solution);
  EXPECT_EQ(Frames(), frames_before);
  ExpectPlaying(false);
  ExpectFreshPuzzle(Ui());
}

// While the solution plays its button reads "Stopp" and reset, scramble and the whole turns
// are disabled; afterwards all is as before. One click made three quarter turns to undo.
TEST_P(PanelTest, SolutionReadsStoppAndDisablesButtonsWhilePlaying) {
  Click(Ui().front);
  int checked = 0;
  OnFrame([&](int) {
    ++checked;
    EXPECT_TRUE(State().SolveRunning);
    EXPECT_TRUE(State().TurnBusy);
    ExpectPlaying(true);
  });
  const int frames_before = Frames();
  Click(Ui().solution);
  OnFrame(nullptr);
  EXPECT_EQ(checked, 3 * kFramesPerTurn);
  EXPECT_EQ(Frames() - frames_before, 3 * kFramesPerTurn);
  ExpectPlaying(false);
  ExpectSolved();
  EXPECT_EQ(Caption(Ui().counter), "3");
  EXPECT_EQ(State().MoveHistory, "");
  ExpectIdle();
}

// "Stopp" lets the running quarter turn finish and keeps the rest of the history; a second
// "Lösung" plays the rest.
TEST_P(PanelTest, StoppEndsAfterTheRunningTurnAndLoesungResumes) {
  DrawPictures(false);
  Click(Ui().whole_y);
  Click(Ui().front);
  const std::string full = State().MoveHistory;
  bool stopped_at_once = false;
  OnFrame([&](int frame) {
    if (frame == kFramesPerTurn + 5) {
      Click(Ui().solution);
      stopped_at_once = !State().SolveRunning && Caption(Ui().solution) == "Lösung" &&
                        Button(Ui().reset)->isEnabled();
    }
  });
  const int frames_before = Frames();
  Click(Ui().solution);
  OnFrame(nullptr);
  EXPECT_TRUE(stopped_at_once);
  EXPECT_EQ(Frames() - frames_before, 2 * kFramesPerTurn) << "the second turn was finished";
  EXPECT_EQ(Caption(Ui().counter), "2");
  EXPECT_EQ(State().MoveHistory, full.substr(2));
  ExpectPlaying(false);
  ExpectIdle();
  ExpectConsistent();

  Click(Ui().solution);
  ExpectSolved();
  EXPECT_EQ(State().MoveHistory, "");
  EXPECT_EQ(Caption(Ui().counter), QString::number(full.size() - 2));
  ExpectIdle();
}

INSTANTIATE_TEST_SUITE_P(AllPuzzles, PanelTest,
                         ::testing::Values(&Cube3Ui(), &Cube2Ui(), &Cube4Ui(), &CylinderUi()),
                         [](const auto& info) { return std::string(info.param->label); });

using QuitTest = WindowTest;

// "Beenden" during a playback stops it after the running turn and leaves the window open; a
// second "Beenden" closes the window.
TEST_F(QuitTest, BeendenStopsAPlaybackFirstAndClosesTheWindowSecond) {
  Click("D33");  // "oben": three quarter turns to undo
  OnFrame([&](int frame) {
    if (frame == 10) Click("Button1");
  });
  const int frames_before = Frames();
  Click("D5");
  OnFrame(nullptr);
  EXPECT_EQ(Frames() - frames_before, kFramesPerTurn);
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(Caption("Button1"), "Beenden");
  EXPECT_EQ(Caption("D5"), "Lösung");
  EXPECT_TRUE(Button("D1")->isEnabled());
  EXPECT_EQ(State().MoveHistory, "33");
  ExpectIdle();
  EXPECT_TRUE(SlotsAtRest(State().ModelGrid, 3));
  EXPECT_TRUE(HistoryUndoesToSolved(State(), kCube3));

  Click("Button1");
  EXPECT_FALSE(Window().isVisible());
}

}  // namespace
