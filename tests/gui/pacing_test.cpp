// The animation's pace in the real window: each frame stays on screen for the frame time, and
// the wait between frames is spent asleep in the event loop.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <ctime>

#include "app/main_window.h"

namespace {

TEST(AnimationPace, AQuarterTurnTakesFortyFrameTimesAsleep) {
  SeededRandom random(7);
  MainWindow window(MainWindowOptions{kFrameTime, &random});
  window.show();
  // Drawing is not what is measured here.
  window.findChild<QWidget*>("pb1")->setUpdatesEnabled(false);

  const auto wall_start = std::chrono::steady_clock::now();
  const std::clock_t cpu_start = std::clock();
  QTest::mouseClick(window.findChild<QPushButton*>("D11"), Qt::LeftButton);
  const double cpu = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();

  ASSERT_EQ(window.State().MoveCount, 1);
  // 40 frames; the first one follows a pause and shows the picture already on screen, so it
  // gets no wait.
  const double frame = std::chrono::duration<double>(kFrameTime).count();
  EXPECT_GE(wall, 39 * frame * 0.95);
  EXPECT_LT(wall, 40 * frame * 4);
  // Asleep between frames, not spinning: the process uses a small part of the time.
  EXPECT_LT(cpu, 0.5 * wall) << "cpu " << cpu << " s of " << wall << " s";
}

}  // namespace
