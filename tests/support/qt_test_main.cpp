#include <gtest/gtest.h>

#include <QApplication>

#include "app/ui_style.h"

// The window tests need one QApplication for the whole run, set up as the program sets up its
// own. Listing the tests needs none, so test discovery works without a display.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  QApplication app(argc, argv);
  SetUpApplication();
  // Tests close windows; that must not end event processing for the next ones.
  QApplication::setQuitOnLastWindowClosed(false);
  return RUN_ALL_TESTS();
}
