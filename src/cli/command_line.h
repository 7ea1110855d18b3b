#pragma once

#include <QString>
#include <QStringList>

#include "cli/solve_options.h"

// What the program's command line asks for.
struct CommandLine {
  enum class Action {
    Run,       // open the window
    Help,      // print `text` (the usage) to standard output and end with status 0
    Version,   // print `text` to standard output and end with status 0
    Error,     // print `text` (what is wrong, then the usage) to standard error, end with status 2
    Solve,     // --solve=PUZZLE [NOTATION]: print short solutions, no window
    Scramble,  // --scramble=PUZZLE [COUNT]: print random-state scrambles, no window
    State,     // --state=PUZZLE [NOTATION]: print the facelet string after the turns, no window
  };
  Action action = Action::Run;
  QString text;

  // Qt's own options, which QApplication reads from the same arguments: the platform plugin
  // (-platform) and the X display (-display); empty when not given.
  QString platform;
  QString display;

  // --fresh: start with the solved 3x3x3 and leave the kept puzzle alone until the first action.
  bool fresh = false;

  // Solve, Scramble and State: the puzzle as named on the command line (a name of
  // cli/puzzle_names.h: 2x2x2, 3x3x3, 4x4x4, cylinder), already checked.
  QString puzzle;
  // Solve and State: the further arguments, joined by spaces: turns, or with --facelets a
  // facelet string. Without any, Solve reads standard input line by line.
  bool notation_given = false;
  QString notation;
  // Solve: how the text is read and the answers printed (--facelets, ...).
  SolveOptions solve;
  // Scramble: how many to print.
  int count = 1;
};

// The most scrambles one --scramble prints.
inline constexpr int kMaxScrambles = 1'000'000;

// Parses the arguments, the program's path first. Needs no display and no QApplication. The
// usage names the program `zekor`, however it was started.
CommandLine ParseCommandLine(const QStringList& arguments);
