// The processor share of the running window: while idle, and while paced quarter turns
// animate (12 ms frames, as the user sees them). Processor time is the process's own
// (getrusage: all its threads, user and system), so other work on a busy machine does not
// count; it is divided by the wall time of the same interval. Prints JSON.
//
//   zekor_cpu_share [TURNS] [blind|hollow|plain]
//
// on the platform and scale factor the environment sets.
//
// "blind" turns the paint box's updates off: what the pacing costs without the pictures.
// "hollow" lets the window repaint and send the same changed rectangles to the window system
// but drops the paint box's paint events: what the toolkit and the window system cost a frame
// without the picture's pixels. "plain" paints each of those rectangles one colour instead:
// the same, with every pixel of the changed rectangle written once.

#include <sys/resource.h>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/main_window.h"
#include "app/ui_style.h"

namespace {

double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
         usage.ru_stime.tv_usec / 1e6;
}

double UserSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Drops the paint events of the object it filters.
class DropPaint : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Paint; }
};

// Paints the rectangle of each paint event of the widget it filters one plain colour instead:
// every pixel of it written once, with nothing worked out.
class PlainPaint : public QObject {
 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    QPainter painter(static_cast<QWidget*>(object));
    painter.fillRect(static_cast<QPaintEvent*>(event)->rect(), Qt::white);
    return true;
  }
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void Wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SetUpApplication();
  const int turns = argc > 1 ? std::atoi(argv[1]) : 10;
  MainWindow window;
  window.show();
  DropPaint drop;
  if (argc > 2 && std::strcmp(argv[2], "blind") == 0)
    window.findChild<QWidget*>("pb1")->setUpdatesEnabled(false);
  if (argc > 2 && std::strcmp(argv[2], "hollow") == 0)
    window.findChild<QWidget*>("pb1")->installEventFilter(&drop);
  PlainPaint plain;
  if (argc > 2 && std::strcmp(argv[2], "plain") == 0)
    window.findChild<QWidget*>("pb1")->installEventFilter(&plain);
  while (!window.windowHandle() || !window.windowHandle()->isExposed()) Wait(10);
  Wait(300);  // the first paints and whatever the window system sends after them

  // Idle: one interval of two seconds in the event loop.
  double cpu = ProcessorSeconds(), wall = WallSeconds();
  Wait(2000);
  const double idle = (ProcessorSeconds() - cpu) / (WallSeconds() - wall);

  // Paced quarter turns of the 3x3x3's front layer, each alone.
  auto* front = window.findChild<QPushButton*>("D11");
  std::vector<double> shares, times;
  for (int t = 0; t < turns; ++t) {
    cpu = ProcessorSeconds();
    wall = WallSeconds();
    front->click();
    const double turn_wall = WallSeconds() - wall;
    shares.push_back((ProcessorSeconds() - cpu) / turn_wall);
    times.push_back(turn_wall);
    Wait(100);
  }
  std::printf(
      "{\"dpr\": %.2f, \"idle_share\": %.4f, \"turn_share_median\": %.4f, "
      "\"turn_ms_median\": %.1f, \"turns\": %d, \"user_s\": %.3f, \"system_s\": %.3f}\n",
      window.devicePixelRatioF(), idle, Median(shares), 1000 * Median(times), turns, UserSeconds(),
      ProcessorSeconds() - UserSeconds());
  return 0;
}
