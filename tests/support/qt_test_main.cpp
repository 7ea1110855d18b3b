#include <gtest/gtest.h>

#include <QApplication>
#include <QString>

#include "app/ui_style.h"

namespace {

// The offscreen platform warns on every fixed-size window it shows; thousands of those lines
// would bury a real failure in the test output. Everything else goes to the default handler.
QtMessageHandler g_default_handler = nullptr;

void DropOffscreenNoise(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtWarningMsg &&
      text == QLatin1String("This plugin does not support propagateSizeHints()"))
    return;
  g_default_handler(type, context, text);
}

}  // namespace

// The window tests need one QApplication for the whole run, set up as the program sets up its
// own. Listing the tests needs none, so test discovery works without a display.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  g_default_handler = qInstallMessageHandler(DropOffscreenNoise);
  QApplication app(argc, argv);
  SetUpApplication();
  // Tests close windows; that must not end event processing for the next ones.
  QApplication::setQuitOnLastWindowClosed(false);
  return RUN_ALL_TESTS();
}
