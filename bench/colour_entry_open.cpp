// The time from Ctrl+E to the colour entry's net painted on screen: the first opening, which
// builds the dialog, and the median and slowest of the openings after it (closed in between).
// Prints JSON.
//
//   QT_QPA_PLATFORM=offscreen zekor_colour_entry_open [OPENINGS]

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

#include "app/colour_entry_dialog.h"
#include "app/facelet_net.h"
#include "app/main_window.h"
#include "app/ui_style.h"

namespace {

// Notes the first paint of the watched widget after Arm.
class PaintSeen final : public QObject {
 public:
  void Arm() { seen_ = false; }
  bool Seen() const { return seen_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || seen_) return false;
    watched->removeEventFilter(this);
    watched->event(event);  // the paint itself, so that its end is timed
    watched->installEventFilter(this);
    seen_ = true;
    return true;
  }

 private:
  bool seen_ = false;
};

void Wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

// Ctrl+E typed into the window, until the net has painted; in milliseconds.
double OpenOnce(MainWindow& window, PaintSeen& seen) {
  QElapsedTimer clock;
  clock.start();
  seen.Arm();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier);
  QApplication::sendEvent(&window, &press);
  if (FaceletNet* net = window.ColourEntry() ? window.ColourEntry()->Net() : nullptr) {
    net->removeEventFilter(&seen);
    net->installEventFilter(&seen);
  }
  while (!seen.Seen()) QApplication::processEvents(QEventLoop::AllEvents, 1);
  return clock.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SetUpApplication();
  const int openings = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  MainWindow window;
  window.show();
  while (!window.windowHandle() || !window.windowHandle()->isExposed()) Wait(10);
  Wait(300);
  // The shortcut needs the active window; it is made active again before every opening.
  QApplication::setActiveWindow(&window);

  PaintSeen seen;
  const double first = OpenOnce(window, seen);
  std::vector<double> again;
  for (int o = 0; o < openings; ++o) {
    window.ColourEntry()->close();
    QApplication::setActiveWindow(&window);
    Wait(20);
    again.push_back(OpenOnce(window, seen));
  }
  std::sort(again.begin(), again.end());
  std::printf(
      "{\"first_open_ms\": %.2f, \"openings\": %zu, \"open_ms_median\": %.2f, "
      "\"open_ms_max\": %.2f}\n",
      first, again.size(), again[again.size() / 2], again.back());
  return 0;
}
