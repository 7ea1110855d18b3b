// Makes the README's screenshots: the window with the 3x3x3 after two turns, its bottom layer
// in the middle of a third. Run under the offscreen platform; QT_SCALE_FACTOR=2 gives the
// picture of a screen with device pixel ratio 2.
//
//   QT_QPA_PLATFORM=offscreen [QT_SCALE_FACTOR=2] zekor_screenshot OUT.png

#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <chrono>
#include <cstdio>

#include "app/main_window.h"
#include "app/ui_style.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  SetUpApplication();
  SeededRandom random(1);
  MainWindow window(MainWindowOptions{std::chrono::milliseconds(0), &random});
  window.show();
  QApplication::processEvents();
  window.findChild<QPushButton*>("D11")->click();  // vorn
  window.findChild<QPushButton*>("D23")->click();  // rechts
  int frame = 0;
  bool saved = false;
  window.Pump().frame_hook = [&] {
    if (++frame == 12) saved = window.grab().save(QString::fromLocal8Bit(argv[1]));
  };
  window.findChild<QPushButton*>("D31")->click();  // unten, shown in its 12th frame
  window.Pump().frame_hook = nullptr;
  if (!saved) std::fprintf(stderr, "could not save %s\n", argv[1]);
  return saved ? 0 : 1;
}
