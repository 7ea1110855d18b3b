// Clicks that arrive while a turn animates or the solution plays: the window handles them in
// the middle, since each animation frame lets events run.

#include <QEvent>
#include <QMetaObject>

#include "puzzle_codes.h"
#include "window_fixture.h"

namespace {

class InterruptTest : public WindowTest {
 protected:
  void SelectIfNeeded(const PuzzleUi& ui) {
    if (!Button(ui.radio)->isChecked()) Select(ui);
  }
  // Clicks `start` and, in animation frame `frame` after it, clicks `interrupt`. Returns the
  // number of frames drawn after the interrupting click.
  int ClickAndInterrupt(const char* start, int frame, const std::function<void()>& interrupt) {
    int acted_at = -1;
    OnFrame([&](int f) {
      if (f == frame) {
        acted_at = f;
        interrupt();
      }
    });
    const int before = Frames();
    Click(start);
    OnFrame(nullptr);
    EXPECT_EQ(acted_at, frame) << "the turn never reached that frame";
    return Frames() - before - frame;
  }
  // The model at rest, undone by its history, and no turn or playback left running.
  void ExpectSettled(const PuzzleUi& ui) {
    EXPECT_TRUE(SlotsAtRest(State().ModelGrid, ui.kind->n));
    EXPECT_TRUE(HistoryUndoesToSolved(State(), *ui.kind, ui.cylinder))
        << "history \"" << State().MoveHistory << "\"";
    ExpectIdle();
  }
};

// A puzzle chosen, or the puzzle reset, while a turn animates: the new puzzle wins. The turn
// draws no further frame and applies nothing to the freshly built model, also when that
// puzzle has another order.
struct MidTurnRow {
  const PuzzleUi* from;
  const char* turn;  // the turn that is running
  int frame;         // 1 to 40
  const char* click;
  const PuzzleUi* to;
};

class MidTurnSelectionTest : public InterruptTest,
                             public ::testing::WithParamInterface<MidTurnRow> {};

TEST_P(MidTurnSelectionTest, TheNewPuzzleWins) {
  const MidTurnRow& row = GetParam();
  SelectIfNeeded(*row.from);
  const int frames_after = ClickAndInterrupt(row.turn, row.frame, [&] { Click(row.click); });
  EXPECT_EQ(frames_after, 0);
  ExpectFreshPuzzle(*row.to);
  ExpectSettled(*row.to);
  // The new puzzle turns normally afterwards.
  Click(row.to->front);
  EXPECT_EQ(Caption(row.to->counter), "1");
  ExpectSettled(*row.to);
}

void PrintTo(const MidTurnRow& row, std::ostream* os) {
  *os << row.from->label << " " << row.turn << " frame " << row.frame << " then " << row.click;
}

const MidTurnRow kMidTurnRows[] = {
    {&Cube3Ui(), "D11", 10, "R2", &Cube2Ui()},      // "vorn", to a smaller cube
    {&Cube2Ui(), "D32_2", 20, "R3", &Cube4Ui()},    // "oben", to a larger cube
    {&Cube4Ui(), "D4_4", 5, "R4", &CylinderUi()},   // "senkrecht", to the cylinder
    {&CylinderUi(), "wD23", 39, "R1", &Cube3Ui()},  // "rechts"
    {&Cube3Ui(), "D3", 40, "R3", &Cube4Ui()},       // "waagerecht", in its last frame
    {&Cube3Ui(), "D11", 20, "D1", &Cube3Ui()},      // reset during "vorn"
    {&Cube2Ui(), "D3_2", 1, "D6", &Cube2Ui()},      // reset in the first frame
    {&Cube4Ui(), "D16", 30, "D7", &Cube4Ui()},      // reset during "2.E"
    {&CylinderUi(), "wD4", kFramesPerTurn, "wD1", &CylinderUi()},  // reset in the last frame
};
INSTANTIATE_TEST_SUITE_P(Rows, MidTurnSelectionTest, ::testing::ValuesIn(kMidTurnRows),
                         [](const auto& info) {
                           const MidTurnRow& r = info.param;
                           return std::string(r.from->label) + "_" + r.turn + "_frame" +
                                  std::to_string(r.frame) + "_" + r.click;
                         });

// A puzzle chosen while the solution plays: the playback ends, and the panel it played on is
// idle again with its buttons enabled and "Lösung" back.
struct MidPlaybackRow {
  const PuzzleUi* from;
  int frame;
  const PuzzleUi* to;
};

class MidPlaybackSelectionTest : public InterruptTest,
                                 public ::testing::WithParamInterface<MidPlaybackRow> {};

TEST_P(MidPlaybackSelectionTest, StopsThePlaybackAndBuildsTheNewPuzzle) {
  const MidPlaybackRow& row = GetParam();
  const PuzzleUi& from = *row.from;
  SelectIfNeeded(from);
  Click(from.whole_y);
  Click(from.front);
  const int frames_after =
      ClickAndInterrupt(from.solution, row.frame, [&] { Click(row.to->radio); });
  EXPECT_EQ(frames_after, 0);
  ExpectFreshPuzzle(*row.to);
  ExpectSettled(*row.to);
  EXPECT_EQ(Caption(from.solution), "Lösung");
  for (const char* name : {from.reset, from.scramble, from.whole_y, from.whole_x})
    EXPECT_TRUE(Button(name)->isEnabled()) << name;
}

void PrintTo(const MidPlaybackRow& row, std::ostream* os) {
  *os << row.from->label << " frame " << row.frame << " then " << row.to->label;
}

const MidPlaybackRow kMidPlaybackRows[] = {
    {&Cube3Ui(), kFramesPerTurn + 5, &Cube2Ui()},
    {&Cube2Ui(), 2 * kFramesPerTurn, &CylinderUi()},  // the last frame of the second turn
    {&Cube4Ui(), 3, &Cube3Ui()},
    {&CylinderUi(), 60, &Cube4Ui()},
};
INSTANTIATE_TEST_SUITE_P(Rows, MidPlaybackSelectionTest, ::testing::ValuesIn(kMidPlaybackRows),
                         [](const auto& info) {
                           const MidPlaybackRow& r = info.param;
                           return std::string(r.from->label) + "_frame" + std::to_string(r.frame) +
                                  "_to_" + r.to->label;
                         });

// A scramble click while a turn animates is ignored: only the turn happens.
TEST_F(InterruptTest, ScrambleDuringATurnIsIgnored) {
  struct Row {
    const PuzzleUi* ui;
    int frame;
  };
  for (const Row& row :
       {Row{&Cube3Ui(), 20}, Row{&CylinderUi(), 1}, Row{&Cube4Ui(), 40}, Row{&Cube2Ui(), 15}}) {
    const PuzzleUi& ui = *row.ui;
    SCOPED_TRACE(ui.label);
    SelectIfNeeded(ui);
    ClickAndInterrupt(ui.front, row.frame, [&] { Click(ui.scramble); });
    EXPECT_EQ(State().MoveHistory, ClickCodes(ui, kRowZ, 1));
    EXPECT_EQ(Caption(ui.counter), "1");
    // The history is that one turn's, and it undoes the model: so the model is that turn.
    ExpectSettled(ui);
    Click(ui.reset);
  }
}

// Posts a click on `button` when `target` next paints: the final picture of a quarter turn is
// painted after its last frame, when no more events run until the playback's pause between
// two turns. That pause is where the click then arrives.
class ClickAfterNextPaint : public QObject {
 public:
  ClickAfterNextPaint(QWidget* target, QAbstractButton* button)
      : target_(target), button_(button) {}
  void Arm() {
    armed_ = true;
    target_->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (armed_ && watched == target_ && event->type() == QEvent::Paint) {
      armed_ = false;
      QMetaObject::invokeMethod(button_, "click", Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QWidget* target_;
  QAbstractButton* button_;
  bool armed_ = false;
};

// A layer button clicked between two replayed turns is a turn of its own: it is counted and
// recorded in front of what is left, so the history still undoes the puzzle and the playback
// ends with the solved puzzle. Stopped right after that turn, the history is still right.
TEST_F(InterruptTest, LayerClickBetweenReplayedTurnsIsUndoneToo) {
  for (const PuzzleUi* ui : {&Cube3Ui(), &Cube4Ui()}) {
    for (bool stop_after_it : {false, true}) {
      SCOPED_TRACE(std::string(ui->label) + (stop_after_it ? " stopped" : " played out"));
      SelectIfNeeded(*ui);
      DrawPictures(true);
      Click(ui->reset);
      const std::string oben = ClickCodes(*ui, kRowY, ui->kind->n);
      Click(ui == &Cube3Ui() ? "D33" : "D34_4");  // "oben": three quarter turns to undo
      ASSERT_EQ(State().MoveHistory, oben);

      ClickAfterNextPaint poster(Window().findChild<QWidget*>(ui->paint_box), Button(ui->front));
      bool interjected = false;
      OnFrame([&](int frame) {
        if (frame == kFramesPerTurn) poster.Arm();  // the first replayed turn's last frame
        // The interjected turn is a click's: it animates with no layer preset while playing.
        if (State().SolveRunning && State().ReplayLayer == 0 && !interjected) {
          interjected = true;
          DrawPictures(false);  // the final-paint trigger has served
          EXPECT_EQ(frame, kFramesPerTurn + 1) << "it ran right after the first turn";
          EXPECT_EQ(State().MoveHistory, ClickCodes(*ui, kRowZ, 1) + oben.substr(1));
          if (stop_after_it) Click(ui->solution);
        }
      });
      Click(ui->solution);
      OnFrame(nullptr);
      EXPECT_TRUE(interjected);
      EXPECT_EQ(Caption(ui->solution), "Lösung");
      ExpectSettled(*ui);
      if (stop_after_it) {
        // "Stopp" waited for the interjected turn; its undoing and the rest are left.
        EXPECT_EQ(State().MoveHistory, ClickCodes(*ui, kRowZ, 1) + oben.substr(1));
        EXPECT_EQ(Caption(ui->counter), "2");
        Click(ui->solution);
      }
      EXPECT_TRUE(SameModel(State().ModelGrid, Solved(*ui)->ModelGrid, ui->kind->n));
      EXPECT_EQ(State().MoveHistory, "");
      ExpectSettled(*ui);
    }
  }
}

// Closing the window ends a running turn or playback within a frame: the turn jumps to its
// end without the frames left, and the playback plays nothing more.
struct CloseRow {
  const PuzzleUi* ui;
  bool playback;  // close while the solution plays, else during a "vorn" turn
  int frame;
};

class CloseTest : public InterruptTest, public ::testing::WithParamInterface<CloseRow> {};

TEST_P(CloseTest, ClosingEndsTheTurnWithinAFrame) {
  const CloseRow& row = GetParam();
  const PuzzleUi& ui = *row.ui;
  SelectIfNeeded(ui);
  if (row.playback) {
    Click(ui.whole_x);
    Click(ui.front);
  }
  const size_t history_before = State().MoveHistory.size();
  OnFrame([&](int frame) {
    if (frame == row.frame) Window().close();
  });
  const int before = Frames();
  Click(row.playback ? ui.solution : ui.front);
  OnFrame(nullptr);
  EXPECT_LE(Frames() - before - row.frame, 1);
  EXPECT_FALSE(Window().isVisible());
  if (row.playback) {
    // Only the turns begun before the close were played.
    const int turns_begun = (row.frame - 1) / kFramesPerTurn + 1;
    EXPECT_EQ(State().MoveCount, turns_begun);
    EXPECT_LT(State().MoveHistory.size(), history_before);
    EXPECT_FALSE(State().MoveHistory.empty());
  } else {
    EXPECT_EQ(State().MoveHistory.size(), history_before + 3);
  }
  ExpectSettled(ui);
}

void PrintTo(const CloseRow& row, std::ostream* os) {
  *os << row.ui->label << (row.playback ? " playback" : " turn") << " frame " << row.frame;
}

const CloseRow kCloseRows[] = {
    {&Cube3Ui(), false, 12},
    {&Cube2Ui(), false, kFramesPerTurn},
    {&Cube4Ui(), true, kFramesPerTurn + 20},
    {&CylinderUi(), true, 3},
};
INSTANTIATE_TEST_SUITE_P(Rows, CloseTest, ::testing::ValuesIn(kCloseRows), [](const auto& info) {
  const CloseRow& r = info.param;
  return std::string(r.ui->label) + (r.playback ? "_playback" : "_turn") + "_frame" +
         std::to_string(r.frame);
});

}  // namespace
