#include <gtest/gtest.h>

#include <QApplication>

#include "app/ui_style.h"

// The window tests need a QApplication set up as the program sets up its own. Listing the
// tests needs none, so test discovery works without any display.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  QApplication app(argc, argv);
  QApplication::setStyle("Fusion");
  InstallFontFallbacks();
  // Closing the window in a test must not end anything.
  QApplication::setQuitOnLastWindowClosed(false);
  return RUN_ALL_TESTS();
}
