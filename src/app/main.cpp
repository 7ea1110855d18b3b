#include <QApplication>

#include "app/main_window.h"
#include "app/ui_style.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Zekor-Würfel");
  QApplication::setStyle("Fusion");
  InstallFontFallbacks();
  MainWindow window;
  window.show();
  return app.exec();
}
