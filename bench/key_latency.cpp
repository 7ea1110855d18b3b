// The time from a key press, with the puzzle idle, to the first frame of its turn painted in the
// window (the paint box's first paint event after the key has run), and the wall time of a burst
// of 20 typed turns until the queue is empty. Prints JSON.
//
//   zekor_key_latency [PRESSES]   (on the platform the environment sets)

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/main_window.h"
#include "app/paint_box.h"
#include "app/ui_style.h"

namespace {

// Times the first paint of the watched widget after Arm, to the end of its paint handler.
class FirstPaint final : public QObject {
 public:
  void Arm(const QElapsedTimer* clock) {
    clock_ = clock;
    done_ms_ = -1;
  }
  double Milliseconds() const { return done_ms_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !clock_ || done_ms_ >= 0) return false;
    watched->removeEventFilter(this);
    watched->event(event);  // the paint itself, so that its end is timed
    watched->installEventFilter(this);
    done_ms_ = clock_->nsecsElapsed() / 1e6;
    return true;
  }

 private:
  const QElapsedTimer* clock_ = nullptr;
  double done_ms_ = -1;
};

void Wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

void Type(QWidget& window, Qt::Key key, const char* text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(&window, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(&window, &release);
}

// As typed keys come: through the event queue, while a turn may be animating.
void Post(QWidget& window, Qt::Key key, const char* text) {
  QApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
  QApplication::postEvent(&window, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

void WaitUntilIdle(MainWindow& window) {
  while (!window.Requests().Idle()) Wait(5);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SetUpApplication();
  const int presses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  MainWindow window;
  window.show();
  while (!window.windowHandle() || !window.windowHandle()->isExposed()) Wait(10);
  Wait(300);  // the first paints and whatever the window system sends after them

  FirstPaint first;
  window.ShownPanel()->Picture()->installEventFilter(&first);
  const struct {
    Qt::Key key;
    const char* text;
  } keys[] = {{Qt::Key_R, "r"}, {Qt::Key_U, "u"}, {Qt::Key_F, "f"}, {Qt::Key_L, "l"}};
  std::vector<double> latencies;
  for (int p = 0; p < presses; ++p) {
    QElapsedTimer clock;
    clock.start();
    first.Arm(&clock);
    Type(window, keys[p % 4].key, keys[p % 4].text);
    WaitUntilIdle(window);
    if (first.Milliseconds() >= 0) latencies.push_back(first.Milliseconds());
    Wait(50);
  }
  first.Arm(nullptr);

  QElapsedTimer burst;
  burst.start();
  const auto count = window.State().MoveCount;  // each of these keys counts one turn
  for (int p = 0; p < 20; ++p) Post(window, keys[p % 4].key, keys[p % 4].text);
  while (window.State().MoveCount < count + 20 || !window.Requests().Idle()) Wait(5);
  const double burst_ms = burst.nsecsElapsed() / 1e6;

  std::sort(latencies.begin(), latencies.end());
  if (latencies.empty()) {
    std::fputs("no frame was painted after a key\n", stderr);
    return 1;
  }
  std::printf(
      "{\"presses\": %zu, \"key_to_first_frame_ms_median\": %.2f, "
      "\"key_to_first_frame_ms_max\": %.2f, \"burst_of_20_ms\": %.0f}\n",
      latencies.size(), latencies[latencies.size() / 2], latencies.back(), burst_ms);
  return 0;
}
