// The command line parsed on its own: the actions, Qt's options that are let through for
// QApplication, and the errors that end the program with the usage.

#include "app/command_line.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using Action = CommandLine::Action;

struct Case {
  QStringList arguments;  // after the program's name
  Action action;
  const char* text_starts_with;  // "" for no text
  const char* platform;
  const char* display;
};

TEST(CommandLine, ActionsTextsAndQtOptions) {
  const Case kCases[] = {
      {{}, Action::Run, "", "", ""},
      {{"-platform", "wayland"}, Action::Run, "", "wayland", ""},
      {{"--platform", "offscreen"}, Action::Run, "", "offscreen", ""},
      {{"-display", ":1"}, Action::Run, "", "", ":1"},
      {{"--help"}, Action::Help, "Usage: ", "", ""},
      {{"-h", "-platform", "xcb"}, Action::Help, "Usage: ", "xcb", ""},
      {{"--version"}, Action::Version, "zekor (Zekor-Würfel) " ZEKOR_VERSION "\n", "", ""},
      {{"-v"}, Action::Version, "zekor (Zekor-Würfel) " ZEKOR_VERSION "\n", "", ""},
      {{"--fullscreen"}, Action::Error, "Unknown option 'fullscreen'.\n\nUsage: ", "", ""},
      {{"-xyz"}, Action::Error, "Unknown option 'xyz'.\n\nUsage: ", "", ""},
      {{"-platform"}, Action::Error, "Missing value after '-platform'.\n\nUsage: ", "", ""},
      {{"game.txt"}, Action::Error, "Unexpected argument 'game.txt'.\n\nUsage: ", "", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const CommandLine line = ParseCommandLine(QStringList{"zekor"} + c.arguments);
    EXPECT_EQ(line.action, c.action);
    EXPECT_TRUE(line.text.toStdString().starts_with(c.text_starts_with)) << line.text.toStdString();
    if (*c.text_starts_with == '\0') {
      EXPECT_TRUE(line.text.isEmpty());
    }
    EXPECT_EQ(line.platform, c.platform);
    EXPECT_EQ(line.display, c.display);
  }
}

TEST(CommandLine, UsageListsEveryOption) {
  const QString usage = ParseCommandLine({"/usr/local/bin/zekor", "--help"}).text;
  EXPECT_TRUE(usage.startsWith("Usage: zekor [options]\n")) << usage.toStdString();
  for (const char* option : {"-h, --help", "-v, --version", "--fresh", "--solve <puzzle>",
                             "--scramble <puzzle>", "--platform <name>", "--display <name>"})
    EXPECT_TRUE(usage.contains(option)) << option << " missing from:\n" << usage.toStdString();
  EXPECT_TRUE(usage.endsWith('\n'));
  // Fits a terminal of 80 columns as it is, so that no line is broken twice.
  for (const QString& line : usage.split('\n')) EXPECT_LE(line.size(), 79) << line.toStdString();
}

}  // namespace
