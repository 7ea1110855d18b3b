// Makes the README's pictures of "Schritt für Schritt": the window with a scrambled 3x3x3 and
// the arrow of the next turn, beside it the panel three turns into a short solution; with
// --layers, the panel teaching the layer-by-layer method in its first layer's stage, the
// pieces the stage does not place yet dimmed.
//
//   QT_QPA_PLATFORM=offscreen zekor_step_panel_shot [--layers] OUT.png

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPushButton>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/main_window.h"
#include "app/step_panel.h"
#include "app/ui_style.h"
#include "puzzle/notation.h"

namespace {

void Settle(MainWindow& window) {
  QElapsedTimer timer;
  timer.start();
  while ((window.Requests().Searching() || !window.Requests().Idle()) && timer.elapsed() < 120000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  const bool layers = argc == 3 && std::string(argv[1]) == "--layers";
  if (argc != 2 && !layers) {
    std::fprintf(stderr, "usage: %s [--layers] OUT.png\n", argv[0]);
    return 2;
  }
  const char* out = argv[argc - 1];
  QApplication app(argc, argv);
  SetUpApplication();
  SeededRandom random(5);
  MainWindow window(MainWindowOptions{std::chrono::milliseconds(0), &random});
  window.show();
  QApplication::processEvents();
  window.Requests().TurnsAsOneStep(ParseMoves("R U F' L2 D B' R' U2 F D' L", 3).moves);
  Settle(window);
  window.OpenStepPanel(layers);
  Settle(window);
  StepPanel* panel = window.Steps();
  if (!panel || !panel->Way()) {
    std::fprintf(stderr, "no solution to show\n");
    return 1;
  }
  // Three turns in; teaching, into the first layer's stage.
  const int turns = layers && panel->Stages().size() > 1 ? panel->Stages()[1].first + 1 : 3;
  for (int t = 0; t < turns; ++t) {
    panel->Next();
    Settle(window);
  }
  const QPixmap left = window.grab();
  const QPixmap right = panel->grab();
  QPixmap both(left.width() + 12 + right.width(), std::max(left.height(), right.height()));
  both.fill(Qt::white);
  {
    QPainter painter(&both);
    painter.drawPixmap(0, 0, left);
    painter.drawPixmap(left.width() + 12, 0, right);
  }
  const bool saved = both.save(QString::fromLocal8Bit(out));
  if (!saved) std::fprintf(stderr, "could not save %s\n", out);
  return saved ? 0 : 1;
}
