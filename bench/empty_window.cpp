// The yardstick for the program's start-up: an empty Qt Widgets window of the program's size,
// with the same start-up trace at its first paint. With --text it shows one line of text in the
// program's font as well: the part of start-up that any window with text pays (the font
// database, one font loaded and shaped).

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

#include "app/startup_trace.h"

namespace {

class EmptyWindow final : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override { TraceFirstPaint(); }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  EmptyWindow window;
  window.setFixedSize(1008, 699);
  if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
    auto* label = new QLabel("Würfel verdrehen", &window);
    label->setFont(QFont("DejaVu Sans", 9));
    label->move(8, 8);
  }
  window.show();
  return app.exec();
}
