#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The words of --help: the options and the exit statuses. The man page and the README describe
// each in the same words (a test compares them).

// One option as --help lists it.
struct OptionText {
  QStringList names;   // the short name first, if there is one
  QString value_name;  // empty for an option without a value
  QString description;
  // An option that only changes what --solve does: refused without --solve.
  bool with_solve = false;
};

// The options --help lists, in its order: the program's own, then Qt's.
const QList<OptionText>& OptionTexts();

// One exit status as --help lists it after the options.
struct ExitStatusText {
  int status;
  QString description;
};

// The exit statuses, 0 first.
const QList<ExitStatusText>& ExitStatusTexts();

// The exit statuses as --help ends: "Exit status:" and each description broken into lines that
// fit a terminal of 80 columns, as Qt breaks the options'.
QString ExitStatusHelp();
