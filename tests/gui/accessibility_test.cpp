// What assistive technology reads through QAccessible: every control named by its caption, the
// counter and the picture following the turns; and the window worked with the keyboard alone.

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "window_fixture.h"

namespace {

QAccessibleInterface* Accessible(QObject* object) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(object);
  if (!a) throw std::runtime_error("no accessible interface");
  return a;
}
QString Name(QObject* object) {
  return Accessible(object)->text(QAccessible::Name);
}

// The puzzle each picture is named after, in the order of AllPuzzles().
const char* const kPuzzleNames[kPuzzleCount] = {"Zekor-Würfel (3×3×3)", "Pocket-Cube (2×2×2)",
                                                "Master-Cube (4×4×4)", "Walzenwürfel"};

class AccessibilityTest : public WindowTest {
 protected:
  QWidget* Widget(const char* name) {
    auto* w = Window().findChild<QWidget*>(name);
    if (!w) throw std::runtime_error(std::string("no widget ") + name);
    return w;
  }
};

TEST_F(AccessibilityTest, EveryControlIsNamedByItsCaption) {
  const auto buttons = Window().findChildren<QAbstractButton*>();
  ASSERT_GT(buttons.size(), 4);
  for (QAbstractButton* button : buttons) {
    SCOPED_TRACE(button->objectName().toStdString());
    EXPECT_FALSE(button->text().isEmpty());
    EXPECT_EQ(Name(button), button->text());
    EXPECT_EQ(Accessible(button)->role(),
              qobject_cast<QRadioButton*>(button) ? QAccessible::RadioButton : QAccessible::Button);
  }
  for (const PuzzleUi* ui : std::span(AllPuzzles(), kPuzzleCount)) {
    SCOPED_TRACE(ui->label);
    auto* panel = Widget(ui->panel);
    for (QLabel* label : panel->findChildren<QLabel*>()) {
      if (label->objectName() == ui->counter) continue;
      EXPECT_EQ(Name(label), label->text()) << label->objectName().toStdString();
    }
    EXPECT_EQ(Name(Widget(ui->counter)), "Drehungen: 0");
    const auto memos = panel->findChildren<QPlainTextEdit*>();
    ASSERT_EQ(memos.size(), 1);
    EXPECT_EQ(Name(memos[0]), "Ziel des Spiels");
  }
  EXPECT_EQ(Name(Widget("L5")), "Würfelart");
}

// The counter reads "Drehungen: <n>" and the picture, a graphic named after its puzzle, says
// the puzzle and its turns; both follow clicks, the reset and the label text stays the bare
// number.
TEST_F(AccessibilityTest, CounterAndPictureFollowTheTurns) {
  for (int p = 0; p < kPuzzleCount; ++p) {
    const PuzzleUi& ui = *AllPuzzles()[p];
    SCOPED_TRACE(ui.label);
    Select(ui);
    QWidget* picture = Widget(ui.paint_box);
    QWidget* counter = Widget(ui.counter);
    const QString puzzle = QString::fromUtf8(kPuzzleNames[p]);
    EXPECT_EQ(Accessible(picture)->role(), QAccessible::Graphic);
    EXPECT_EQ(Name(picture), puzzle);

    struct Step {
      const char* click;
      const char* counter_name;
      const char* description;  // after the puzzle's name
    };
    const Step kSteps[] = {
        {nullptr, "Drehungen: 0", ", 0 Drehungen"},
        {ui.front, "Drehungen: 1", ", 1 Drehung"},
        {ui.front, "Drehungen: 2", ", 2 Drehungen"},
        {ui.whole_y, "Drehungen: 2", ", 2 Drehungen"},  // whole turns are not counted
        {ui.front, "Drehungen: 3", ", 3 Drehungen"},
        {ui.reset, "Drehungen: 0", ", 0 Drehungen"},
    };
    for (const Step& step : kSteps) {
      if (step.click) Click(step.click);
      SCOPED_TRACE(step.click ? step.click : "start");
      EXPECT_EQ(Name(counter), step.counter_name);
      EXPECT_EQ(Caption(ui.counter), QString(step.counter_name).section(' ', 1));
      EXPECT_EQ(Accessible(picture)->text(QAccessible::Description), puzzle + step.description);
    }
  }
}

// Tab reaches the puzzle's buttons after "Beenden"; the arrow keys move the choice of puzzle
// along the row of radio buttons; Space presses the focused button.
TEST_F(AccessibilityTest, KeyboardAlone) {
  QApplication::setActiveWindow(&Window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  Button("R1")->setFocus();
  ASSERT_TRUE(Button("R1")->hasFocus());

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_TRUE(Button("R2")->hasFocus());
  EXPECT_TRUE(Button("R2")->isChecked());
  ExpectFreshPuzzle(Cube2Ui());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_TRUE(Button("R4")->isChecked());
  ExpectFreshPuzzle(CylinderUi());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  EXPECT_TRUE(Button("R1")->hasFocus());
  ExpectFreshPuzzle(Cube3Ui());

  // From the chosen radio button Tab leaves the row for "Beenden", then enters the panel.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Button("Button1"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QWidget* first = QApplication::focusWidget();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->parentWidget()->parentWidget(), Widget(Cube3Ui().panel));

  // Space on "vorn" turns the front layer, as a click does.
  Button(Cube3Ui().front)->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(State().MoveCount, 1);
  EXPECT_EQ(Caption(Cube3Ui().counter), "1");
  ExpectIdle();
}

}  // namespace
