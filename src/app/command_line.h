#pragma once

#include <QString>
#include <QStringList>

// What the program's command line asks for.
struct CommandLine {
  enum class Action {
    Run,      // open the window
    Help,     // print `text` (the usage) to standard output and end with status 0
    Version,  // print `text` to standard output and end with status 0
    Error,    // print `text` (what is wrong, then the usage) to standard error, end with status 2
  };
  Action action = Action::Run;
  QString text;

  // Qt's own options, which QApplication reads from the same arguments: the platform plugin
  // (-platform) and the X display (-display); empty when not given.
  QString platform;
  QString display;

  // --fresh: start with the solved 3x3x3 and leave the kept puzzle alone until the first action.
  bool fresh = false;
};

// The exit status for a command line that cannot be used.
inline constexpr int kUsageExitStatus = 2;

// Parses the arguments, the program's path first. Needs no display and no QApplication; with a
// QCoreApplication the usage names the program as it was started.
CommandLine ParseCommandLine(const QStringList& arguments);
