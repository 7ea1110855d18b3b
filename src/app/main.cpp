/*
 * Sets up the application, shows the window and runs the event loop.
 */
#include <QApplication>

#include "app/main_window.h"
#include "app/ui_style.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SetUpApplication();
  MainWindow window;
  window.show();
  return app.exec();
}
