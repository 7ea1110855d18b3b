#include "cli/command_line.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <optional>

#include "cli/puzzle_names.h"
#include "version.h"

namespace {

// The usage's first line. Qt's would name the program by the path it was started with.
constexpr const char* kUsageLine = "Usage: zekor [options]";

// Qt's help text with the usage line replaced by ours.
QString HelpText(const QCommandLineParser& parser) {
  QString text = parser.helpText();
  text.replace(0, text.indexOf('\n'), kUsageLine);
  return text;
}

// The exit statuses as --help ends: each description broken into lines that fit a terminal of
// 80 columns, as Qt breaks the options'.
QString ExitStatusHelp() {
  constexpr qsizetype kWidth = 79;
  const QString indent(5, ' ');
  QString text = "\nExit status:\n";
  for (const ExitStatusText& entry : ExitStatusTexts()) {
    QString line = QString("  %1").arg(entry.status, -3);
    qsizetype words_on_line = 0;
    for (const QString& word : entry.description.split(' ', Qt::SkipEmptyParts)) {
      if (words_on_line > 0 && line.size() + 1 + word.size() > kWidth) {
        text += line + '\n';
        line = indent;
        words_on_line = 0;
      }
      if (words_on_line > 0) line += ' ';
      line += word;
      ++words_on_line;
    }
    text += line + '\n';
  }
  return text;
}

void AddOptions(QCommandLineParser& parser) {
  parser.setApplicationDescription(
      "Zekor-Würfel: turn a cube or an octagonal prism until each side is one colour.");
  // Qt's options take one dash (-platform xcb); read them, and ours, as long options.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  for (const OptionText& option : OptionTexts())
    parser.addOption(QCommandLineOption(option.names, option.description, option.value_name));
}

// Qt's parser reads "-5" as an option named 5. No option's name starts with a digit, so where
// the other arguments ask for --scramble, such an argument is its count (a bad one): the
// arguments to parse are then those without it, and `dash_count` is the first of them.
QStringList ArgumentsToParse(const QStringList& arguments, QString& dash_count) {
  static const QRegularExpression kDashDigit("^-[0-9]");
  QStringList rest;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    if (i > 0 && kDashDigit.match(arguments[i]).hasMatch()) {
      if (dash_count.isEmpty()) dash_count = arguments[i];
    } else {
      rest.append(arguments[i]);
    }
  }
  if (dash_count.isEmpty()) return arguments;
  QCommandLineParser parser;
  AddOptions(parser);
  if (parser.parse(rest) && parser.isSet("scramble") && !parser.isSet("solve")) return rest;
  dash_count.clear();
  return arguments;
}

// --state, and --facelets without --solve: the command line they make, if either is given.
template <typename UsageError>
std::optional<CommandLine> ParseStateOptions(const QCommandLineParser& parser, CommandLine& result,
                                             const UsageError& usage_error) {
  if (parser.isSet("help") || parser.isSet("version")) return std::nullopt;
  if (parser.isSet("facelets") && !parser.isSet("solve"))
    return usage_error("--facelets goes with --solve.");
  if (!parser.isSet("state")) return std::nullopt;
  if (parser.isSet("solve") || parser.isSet("scramble"))
    return usage_error("Use --state alone, without --solve or --scramble.");
  result.puzzle = parser.value("state");
  if (!PuzzleByName(result.puzzle.toStdString()))
    return usage_error(QString("Unknown puzzle '%1': use %2.")
                           .arg(result.puzzle, QString::fromStdString(PuzzleNames())));
  result.action = CommandLine::Action::State;
  result.notation_given = !parser.positionalArguments().isEmpty();
  result.notation = parser.positionalArguments().join(' ');
  return result;
}

}  // namespace

const QList<OptionText>& OptionTexts() {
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
               "standard input and print each answer on its own line, or a lone ! for a line "
               "that gets none.")
           .arg(QString::fromStdString(PuzzleNames()))},
      {{"scramble"},
       "puzzle",
       "Print random-state scrambles of <puzzle>, one a line: as many as the one further "
       "argument says, or one."},
      {{"state"},
       "puzzle",
       "Print the facelet string of <puzzle> (2x2x2, 3x3x3, 4x4x4 or cylinder) after the turns "
       "given as further arguments, solved if none: the colour of each sticker as the letter of "
       "the face it belongs on, faces U R F D L B, each row by row."},
      {{"facelets"},
       "",
       "With --solve, read the puzzle as a facelet string instead of turns, from the further "
       "arguments or one a line from standard input; a string no puzzle has is refused with a "
       "message naming what is wrong."},
      {{"platform"},
       "name",
       "Use the Qt platform plugin <name>: xcb (X11), wayland (with the Debian package "
       "qt6-wayland) or offscreen."},
      {{"display"}, "name", "Use the X display <name> (xcb only)."},
  };
  return kOptions;
}

const QList<ExitStatusText>& ExitStatusTexts() {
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
       "The solver found no answer, or could not make a scramble: its tables are damaged."},
  };
  return kStatuses;
}

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  AddOptions(parser);
  const QString help = "help", version = "version", fresh = "fresh", solve = "solve",
                scramble = "scramble", platform = "platform", display = "display";

  CommandLine result;
  QString dash_count;
  if (!parser.parse(ArgumentsToParse(arguments, dash_count))) {
    result.action = CommandLine::Action::Error;
    result.text = parser.errorText() + "\n\n" + HelpText(parser);
    return result;
  }
  const auto usage_error = [&](const QString& what) {
    result.action = CommandLine::Action::Error;
    result.text = what + "\n\n" + HelpText(parser);
    return result;
  };
  if (const auto state = ParseStateOptions(parser, result, usage_error)) return *state;
  if (parser.isSet(solve) || parser.isSet(scramble)) {
    if (parser.isSet(help) || parser.isSet(version)) {
      // --help and --version win, as they do over everything else.
    } else if (parser.isSet(solve) && parser.isSet(scramble)) {
      return usage_error("Use either --solve or --scramble.");
    } else {
      const bool solving = parser.isSet(solve);
      result.puzzle = parser.value(solving ? solve : scramble);
      if (!PuzzleByName(result.puzzle.toStdString()))
        return usage_error(QString("Unknown puzzle '%1': use %2.")
                               .arg(result.puzzle, QString::fromStdString(PuzzleNames())));
      const QStringList rest = parser.positionalArguments();
      if (solving) {
        result.action = CommandLine::Action::Solve;
        result.facelets = parser.isSet("facelets");
        result.notation_given = !rest.isEmpty();
        result.notation = rest.join(' ');
      } else {
        result.action = CommandLine::Action::Scramble;
        const auto bad_count = [&](const QString& count) {
          return usage_error(QString("The count '%1' is not a whole number from 1 to %2.")
                                 .arg(count)
                                 .arg(kMaxScrambles));
        };
        if (!dash_count.isEmpty()) return bad_count(dash_count);
        if (rest.size() > 1) return usage_error(QString("Unexpected argument '%1'.").arg(rest[1]));
        if (!rest.isEmpty()) {
          bool ok = false;
          result.count = rest[0].toInt(&ok);
          if (!ok || result.count < 1 || result.count > kMaxScrambles) return bad_count(rest[0]);
        }
      }
      return result;
    }
  }
  if (!parser.positionalArguments().isEmpty()) {
    result.action = CommandLine::Action::Error;
    result.text = QString("Unexpected argument '%1'.\n\n%2")
                      .arg(parser.positionalArguments().constFirst(), HelpText(parser));
    return result;
  }
  if (parser.isSet(help)) {
    result.action = CommandLine::Action::Help;
    result.text = HelpText(parser) + ExitStatusHelp();
  } else if (parser.isSet(version)) {
    result.action = CommandLine::Action::Version;
    result.text = QString("zekor (Zekor-Würfel) %1\n").arg(kVersion);
  }
  result.platform = parser.value(platform);
  result.display = parser.value(display);
  result.fresh = parser.isSet(fresh);
  return result;
}
