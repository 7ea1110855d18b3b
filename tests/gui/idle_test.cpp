// An idle window costs nothing: after start-up and after a turn no timer is left running, so
// the process sleeps until the user does something.

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <QTimerEvent>

#include "window_fixture.h"

namespace {

// Counts the timer events delivered to any object of the application.
class TimerEvents final : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    count += event->type() == QEvent::Timer;
    return false;
  }
  int count = 0;
};

class IdleTest : public WindowTest {};

TEST_F(IdleTest, NoTimerRunsWhileTheWindowIsIdle) {
  for (const PuzzleUi* const* ui = AllPuzzles(); ui != AllPuzzles() + kPuzzleCount; ++ui) {
    SCOPED_TRACE((*ui)->label);
    if (!Button((*ui)->radio)->isChecked()) Select(**ui);
    Click((*ui)->front);
    Click((*ui)->scramble);
    QCoreApplication::processEvents();

    // No object of the window has a timer registered...
    std::vector<QObject*> objects{&Window()};
    for (QObject* child : Window().findChildren<QObject*>()) objects.push_back(child);
    auto* dispatcher = QAbstractEventDispatcher::instance();
    for (QObject* object : objects) {
      EXPECT_TRUE(dispatcher->registeredTimers(object).isEmpty())
          << object->metaObject()->className() << " " << object->objectName().toStdString();
    }
    // ...and none anywhere fires: after sleeping, the waiting events hold no timer's.
    TimerEvents timers;
    QCoreApplication::instance()->installEventFilter(&timers);
    for (int round = 0; round < 3; ++round) {
      QThread::msleep(150);
      QCoreApplication::processEvents();
    }
    QCoreApplication::instance()->removeEventFilter(&timers);
    EXPECT_EQ(timers.count, 0);
  }
}

}  // namespace
