// The command line parsed on its own: the actions, Qt's options that are let through for
// QApplication, and the errors that end the program with the usage.

#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <string>

#include "cli/exit_status.h"
#include "cli/usage_texts.h"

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

// The count of --scramble: a whole number from 1 to a million. One written with a minus sign
// is a count too, a bad one, not an unknown option; elsewhere such an argument stays one.
TEST(CommandLine, ScrambleCounts) {
  const struct {
    QStringList arguments;  // after the program's name
    Action action;
    int count;                     // for Scramble
    const char* text_starts_with;  // for Error
  } kCases[] = {
      {{"--scramble=3x3x3", "3"}, Action::Scramble, 3, ""},
      {{"--scramble=3x3x3"}, Action::Scramble, 1, ""},
      {{"--scramble=2x2x2", "1000000"}, Action::Scramble, 1000000, ""},
      {{"--scramble=3x3x3", "-5"},
       Action::Error,
       0,
       "The count '-5' is not a whole number from 1 to 1000000.\n\nUsage: "},
      {{"--scramble", "3x3x3", "-5"},
       Action::Error,
       0,
       "The count '-5' is not a whole number from 1 to 1000000.\n\nUsage: "},
      {{"-5", "--scramble=cylinder"},
       Action::Error,
       0,
       "The count '-5' is not a whole number from 1 to 1000000.\n\nUsage: "},
      {{"--scramble=3x3x3", "-1.5"},
       Action::Error,
       0,
       "The count '-1.5' is not a whole number from 1 to 1000000.\n\nUsage: "},
      {{"--scramble=3x3x3", "0"},
       Action::Error,
       0,
       "The count '0' is not a whole number from 1 to 1000000.\n\nUsage: "},
      {{"--scramble=3x3x3", "abc"},
       Action::Error,
       0,
       "The count 'abc' is not a whole number from 1 to 1000000.\n\nUsage: "},
      {{"--scramble=3x3x3", "1000001"},
       Action::Error,
       0,
       "The count '1000001' is not a whole number from 1 to 1000000.\n\nUsage: "},
      {{"--scramble=3x3x3", "3", "-5"}, Action::Error, 0, "The count '-5' is not"},
      {{"--scramble=3x3x3", "-5", "--help"}, Action::Help, 0, ""},
      {{"-5"}, Action::Error, 0, "Unknown option '5'.\n\nUsage: "},
      {{"--solve=3x3x3", "-5"}, Action::Error, 0, "Unknown option '5'.\n\nUsage: "},
      {{"-platform", "-5"}, Action::Run, 0, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const CommandLine line = ParseCommandLine(QStringList{"zekor"} + c.arguments);
    EXPECT_EQ(line.action, c.action) << line.text.toStdString();
    if (c.action == Action::Scramble) {
      EXPECT_EQ(line.count, c.count);
    }
    if (c.action == Action::Error) {
      EXPECT_TRUE(line.text.toStdString().starts_with(c.text_starts_with))
          << line.text.toStdString();
    }
  }
}

// Each puzzle is known by the one name the usage gives for it; any other is refused with the
// names to use.
TEST(CommandLine, PuzzleNames) {
  for (const char* name : {"2x2x2", "3x3x3", "4x4x4", "cylinder"}) {
    for (const char* option : {"--solve=", "--scramble="}) {
      SCOPED_TRACE(std::string(option) + name);
      const CommandLine line = ParseCommandLine({"zekor", option + QString(name)});
      EXPECT_NE(line.action, Action::Error) << line.text.toStdString();
      EXPECT_EQ(line.puzzle, name);
    }
  }
  for (const char* name : {"5x5x5", "3X3X3", "Zekor-Würfel", ""}) {
    SCOPED_TRACE(name);
    const CommandLine line = ParseCommandLine({"zekor", "--solve=" + QString(name)});
    EXPECT_EQ(line.action, Action::Error);
    EXPECT_TRUE(line.text.startsWith(
        QString("Unknown puzzle '%1': use 2x2x2, 3x3x3, 4x4x4 or cylinder.\n").arg(name)))
        << line.text.toStdString();
  }
}

// --help ends with every exit status the program gives, and what each means.
TEST(CommandLine, UsageEndsWithTheExitStatuses) {
  const QString usage = ParseCommandLine({"zekor", "--help"}).text;
  const qsizetype list = usage.indexOf("\nExit status:\n");
  ASSERT_GE(list, 0) << usage.toStdString();
  const QString statuses = usage.mid(list).simplified();
  for (int status : {0, kNoDisplayExitStatus, kUnreachableExitStatus, kUsageExitStatus,
                     kBadInputExitStatus, kWriteFailedExitStatus, kNoAnswerExitStatus}) {
    const auto entry =
        std::find_if(ExitStatusTexts().begin(), ExitStatusTexts().end(),
                     [&](const ExitStatusText& text) { return text.status == status; });
    ASSERT_NE(entry, ExitStatusTexts().end()) << "status " << status << " is not described";
    EXPECT_TRUE(statuses.contains(QString::number(status) + ' ' + entry->description.simplified()))
        << status;
  }
  // A usage after an error is for fixing the command line: it leaves them out.
  EXPECT_FALSE(ParseCommandLine({"zekor", "--bogus"}).text.contains("Exit status:"));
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
