/*
 * Holds the option and exit status texts of --help as data and lays out the exit status part. Both
 * tables are built at their first use and handed out by reference, so callers share one copy.
 * ExitStatusHelp wraps the descriptions of its table itself, while the option table is returned as
 * it is, with no line breaks added.
 */
#include "cli/usage_texts.h"

#include "cli/exit_status.h"
#include "cli/input_lines.h"
#include "cli/puzzle_names.h"

const QList<OptionText>& OptionTexts() {
  // A static inside the function is made at the first call, so PuzzleNames() does not run during
  // static initialisation, and the returned reference stays good until the program ends. Rows that
  // close with true set with_solve; the others keep its default, false. Chained arg() calls fill
  // the lowest number left, so the names go to %1 and kMaxLineChars to %2.
  static const QList<OptionText> kOptions{
      {{"h", "help"}, "", "Show this help and exit."},
      {{"v", "version"}, "", "Show the version and exit."},
      {{"fresh"},
       "",
       "Start with the solved 3×3×3 instead of the kept puzzle; the kept puzzle stays until the "
       "first turn, scramble or choice replaces it."},
      {{"solve"},
       "puzzle",
       QString("Print a short solution of <puzzle> (%1) after the turns given as further "
               "arguments, in the notation that Ctrl+V reads; without any, solve each line of "
               "standard input and print each answer on its own line: an empty one for a line "
               "that is empty or holds only spaces and tabs, and a lone ! for a line that gets "
               "none, as one longer than %2 characters does.")
           .arg(QString::fromStdString(PuzzleNames()))
           .arg(kMaxLineChars)},
      {{"scramble"},
       "puzzle",
       "Print random-state scrambles of <puzzle>, one a line: as many as the one further "
       "argument says, or one."},
      {{"state"},
       "puzzle",
       QString("Print the facelet string of <puzzle> (%1) after the turns given as further "
               "arguments, solved if none: the colour of each sticker as the letter of the face "
               "it belongs on, faces U R F D L B, each row by row.")
           .arg(QString::fromStdString(PuzzleNames()))},
      {{"facelets"},
       "",
       "With --solve, read the puzzle as a facelet string instead of turns, from the further "
       "arguments or one a line from standard input, its lines answered as --solve answers "
       "them; a string no puzzle has is refused with a message naming what is wrong.",
       true},
      {{"optimal"},
       "",
       "With --solve, print the shortest answer in face turns (R, R' and R2 count one each), "
       "for the 3x3x3 and the cylinder only, each written once it is proven shortest, which "
       "may take minutes; how far the search has come is shown on standard error when that is "
       "a terminal.",
       true},
      {{"explain"},
       "",
       "With --solve, print each answer one turn a line: its number from 1, the turn, and the "
       "turn in German words, those of the step-through panel; as without it, a solved puzzle "
       "gets an empty line and a line without an answer a lone !.",
       true},
      {{"method"},
       "method",
       "With --solve, how to solve: short (the default), the shortest answer found; or layers, "
       "layer by layer as a person learns it, for the 3x3x3 and the cylinder only: one stage a "
       "line, its German name, a colon and its turns (nothing after the colon when the stage "
       "has nothing to do), the lines' turns together solving the puzzle.",
       true},
      {{"platform"},
       "name",
       "Use the Qt platform plugin <name>: xcb (X11), wayland (with the Debian package "
       "qt6-wayland) or offscreen."},
      {{"display"}, "name", "Use the X display <name> (xcb only)."},
  };
  return kOptions;
}

const QList<ExitStatusText>& ExitStatusTexts() {
  // The numbers come from the exit status constants, but the words do not follow by themselves: a
  // new cause for a status must be added to its row. One row may cover several causes, as that of
  // kNoDisplayExitStatus does.
  static const QList<ExitStatusText> kStatuses{
      {0,
       "The window was closed, or the help, the version, the answers or the scrambles were "
       "printed."},
      {kNoDisplayExitStatus,
       "There is no graphical desktop to open the window on; or --solve was given a state that "
       "no turns reach."},
      {kUsageExitStatus,
       "The command line has an unknown option, an unknown puzzle, a bad count or an argument "
       "where none belongs; or --solve read a line it could not understand; or --state was "
       "given turns it could not read; or --solve --facelets refused a string (of the wrong "
       "length, with a letter other than U R F D L B, or of a puzzle that no turns reach)."},
      {kWriteFailedExitStatus,
       "The output could not be written (a full disk, a closed pipe); the program stopped at "
       "once."},
      {kNoAnswerExitStatus,
       "The solver found no answer, or could not make a scramble: its tables are damaged, or "
       "there is too little free memory for the tables of --optimal."},
  };
  return kStatuses;
}

QString ExitStatusHelp() {
  constexpr qsizetype kWidth = 79;
  const QString indent(5, ' ');
  QString text = "\nExit status:\n";
  for (const ExitStatusText& entry : ExitStatusTexts()) {
    // Two spaces and the number padded to three places make five characters, as wide as the indent
    // of the lines that follow. A number of three digits would leave no gap before the text.
    QString line = QString("  %1").arg(entry.status, -3);
    qsizetype words_on_line = 0;
    for (const QString& word : entry.description.split(' ', Qt::SkipEmptyParts)) {
      // The 1 is the space before the word: on a line of 70 characters a word of 8 still fits,
      // giving 79, and one of 9 starts a new line. The first word is placed whatever its length,
      // so an overlong word makes no empty line.
      if (words_on_line > 0 && line.size() + 1 + word.size() > kWidth) {
        text += line + '\n';
        line = indent;
        words_on_line = 0;
      }
      if (words_on_line > 0) line += ' ';
      line += word;
      ++words_on_line;
    }
    // The loop writes a line out only when the next word overflows it, so the last line is still
    // to be added.
    text += line + '\n';
  }
  return text;
}
