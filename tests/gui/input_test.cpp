// The ways in besides the buttons: notation keys, undo and redo, copy and paste, drags on the
// picture, the context menu, the help window and the buttons' tooltips.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include "app/paint_box.h"
#include "app/puzzle_panel.h"
#include "puzzle/notation.h"
#include "render/view.h"
#include "window_fixture.h"

namespace {

using InputTest = WindowTest;

// Each row types its keys with the puzzle's front button as the third argument to Type, so a
// button holds the focus while the notation keys arrive. The log must then read exactly as the row
// says.
TEST_F(InputTest, NotationKeysTurnThePuzzleShownWhateverHasTheFocus) {
  struct Case {
    const PuzzleUi* ui;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    const char* log;
  };
  const auto shift = Qt::ShiftModifier;
  // In the 4x4x4 row a typed 2 turns nothing itself. It applies to the next letter only, so six
  // keys give four turns: 2 R is 2R, 2 Shift+F is 2F', and the L that follows has no prefix left.
  const Case cases[] = {
      {&Cube3Ui(),
       {{Qt::Key_R, {}}, {Qt::Key_U, shift}, {Qt::Key_M, {}}, {Qt::Key_X, shift}},
       "R U' M x'"},
      {&Cube2Ui(),
       {{Qt::Key_F, {}}, {Qt::Key_B, shift}, {Qt::Key_Y, {}}, {Qt::Key_D, {}}},
       "F B' y D"},
      {&Cube4Ui(),
       {{Qt::Key_2, {}},
        {Qt::Key_R, {}},
        {Qt::Key_2, {}},
        {Qt::Key_F, shift},
        {Qt::Key_L, {}},
        {Qt::Key_Z, {}}},
       "2R 2F' L z"},
      {&CylinderUi(), {{Qt::Key_S, {}}, {Qt::Key_E, shift}, {Qt::Key_L, shift}}, "S E' L'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ui->label);
    Select(*c.ui);
    for (const auto& [key, mods] : c.keys) Type(key, mods, c.ui->front);
    EXPECT_EQ(Log(), c.log);
    ExpectIdle();
  }
  // A layer the puzzle does not have turns nothing.
  Select(Cube4Ui());
  Type(Qt::Key_M);
  EXPECT_TRUE(State().MoveLog.empty());
  // Space still presses the focused button ("vorn" is F').
  Type(Qt::Key_Space, {}, Cube4Ui().front);
  EXPECT_EQ(Log(), "F'");
}

TEST_F(InputTest, KeysTypedDuringATurnWaitAndPlayInOrder) {
  OnFrame([this](int frame) {
    // The frame number keeps counting across the queued turns, so this matches once. Typing on
    // every turn's fifth frame would queue keys without end.
    if (frame != 5) return;
    for (Qt::Key key : {Qt::Key_R, Qt::Key_U, Qt::Key_F, Qt::Key_L}) Type(key);
    Type(Qt::Key_R, Qt::ShiftModifier);
  });
  Type(Qt::Key_D);
  EXPECT_EQ(Log(), "D R U F L R'");
  // One D before the interruption and five keys during it.
  EXPECT_EQ(Caption(Cube3Ui().counter), "6");
  EXPECT_TRUE(Window().Requests().Idle());
}

TEST_F(InputTest, UndoRedoAndEscape) {
  for (Qt::Key key : {Qt::Key_R, Qt::Key_U, Qt::Key_X}) Type(key);
  // Two undos take back x and then U, leaving R.
  Type(Qt::Key_Z, Qt::ControlModifier);
  Type(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Log(), "R");
  EXPECT_EQ(Caption(Cube3Ui().counter), "1");
  // Both redo shortcuts are used, the first for U and the second for x.
  Type(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  Type(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Log(), "R U x");
  // The log has three entries but the counter shows 2, because the whole-puzzle turn x is not
  // counted.
  EXPECT_EQ(Caption(Cube3Ui().counter), "2");

  // Esc is "Stopp": the playback ends after the turn in progress.
  OnFrame([this](int frame) {
    if (frame == 3) Type(Qt::Key_Escape);
  });
  Click(Cube3Ui().solution);
  EXPECT_EQ(Caption(Cube3Ui().solution), "Lösung");
  // Playback counts its own turns from zero, so this 1 is the single turn that was finished, not
  // the earlier 2 less one.
  EXPECT_EQ(Caption(Cube3Ui().counter), "1");
  ExpectIdle();
}

TEST_F(InputTest, CopyAndPasteMoves) {
  for (Qt::Key key : {Qt::Key_R, Qt::Key_U}) Type(key);
  Type(Qt::Key_R, Qt::ShiftModifier);
  Type(Qt::Key_U, Qt::ShiftModifier);
  Type(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "R U R' U'");

  // Empties the log, so the check below sees only the pasted moves.
  Click(Cube3Ui().reset);
  // The group repeats three times, giving six layer turns. The comment ends at the line break, so
  // x y' still plays, and neither of those two raises the counter above 6.
  QApplication::clipboard()->setText("(R U)3 // a comment\nx y'");
  Type(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Log(), "R U R U R U x y'");
  EXPECT_EQ(Caption(Cube3Ui().counter), "6");

  // Bad text turns nothing and says what and where.
  const auto before = std::make_unique<PuzzleState>(State());
  // Q is the fifth character, counting from 1 with the spaces, and the message has to contain that
  // 5.
  QApplication::clipboard()->setText("R U Q R'");
  Type(Qt::Key_V, Qt::ControlModifier);
  auto* box = Window().findChild<QMessageBox*>("notationError");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->text().contains("Q")) << box->text().toStdString();
  EXPECT_TRUE(box->text().contains("5")) << box->text().toStdString();
  box->close();
  // R and U in front of the Q are valid, yet they must not be played: the whole text is read
  // before anything turns.
  EXPECT_EQ(State().MoveLog, before->MoveLog);
  EXPECT_TRUE(SameModel(State().ModelGrid, before->ModelGrid, 3));
}

TEST_F(InputTest, DragsTurnALayerOrTheWholePuzzleAndAClickNothing) {
  // The right column's middle sticker on the front, dragged upwards on screen: R.
  const ScreenMap map = ScreenMap::For(Picture()->width(), Picture()->height(), State().ViewScale);
  // Points taken from ViewGrid go straight to the screen map, without the RotateView that model
  // coordinates need first.
  const TCubie& cubie = State().ViewGrid.at(2, 3, 1);
  const ScreenPoint centre = map.ToScreen(cubie.FaceCentre(1));
  const QPoint sticker(centre.x, centre.y);
  // Press and release at one point is no drag, so the log stays empty.
  QTest::mouseClick(Picture(), Qt::LeftButton, {}, sticker);
  EXPECT_TRUE(State().MoveLog.empty());
  // Screen y grows downwards, so subtracting 40 drags up.
  Drag(sticker, sticker - QPoint(0, 40));
  EXPECT_EQ(Log(), "R");
  // The white corner of the picture, dragged to the right: the front goes right, y'.
  Drag(QPoint(20, 600), QPoint(120, 600));
  EXPECT_EQ(Log(), "R y'");
}

TEST_F(InputTest, TooltipsNameTheNotationAndTheKey) {
  // A prime in the notation corresponds to Shift (Umschalt) in the key text, and a leading 2 to a
  // separate key press before the letter, as in the typing test above.
  const std::pair<const char*, const char*> tips[] = {
      {"D11", "F' – Taste Umschalt+F"},
      {"D23", "R' – Taste Umschalt+R"},
      {"D21", "L – Taste L"},
      {"D22", "M – Taste M"},
      {"D3", "y – Taste Y"},
      {"D4", "x' – Taste Umschalt+X"},
      {"D27", "2L – Taste 2, dann L"},
      {"D28", "2R' – Taste 2, dann Umschalt+R"},
  };
  for (const auto& [name, tip] : tips) EXPECT_EQ(Button(name)->toolTip(), tip) << name;
}

TEST_F(InputTest, ContextMenuOffersTheActionsWithTheirShortcutsAndF1OpensTheHelp) {
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(50, 50),
                          Picture()->mapToGlobal(QPoint(50, 50)));
  // sendEvent returns only after the handler does, so the menu has to open without blocking, or
  // the lines below would not run while it is up.
  QApplication::sendEvent(Picture(), &event);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr) << "the menu is open once the right-click is handled";
  QStringList entries;
  for (QAction* a : menu->actions()) {
    // toString without a format gives the portable text, so these read Ctrl even though the menu
    // itself shows German key names.
    if (!a->isSeparator()) entries << a->text() + "|" + a->shortcut().toString();
  }
  menu->close();
  // The list comparison also fixes the order of the entries.
  EXPECT_EQ(
      entries,
      QStringList({"Rückgängig|Ctrl+Z", "Wiederholen|Ctrl+Shift+Z", "Züge kopieren|Ctrl+C",
                   "Züge einfügen|Ctrl+V", "Kurze Lösung|Ctrl+L", "Tipp|Ctrl+H",
                   "Kurze Lösung kopieren|Ctrl+Shift+L", "Farben eingeben …|Ctrl+E",
                   "Schritt für Schritt …|Ctrl+Shift+H", "Lernen: Schicht für Schicht …|Ctrl+T",
                   "Optimale Lösung …|Ctrl+Shift+O", "Tastenkürzel …|F1"}));

  Window().activateWindow();  // the popup took the activation
  // Activation arrives asynchronously, and F1 typed before it would miss the shortcut, which needs
  // the active window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  Type(Qt::Key_F1);
  auto* help = Window().findChild<QDialog*>("help");
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  help->close();
}

// Qt's own texts come from its German translations, loaded whatever the locale: the help
// window's button and the shortcut names the menu shows.
TEST_F(InputTest, QtsOwnTextsAreGerman) {
  Type(Qt::Key_F1);
  auto* help = Window().findChild<QDialog*>("help");
  ASSERT_NE(help, nullptr);
  const auto* buttons = help->findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  ASSERT_NE(buttons->button(QDialogButtonBox::Close), nullptr);
  EXPECT_EQ(buttons->button(QDialogButtonBox::Close)->text(), "Schließen");
  help->close();

  // NativeText goes through the loaded translation, unlike the portable form compared in the
  // context menu test.
  EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z).toString(QKeySequence::NativeText),
            "Strg+Umschalt+Z");
}

}  // namespace
