#include "app/command_line.h"

#include <QCommandLineParser>

#include "app/version.h"

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "Zekor-Würfel: turn the layers of a 2×2×2, 3×3×3 or 4×4×4 cube or of an octagonal\n"
      "prism until every side shows one colour again.");
  // Qt's options take one dash (-platform xcb); read them, and ours, as long options.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
  const QCommandLineOption version({"v", "version"}, "Show the version and exit.");
  const QCommandLineOption platform(
      "platform", "Use the Qt platform plugin <name>: xcb (X11), wayland or offscreen.", "name");
  const QCommandLineOption display("display", "Use the X display <name> (xcb only).", "name");
  const QCommandLineOption fresh(
      "fresh",
      "Start with the solved 3×3×3 instead of the kept puzzle; the kept puzzle stays until the\n"
      "first turn, scramble or choice replaces it.");
  const QCommandLineOption solve(
      "solve",
      "Print a short solution of <puzzle> (2x2x2, 3x3x3, 4x4x4 or cylinder) after the turns "
      "given as further arguments, in the notation that Ctrl+V reads; without any, solve each "
      "line of standard input and print each answer on its own line.",
      "puzzle");
  const QCommandLineOption scramble(
      "scramble",
      "Print random-state scrambles of <puzzle>, one a line: as many as the one further "
      "argument says, or one.",
      "puzzle");
  parser.addOptions({help, version, fresh, solve, scramble, platform, display});

  CommandLine result;
  if (!parser.parse(arguments)) {
    result.action = CommandLine::Action::Error;
    result.text = parser.errorText() + "\n\n" + parser.helpText();
    return result;
  }
  const auto usage_error = [&](const QString& what) {
    result.action = CommandLine::Action::Error;
    result.text = what + "\n\n" + parser.helpText();
    return result;
  };
  if (parser.isSet(solve) || parser.isSet(scramble)) {
    if (parser.isSet(help) || parser.isSet(version)) {
      // --help and --version win, as they do over everything else.
    } else if (parser.isSet(solve) && parser.isSet(scramble)) {
      return usage_error("Use either --solve or --scramble.");
    } else {
      const bool solving = parser.isSet(solve);
      result.puzzle = parser.value(solving ? solve : scramble);
      static const QStringList kPuzzles{"2x2x2", "3x3x3", "4x4x4", "cylinder"};
      if (!kPuzzles.contains(result.puzzle))
        return usage_error(QString("Unknown puzzle '%1': use 2x2x2, 3x3x3, 4x4x4 or cylinder.")
                               .arg(result.puzzle));
      const QStringList rest = parser.positionalArguments();
      if (solving) {
        result.action = CommandLine::Action::Solve;
        result.notation_given = !rest.isEmpty();
        result.notation = rest.join(' ');
      } else {
        result.action = CommandLine::Action::Scramble;
        if (rest.size() > 1) return usage_error(QString("Unexpected argument '%1'.").arg(rest[1]));
        if (!rest.isEmpty()) {
          bool ok = false;
          result.count = rest[0].toInt(&ok);
          if (!ok || result.count < 1 || result.count > kMaxScrambles)
            return usage_error(QString("The count '%1' is not a whole number from 1 to %2.")
                                   .arg(rest[0])
                                   .arg(kMaxScrambles));
        }
      }
      return result;
    }
  }
  if (!parser.positionalArguments().isEmpty()) {
    result.action = CommandLine::Action::Error;
    result.text = QString("Unexpected argument '%1'.\n\n%2")
                      .arg(parser.positionalArguments().constFirst(), parser.helpText());
    return result;
  }
  if (parser.isSet(help)) {
    result.action = CommandLine::Action::Help;
    result.text = parser.helpText();
  } else if (parser.isSet(version)) {
    result.action = CommandLine::Action::Version;
    result.text = QString("zekor (Zekor-Würfel) %1\n").arg(kVersion);
  }
  result.platform = parser.value(platform);
  result.display = parser.value(display);
  result.fresh = parser.isSet(fresh);
  return result;
}
