// The yardstick for the program's start-up: an empty Qt Widgets window of the program's size,
// with the same start-up trace at its first paint.

#include <QApplication>
#include <QWidget>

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
  window.show();
  return app.exec();
}
