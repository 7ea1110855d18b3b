// The program builds the panels it does not show only after its first picture: the window it
// ends up with is the one built all at once, whichever panel came first.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include "app/main_window.h"
#include "app/puzzle_panel.h"
#include "puzzle/random_source.h"
#include "store/state_keeper.h"

namespace {

constexpr const char* kPanels[] = {"zekor3", "zekor2", "zekor4", "walze"};

MainWindowOptions Options(RandomSource& random, StateKeeper* keeper, bool late) {
  return {.frame_time = std::chrono::milliseconds(0),
          .random = &random,
          .keeper = keeper,
          .hidden_panels_after_first_picture = late};
}

// The buttons in tab order from "Beenden" on, once round, and the window's parts in their stacking
// order.
std::string TabStops(MainWindow& window) {
  QStringList names;
  QWidget* start = window.findChild<QPushButton*>("Button1");
  for (QWidget* w = start->nextInFocusChain(); w != start; w = w->nextInFocusChain()) {
    // Buttons, whether or not they take the focus now: among radio buttons only the checked one
    // does once one of them has had it.
    if (qobject_cast<QAbstractButton*>(w)) names << w->objectName();
  }
  return names.join(' ').toStdString();
}
std::string Stacking(MainWindow& window) {
  QStringList names;
  // Windows of their own, such as the picture's menu, stand outside the window's stacking.
  for (QWidget* part : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!part->isWindow()) names << part->objectName();
  return names.join(' ').toStdString();
}

void ExpectAllPanelsBuilt(MainWindow& window) {
  for (const char* name : kPanels) {
    SCOPED_TRACE(name);
    QTRY_VERIFY(window.findChild<PuzzlePanel*>(name) != nullptr);
  }
}

void ExpectSameAsBuiltAtOnce(MainWindow& late) {
  SeededRandom random(3);
  MainWindow eager(Options(random, nullptr, false));
  EXPECT_EQ(TabStops(late), TabStops(eager));
  EXPECT_EQ(Stacking(late), Stacking(eager));
  EXPECT_EQ(Stacking(late), "P3 zekor3 zekor2 zekor4 walze");
}

// Shows the window: the chosen panel is there at once, `not_yet` only after the first picture,
// and then the window is the one built all at once.
void ShowAndBuildLate(MainWindow& window, const char* chosen, const char* not_yet) {
  window.show();
  ASSERT_NE(window.ShownPanel(), nullptr);
  EXPECT_EQ(window.ShownPanel()->objectName(), chosen);
  EXPECT_EQ(window.findChild<PuzzlePanel*>(not_yet), nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ExpectAllPanelsBuilt(window);
  ExpectSameAsBuiltAtOnce(window);
}

TEST(LatePanels, TheHiddenPanelsComeAfterTheFirstPictureAndWork) {
  SeededRandom random(5);
  MainWindow window(Options(random, nullptr, true));
  EXPECT_EQ(window.findChild<PuzzlePanel*>("zekor3"), nullptr);
  ASSERT_NO_FATAL_FAILURE(ShowAndBuildLate(window, "zekor3", "walze"));

  // A panel built late turns and counts like the first one.
  QTest::mouseClick(window.findChild<QRadioButton*>("R4"), Qt::LeftButton);
  EXPECT_EQ(window.ShownPanel()->objectName(), "walze");
  PuzzlePanel* cylinder = window.ShownPanel();
  QTest::mouseClick(cylinder->Button(Role::Layer), Qt::LeftButton);
  EXPECT_EQ(window.State().MoveCount, 1);
  EXPECT_EQ(cylinder->findChild<QLabel*>("wL4")->text(), "1");
}

TEST(LatePanels, AKeptPuzzleBuildsItsPanelFirstAndTheOrderStays) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  SeededRandom random(9);
  {
    StateKeeper keeper(dir.path());
    MainWindow window(Options(random, &keeper, false));
    window.show();
    QTest::mouseClick(window.findChild<QRadioButton*>("R3"), Qt::LeftButton);
    keeper.Flush();
  }
  StateKeeper keeper(dir.path());
  MainWindow window(Options(random, &keeper, true));
  ASSERT_NO_FATAL_FAILURE(ShowAndBuildLate(window, "zekor4", "zekor3"));
  EXPECT_FALSE(window.findChild<PuzzlePanel*>("zekor3")->isVisible());
  EXPECT_TRUE(window.findChild<PuzzlePanel*>("zekor4")->isVisible());
}

}  // namespace
