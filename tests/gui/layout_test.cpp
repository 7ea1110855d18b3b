// The window's layout: every control where it belongs, with its caption and font, its text
// not cut off, the fixed window size and the tab order.

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <set>
#include <vector>

#include "window_fixture.h"

namespace {

// The kind picks the checks a control gets in the first test: Push and Radio are compared by exact
// geometry and by the room for their caption, while the three label kinds differ in weight, pixel
// size and colour.
enum class Kind { Push, Radio, Title, Plain, Counter };

// One expected control. x and y count from the parent's top left corner, because they are compared
// with geometry() and pos(), which are relative to the parent widget.
struct Control {
  const char* parent;  // the control panel (or the top bar) that holds it
  const char* name;
  Kind kind;
  int x, y, w, h;
  const char* caption;
};

// The three panels that share one layout: 3x3x3, 2x2x2 and cylinder.
struct SharedRow {
  Kind kind;
  int x, y, w, h;
  const char* caption;
  const char* cylinder_caption;  // null: the same caption
  const char* names[3];          // in P2, P4, P8
};

// The index here is also the column in SharedRow::names, so the two orders must change together;
// index 2 is the cylinder's panel, which the caption choice below relies on.
const char* const kSharedParents[3] = {"P2", "P4", "P8"};

// Each row stands for three controls, one per shared panel, so these 9 rows become 27 entries in
// AllControls.
const SharedRow kSharedRows[] = {
    {Kind::Push, 32, 24, 129, 25, "Würfel verdrehen", "Walze verdrehen", {"D2", "D18", "wD2"}},
    {Kind::Push, 32, 64, 129, 25, "Zurücksetzen", nullptr, {"D1", "D6", "wD1"}},
    {Kind::Title, 16, 192, 0, 0, "Würfel drehen", "Walze drehen", {"L1", "L6", "L14"}},
    {Kind::Push, 32, 216, 129, 25, "waagerecht", nullptr, {"D3", "D3_2", "wD3"}},
    {Kind::Push, 32, 248, 129, 25, "senkrecht", nullptr, {"D4", "D4_2", "wD4"}},
    {Kind::Title, 16, 288, 0, 0, "Ebenen drehen", nullptr, {"L2", "L7", "L15"}},
    {Kind::Plain, 16, 440, 0, 0, "Drehungen", nullptr, {"L3", "L8", "L16"}},
    {Kind::Counter, 112, 440, 0, 0, "0", nullptr, {"L4", "L12", "wL4"}},
    {Kind::Push, 32, 480, 129, 25, "Lösung", nullptr, {"D5", "D5_2", "wD5"}},
};

// Labels size themselves to their text; their w and h stay 0 here.
std::vector<Control> AllControls() {
  std::vector<Control> all = {
      {"P3", "L5", Kind::Title, 16, 10, 0, 0, "Würfelart"},
      {"P3", "R1", Kind::Radio, 128, 8, 113, 17, "Zekor-Würfel"},
      {"P3", "R2", Kind::Radio, 280, 8, 113, 17, "Pocket-Cube"},
      {"P3", "R3", Kind::Radio, 432, 8, 113, 17, "Master-Cube"},
      {"P3", "R4", Kind::Radio, 584, 8, 113, 17, "Walzenwürfel"},
      {"P3", "Button1", Kind::Push, 888, 4, 113, 25, "Beenden"},
  };
  for (int p = 0; p < 3; ++p) {
    for (const SharedRow& r : kSharedRows) {
      // The first row gives D2 in P2 the caption "Würfel verdrehen" and wD2 in P8 "Walze
      // verdrehen"; the "Zurücksetzen" row has a null there, so all three panels get the same
      // text.
      const char* caption = (p == 2 && r.cylinder_caption) ? r.cylinder_caption : r.caption;
      all.push_back({kSharedParents[p], r.names[p], r.kind, r.x, r.y, r.w, r.h, caption});
    }
  }
  // Layer buttons of P2 and P8: three rows of three, 49 x 25.
  const char* const captions9[9] = {"vorn",   "mitte", "hinten", "links", "mitte",
                                    "rechts", "unten", "mitte",  "oben"};
  // Names and captions run row by row, so m / 3 is the row and m % 3 the column: m = 5 is D23,
  // captioned "rechts", at x 128 and y 360.
  const char* const names9[2][9] = {
      {"D11", "D12", "D13", "D21", "D22", "D23", "D31", "D32", "D33"},
      {"wD11", "wD12", "wD13", "wD21", "wD22", "wD23", "wD31", "wD32", "wD33"}};
  const int left9[3] = {16, 72, 128};
  // These row tops serve all three layouts of layer buttons. The last row ends at 400 + 25 = 425,
  // above the "Drehungen" label at 440.
  const int top[3] = {320, 360, 400};
  // Here p = 1 means P8, unlike the loop over the shared rows, where P8 is index 2.
  for (int p = 0; p < 2; ++p) {
    for (int m = 0; m < 9; ++m) {
      all.push_back({p == 0 ? "P2" : "P8", names9[p][m], Kind::Push, left9[m % 3], top[m / 3], 49,
                     25, captions9[m]});
    }
  }
  // Layer buttons of P4: two per row, 64 x 25.
  const char* const captions6[6] = {"vorn", "hinten", "links", "rechts", "unten", "oben"};
  const char* const names6[6] = {"D8", "D15", "D20", "D26", "D31_2", "D32_2"};
  // Even m is the left button of a pair and m / 2 its row: m = 3 is D26, "rechts", at x 104 and y
  // 360.
  for (int m = 0; m < 6; ++m) {
    all.push_back(
        {"P4", names6[m], Kind::Push, m % 2 == 0 ? 24 : 104, top[m / 2], 64, 25, captions6[m]});
  }
  // P5, the 4x4x4's column.
  const std::vector<Control> p5 = {
      {"P5", "D19", Kind::Push, 56, 24, 129, 25, "Würfel verdrehen"},
      {"P5", "D7", Kind::Push, 56, 64, 129, 25, "Zurücksetzen"},
      {"P5", "L9", Kind::Title, 16, 192, 0, 0, "Würfel drehen"},
      {"P5", "D3_4", Kind::Push, 56, 216, 129, 25, "waagerecht"},
      {"P5", "D4_4", Kind::Push, 56, 248, 129, 25, "senkrecht"},
      {"P5", "L10", Kind::Title, 16, 288, 0, 0, "Ebenen drehen"},
      {"P5", "L11", Kind::Plain, 16, 440, 0, 0, "Drehungen"},
      {"P5", "L13", Kind::Counter, 144, 440, 0, 0, "0"},
      {"P5", "D9", Kind::Push, 56, 480, 129, 25, "Lösung"},
  };
  all.insert(all.end(), p5.begin(), p5.end());
  const char* const captions12[4] = {"vorn", "2.E", "3.E", "hinten"};
  // The numbers in the names do not follow the columns: the first row reads D10, D16, D17, D14.
  // They have to be listed, not computed.
  const char* const names12[3][4] = {{"D10", "D16", "D17", "D14"},
                                     {"D25", "D27", "D28", "D24"},
                                     {"D31_4", "D32_4", "D33_4", "D34_4"}};
  const char* const row_ends[3][2] = {{"vorn", "hinten"}, {"links", "rechts"}, {"unten", "oben"}};
  for (int row = 0; row < 3; ++row) {
    for (int m = 0; m < 4; ++m) {
      // The two ends of a row are named after its direction and the two inner layers by number, so
      // row 1 reads "links", "2.E", "3.E", "rechts".
      const char* caption = m == 0 ? row_ends[row][0] : m == 3 ? row_ends[row][1] : captions12[m];
      // The four columns start at 8, 64, 120 and 176; the last one ends at 224, inside the 234
      // pixels of P5.
      all.push_back({"P5", names12[row][m], Kind::Push, 8 + 56 * m, top[row], 48, 25, caption});
    }
  }
  return all;
}

// The rectangle the style leaves for a button's caption.
QRect CaptionRect(QAbstractButton* button) {
  QStyleOptionButton option;
  // initFrom fills in what all widgets share, such as rectangle, state, font metrics and palette.
  // Text, features and icon size belong to buttons and are set by hand.
  option.initFrom(button);
  option.text = button->text();
  if (auto* push = qobject_cast<QPushButton*>(button)) {
    // A style may keep a margin for the default button's frame. Without this flag the rectangle
    // could come out wider than the caption really gets.
    if (push->isDefault() || push->autoDefault())
      option.features |= QStyleOptionButton::AutoDefaultButton;
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
  }
  // A radio button's contents begin beside its round indicator, so its caption has less than the
  // button's full width of 113 pixels.
  option.iconSize = button->iconSize();
  return button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
}

QColor Rgb(Colour c) {
  const auto rgb = ToRgb(c);
  return QColor(rgb.r, rgb.g, rgb.b);
}

using LayoutTest = WindowTest;

// The check runs both ways: first no widget may be missing from the tables, then each table entry
// must match exactly one widget with the right parent.
TEST_F(LayoutTest, EveryControlSitsInItsPanelWithItsCaptionAndFont) {
  const QColor window_text = Window().palette().color(QPalette::WindowText);
  const std::vector<Control> controls = AllControls();
  // No button or label beyond those of the tables.
  std::set<QString> known;
  for (const Control& c : controls) known.insert(c.name);
  // findChildren searches all depths and does not ask for visibility, so the controls of hidden
  // panels are covered without selecting their puzzle.
  for (QWidget* w : Window().findChildren<QWidget*>()) {
    // A button or label without an object name fails here too, as the tables hold no empty name.
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w)) {
      EXPECT_TRUE(known.contains(w->objectName()))
          << "stray control " << w->objectName().toStdString();
    }
  }
  for (const Control& c : controls) {
    SCOPED_TRACE(c.name);
    const auto named = Window().findChildren<QWidget*>(c.name);
    // This must stop the test, because front() on an empty list is undefined. A second widget of
    // the same name would also make lookups by name ambiguous.
    ASSERT_EQ(named.size(), 1) << "one widget per name";
    QWidget* w = named.front();
    ASSERT_NE(w->parentWidget(), nullptr);
    EXPECT_EQ(w->parentWidget()->objectName(), c.parent);

    if (c.kind == Kind::Push || c.kind == Kind::Radio) {
      auto* button = qobject_cast<QAbstractButton*>(w);
      ASSERT_NE(button, nullptr);
      // Compared as two booleans so that it fails in both directions: a radio row that is no radio
      // button, and a push row that is one.
      EXPECT_EQ(c.kind == Kind::Radio, qobject_cast<QRadioButton*>(w) != nullptr);
      EXPECT_EQ(button->geometry(), QRect(c.x, c.y, c.w, c.h));
      EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
      EXPECT_TRUE(button->isEnabled());
      const int advance = button->fontMetrics().horizontalAdvance(button->text());
      const QRect room = CaptionRect(button);
      EXPECT_LE(advance, room.width()) << "caption \"" << c.caption << "\" needs " << advance
                                       << " px, the button leaves " << room.width();
      // Buttons are done here; what follows holds for labels, whose table size is 0 and so cannot
      // be compared.
      continue;
    }

    auto* label = qobject_cast<QLabel*>(w);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->pos(), QPoint(c.x, c.y));
    EXPECT_EQ(label->text(), QString::fromUtf8(c.caption));
    const QFontMetrics fm(label->font());
    EXPECT_GE(label->width(), fm.horizontalAdvance(label->text())) << "text cut off";
    EXPECT_GE(label->height(), fm.height()) << "text cut off";
    // QRect::right() is the last column inside the rectangle, hence the - 1: in a panel 193 wide,
    // a label may reach column 192.
    EXPECT_LE(label->geometry().right(), w->parentWidget()->width() - 1) << "beyond its panel";
    const QColor colour = label->palette().color(QPalette::WindowText);
    switch (c.kind) {
      case Kind::Title:
        EXPECT_TRUE(label->font().bold());
        // pixelSize() is -1 for a font set in points, so this also requires the size to be given
        // in pixels.
        EXPECT_EQ(label->font().pixelSize(), 12);
        EXPECT_EQ(colour, Rgb(colours::kNavy));
        break;
      case Kind::Plain:
        EXPECT_FALSE(label->font().bold());
        EXPECT_EQ(label->font().pixelSize(), 12);
        EXPECT_EQ(colour, window_text);
        break;
      case Kind::Counter:
        EXPECT_TRUE(label->font().bold());
        EXPECT_EQ(label->font().pixelSize(), 21);
        EXPECT_EQ(colour, Rgb(colours::kRed));
        break;
      default:
        // Push and Radio have left the loop body by now; this catches a kind added to the enum
        // without its own label checks.
        ADD_FAILURE() << "not a label kind";
    }
    // family() returns the family asked for, not the one the system found, so the check does not
    // depend on Verdana being installed.
    EXPECT_EQ(label->font().family(), "Verdana");
  }
}

TEST_F(LayoutTest, WindowHasFixedSizeTitleAndNoMinimiseOrMaximise) {
  EXPECT_EQ(Window().windowTitle(), "Zekor-Würfel usw.");
  EXPECT_EQ(Window().size(), QSize(1008, 699));
  // Equal minimum and maximum sizes are what fixes the window: the resize request further down is
  // clamped to them.
  EXPECT_EQ(Window().minimumSize(), QSize(1008, 699));
  EXPECT_EQ(Window().maximumSize(), QSize(1008, 699));
  const Qt::WindowFlags flags = Window().windowFlags();
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_EQ(Window().font().family(), "Verdana");
  EXPECT_EQ(Window().font().pixelSize(), 12);

  // A resize request does not change it.
  Window().resize(1200, 800);
  EXPECT_EQ(Window().size(), QSize(1008, 699));
}

TEST_F(LayoutTest, TopBarIsGreyRaisedAnd32PixelsHigh) {
  auto* bar = Window().findChild<QFrame*>("P3");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->parentWidget(), &Window());
  EXPECT_EQ(bar->geometry(), QRect(0, 0, 1008, 32));
  EXPECT_EQ(bar->frameShadow(), QFrame::Raised);
  // The pixel probed at x 800 lies clear of both neighbours: R4 covers 584 to 696 and "Beenden"
  // starts at 888.
  const QImage picture = Window().grab().toImage();
  // Between the last radio button and "Beenden" there is only the bar.
  EXPECT_EQ(picture.pixelColor(800, 16), Rgb(colours::kPanelGrey));
}

// Each panel, when shown, fills the area below the top bar; its paint box fills it but for
// the control panel on the right.
TEST_F(LayoutTest, ShownPanelFillsTheWindowBelowTheTopBar) {
  struct PanelRow {
    const PuzzleUi* ui;
    const char* control_panel;
    int control_width;
  };
  // The width of the control panel decides the width of the picture: 1008 - 193 = 815 for three
  // puzzles and 1008 - 234 = 774 for the 4x4x4.
  const PanelRow rows[] = {{&Cube3Ui(), "P2", 193},
                           {&Cube2Ui(), "P4", 193},
                           {&Cube4Ui(), "P5", 234},
                           {&CylinderUi(), "P8", 193}};
  for (const PanelRow& row : rows) {
    SCOPED_TRACE(row.ui->panel);
    // The puzzle whose radio button is already checked is on screen, so it needs no selecting.
    if (!Button(row.ui->radio)->isChecked()) Select(*row.ui);
    auto* panel = Window().findChild<QWidget*>(row.ui->panel);
    auto* box = Window().findChild<QWidget*>(row.ui->paint_box);
    auto* controls = Window().findChild<QWidget*>(row.control_panel);
    ASSERT_TRUE(panel && box && controls);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->parentWidget(), &Window());
    EXPECT_EQ(panel->geometry(), QRect(0, 32, 1008, 667));
    EXPECT_EQ(box->parentWidget(), panel);
    EXPECT_EQ(controls->parentWidget(), panel);
    const int picture_width = 1008 - row.control_width;
    EXPECT_EQ(box->geometry(), QRect(0, 0, picture_width, 667));
    EXPECT_EQ(controls->geometry(), QRect(picture_width, 0, row.control_width, 667));

    // The picture is in window coordinates, so points in a panel get 32 added to y. Row 600 of the
    // panel is below the solution button, which ends at 480 + 25 = 505.
    const QImage shot = Window().grab().toImage();
    // The control panel is grey below its last control; the picture's corner is white.
    EXPECT_EQ(shot.pixelColor(picture_width + 5, 32 + 600), Rgb(colours::kPanelGrey));
    EXPECT_EQ(shot.pixelColor(2, 32 + 2), Rgb(colours::kWhite));
  }
  EXPECT_EQ(Window().findChild<QWidget*>("pb1")->size(), QSize(815, 667));
  EXPECT_EQ(Window().findChild<QWidget*>("pb3")->size(), QSize(774, 667));
}

TEST_F(LayoutTest, GoalTextsReadLineByLineAndFitTheirMemo) {
  // The blanks at the line ends are part of the expected text, since it is compared exactly; the
  // width check below trims them.
  const QStringList cube = {"Ziel des Spiels ist es, ", "durch Drehen der ",
                            "einzelnen Ebenen alle ", "Seiten des Würfels wieder ",
                            "einheitlich zu färben. "};
  QStringList cylinder = cube;
  cylinder[3] = "Seiten der Walze wieder ";
  const QStringList cube4 = {"Ziel des Spiels ist es, durch ", "Drehen der einzelnen Ebenen ",
                             "alle Seiten des Würfels wieder ", "einheitlich zu färben. "};
  struct MemoRow {
    const char* name;
    const char* parent;
    QRect geometry;
    QStringList lines;
  };
  const MemoRow rows[] = {{"Me1", "P2", QRect(8, 104, 177, 89), cube},
                          {"Me4", "P4", QRect(8, 104, 177, 89), cube},
                          {"Me3", "P8", QRect(8, 104, 177, 89), cylinder},
                          {"Me5", "P5", QRect(8, 104, 217, 81), cube4}};
  for (const MemoRow& row : rows) {
    SCOPED_TRACE(row.name);
    auto* memo = Window().findChild<QPlainTextEdit*>(row.name);
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->parentWidget()->objectName(), row.parent);
    EXPECT_EQ(memo->geometry(), row.geometry);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->frameShape(), QFrame::NoFrame);
    // Qt::StrongFocus and Qt::WheelFocus contain the TabFocus bit, so testing the bit rules them
    // out as well, while focus by click alone would pass.
    EXPECT_FALSE(memo->focusPolicy() & Qt::TabFocus) << "no tab stop";
    EXPECT_EQ(memo->palette().color(QPalette::Base), Rgb(colours::kPanelGrey));
    // The comparison also fixes the number of lines: a line break at the end of the memo would add
    // an empty entry and fail.
    EXPECT_EQ(memo->toPlainText().split('\n'), row.lines);

    // Every line fits on one line of the memo, and all lines fit its height.
    const QFontMetrics fm(memo->font());
    const int margin = static_cast<int>(memo->document()->documentMargin());
    const QRect inside = memo->contentsRect();
    // The document keeps its margin on both sides. With a margin of 4, a memo 177 wide and without
    // a frame leaves 169 pixels for text.
    const int room = inside.width() - 2 * margin;
    for (const QString& line : row.lines) {
      EXPECT_LE(fm.horizontalAdvance(line.trimmed()), room) << line.toStdString() << " wraps";
    }
    EXPECT_LE(row.lines.size() * fm.lineSpacing() + 2 * margin, inside.height());
  }
}

// Tab walks the top bar and then the panels in order; within a panel: reset, scramble, the
// two whole turns, the layer buttons row by row, and the solution button. Memos take no focus.
TEST_F(LayoutTest, TabOrderFollowsTheControlTables) {
  const std::vector<QString> top = {"R1", "R2", "R3", "R4", "Button1"};
  // Reset comes before scramble in the tab order although it sits lower in the panel: D1 is at y
  // 64, D2 at y 24.
  const std::vector<QString> p2 = {"D1",  "D2",  "D3",  "D4",  "D11", "D12", "D13",
                                   "D21", "D22", "D23", "D31", "D32", "D33", "D5"};
  const std::vector<QString> p4 = {"D6",  "D18", "D3_2",  "D4_2",  "D8",  "D15",
                                   "D20", "D26", "D31_2", "D32_2", "D5_2"};
  // The 4x4x4 departs from the plain row order: each row gives its first, second and fourth
  // button, and the third ones, D17, D28 and D33_4, follow together before the solution button.
  const std::vector<QString> p5 = {"D7",    "D19", "D3_4", "D4_4",  "D10",   "D16",
                                   "D14",   "D25", "D27",  "D24",   "D31_4", "D32_4",
                                   "D34_4", "D17", "D28",  "D33_4", "D9"};
  const std::vector<QString> p8 = {"wD1",  "wD2",  "wD3",  "wD4",  "wD11", "wD12", "wD13",
                                   "wD21", "wD22", "wD23", "wD31", "wD32", "wD33", "wD5"};
  std::vector<QString> expected = top;
  for (const auto* part : {&p2, &p4, &p5, &p8})
    expected.insert(expected.end(), part->begin(), part->end());

  // The focus chain, from R1 once round, keeping the widgets that take focus by Tab.
  QWidget* start = Button("R1");
  // The chain is read before this test moves the focus, because a radio group may leave the Tab
  // focus to its checked button alone once one of them has had it.
  std::vector<QString> chain;
  QWidget* w = start;
  // The test stands at the end of the loop because w equals start on entry, and R1 itself has to
  // be the first name in the chain.
  do {
    if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) chain.push_back(w->objectName());
    w = w->nextInFocusChain();
  } while (w != start && chain.size() < 200);
  EXPECT_EQ(chain, expected);

  // And Tab itself, on the panel shown, goes from "Beenden" through the 3x3x3's buttons.
  Window().activateWindow();
  // The focus widget belongs to the active window; without waiting, focusWidget() could still be
  // null when the keys are sent.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  Button("Button1")->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), Button("Button1"));
  for (const QString& name : p2) {
    // Each key goes to the widget that has the focus now, so one wrong stop shows at its own name.
    // Starting from "Beenden", the first Tab must reach D1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), name);
  }
}

}  // namespace
