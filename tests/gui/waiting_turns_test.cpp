// What the window does with turns that wait behind the one animating: Esc throws them away, a
// paste is one undo step, a drag follows the whole-puzzle turns ahead of it, and the menu opens
// without stopping the turn.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <vector>

#include "puzzle/apply_move.h"
#include "puzzle/notation.h"
#include "render/view.h"
#include "window_fixture.h"

namespace {

class WaitingTurnsTest : public WindowTest {
 protected:
  // The 3x3x3 as the notation leaves it, played at once on a fresh build.
  std::unique_ptr<PuzzleState> After(const char* notation) {
    auto state = Solved(Cube3Ui());
    for (const Move& m : ParseMoves(notation, 3).moves) ApplyMove(*state, m, 3);
    return state;
  }
  void Paste(const char* text) {
    QApplication::clipboard()->setText(text);
    Type(Qt::Key_V, Qt::ControlModifier);
  }
};

TEST_F(WaitingTurnsTest, EscThrowsAwayWhatWaitsAndTheTurnAnimatingEnds) {
  OnFrame([this](int frame) {
    if (frame == 5) {
      Type(Qt::Key_R);
      Type(Qt::Key_U, Qt::ShiftModifier);
      Paste("(F B)20");
      EXPECT_EQ(Window().Requests().Waiting(), 42u);
    }
    if (frame == 8) Type(Qt::Key_Escape);
  });
  Type(Qt::Key_D);
  OnFrame(nullptr);
  EXPECT_EQ(Log(), "D");
  EXPECT_EQ(Caption(Cube3Ui().counter), "1");
  EXPECT_TRUE(SameModel(State().ModelGrid, After("D")->ModelGrid, 3)) << "a whole quarter turn";
  EXPECT_TRUE(Window().Requests().Idle());
  ExpectIdle();
}

TEST_F(WaitingTurnsTest, APasteIsOneUndoStepAndEscLeavesWhatItPlayedAsOne) {
  Paste("R U R' U' x F2");
  EXPECT_EQ(Log(), "R U R' U' x F2");
  EXPECT_EQ(Caption(Cube3Ui().counter), "6");
  ASSERT_EQ(State().UndoList.size(), 1u);
  const int frames = Frames();
  Type(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Frames(), frames) << "undone at once";
  ExpectFreshPuzzle(Cube3Ui());
  Type(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Log(), "R U R' U' x F2");
  EXPECT_EQ(Caption(Cube3Ui().counter), "6");

  // Esc while the third turn of a long paste animates: three turns, one step.
  Click(Cube3Ui().reset);
  bool stopped = false;
  OnFrame([&](int) {
    if (!stopped && State().MoveLog.size() == 3) {
      stopped = true;
      Type(Qt::Key_Escape);
    }
  });
  Paste("(R U)50");
  OnFrame(nullptr);
  EXPECT_EQ(Log(), "R U R");
  ASSERT_EQ(State().UndoList.size(), 1u);
  Type(Qt::Key_Z, Qt::ControlModifier);
  ExpectFreshPuzzle(Cube3Ui());
}

// The front face's right-hand middle sticker dragged upwards is R on the puzzle at rest. Made
// while a whole turn animates or waits, or while the undo of one waits, the drag turns the
// same cubies the same way: the puzzle ends as if R had been made at the drag.
TEST_F(WaitingTurnsTest, ADragFollowsTheWholeTurnsAheadOfIt) {
  struct Row {
    const char* what;
    Qt::Key done;   // a key played before, or Qt::Key_unknown
    Qt::Key first;  // the turn animating at the drag
    Qt::Key queued;
    int undos;
    const char* truth;  // R made at the drag, in order with the rest
    const char* log;
  };
  const Row rows[] = {
      {"a whole turn animating", Qt::Key_unknown, Qt::Key_Y, Qt::Key_unknown, 0, "R y", "y F"},
      {"a whole turn waiting", Qt::Key_unknown, Qt::Key_D, Qt::Key_Y, 0, "D R y", "D y F"},
      {"the undo of a whole turn waiting", Qt::Key_Y, Qt::Key_D, Qt::Key_unknown, 2, "y R y'", "B"},
  };
  const ScreenMap map = ScreenMap::For(Picture()->width(), Picture()->height(), State().ViewScale);
  const ScreenPoint centre = map.ToScreen(State().ViewGrid.at(2, 3, 1).FaceCentre(1));
  const QPoint sticker(centre.x, centre.y);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Click(Cube3Ui().reset);
    if (row.done != Qt::Key_unknown) Type(row.done);
    OnFrame([&](int frame) {
      if (frame != 5) return;
      if (row.queued != Qt::Key_unknown) Type(row.queued);
      for (int u = 0; u < row.undos; ++u) Type(Qt::Key_Z, Qt::ControlModifier);
      Drag(sticker, sticker - QPoint(0, 40));
    });
    Type(row.first);
    OnFrame(nullptr);
    EXPECT_EQ(Log(), row.log);
    EXPECT_TRUE(SameModel(State().ModelGrid, After(row.truth)->ModelGrid, 3));
    ExpectIdle();
  }
}

TEST_F(WaitingTurnsTest, TheTurnGoesOnToItsEndUnderTheMenuOpenedMidTurn) {
  // A menu with a loop of its own would hold the frames until it closed: the guard closes it
  // after a while, so that such a fault fails the test instead of hanging it.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  });
  int last_frame_under_menu = 0;
  OnFrame([&](int frame) {
    if (frame == 10) {
      guard.start(3000);
      QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(50, 50),
                              Picture()->mapToGlobal(QPoint(50, 50)));
      QApplication::sendEvent(Picture(), &event);
    }
    if (frame > 10 && QApplication::activePopupWidget()) last_frame_under_menu = frame;
  });
  Type(Qt::Key_D);
  OnFrame(nullptr);
  EXPECT_EQ(last_frame_under_menu, kFramesPerTurn);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr) << "the menu is still open after the turn";
  menu->close();
  EXPECT_EQ(Log(), "D");
  ExpectIdle();
}

}  // namespace
