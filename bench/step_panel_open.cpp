// The time from Ctrl+Shift+H to the solution shown in the step-through panel, on random 3x3x3
// states (25 random quarter turns each) with the solver's tables built before: median and
// slowest over the openings (closed in between). Also the resident memory before the first
// opening and after the last. Prints JSON.
//
//   QT_QPA_PLATFORM=offscreen zekor_step_panel_open [OPENINGS]

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/step_panel.h"
#include "app/ui_style.h"
#include "puzzle/random_source.h"

namespace {

// Resident memory in kB, from /proc.
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

void Settle(MainWindow& window) {
  while (window.Requests().Searching() || !window.Requests().Idle())
    QApplication::processEvents(QEventLoop::AllEvents, 1);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SetUpApplication();
  const int openings = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  SeededRandom random(2026);
  MainWindow window(MainWindowOptions{std::chrono::milliseconds(0), &random});
  window.show();
  QApplication::processEvents();
  // The tables, built by a first answer that is not timed.
  window.OpenStepPanel();
  Settle(window);
  window.Steps()->close();
  const long before_kb = ResidentKb();

  std::vector<double> ms;
  for (int o = 0; o < openings; ++o) {
    std::vector<Move> scramble;
    for (int q = 0; q < 25; ++q)
      scramble.push_back(LayerMove(static_cast<Axis>(random.Next(3)), 1 + 2 * random.Next(2),
                                   random.Next(2) ? +1 : -1));
    window.Requests().TurnsAtOnce(scramble);
    Settle(window);
    QApplication::setActiveWindow(&window);
    QElapsedTimer clock;
    clock.start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(&window, &press);
    while (!window.Steps() || !window.Steps()->Way())
      QApplication::processEvents(QEventLoop::AllEvents, 1);
    QApplication::processEvents();  // the panel's row painted
    ms.push_back(clock.nsecsElapsed() / 1e6);
    window.Steps()->close();
  }
  const long after_kb = ResidentKb();
  std::sort(ms.begin(), ms.end());
  std::printf(
      "{\"openings\": %d, \"median_ms\": %.2f, \"slowest_ms\": %.2f, \"rss_before_kb\": %ld, "
      "\"rss_after_kb\": %ld}\n",
      openings, ms[ms.size() / 2], ms.back(), before_kb, after_kb);
  return 0;
}
