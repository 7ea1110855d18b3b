/*
 * Turns the argument list into a CommandLine that says what to do, and leaves printing and the
 * exit status to the caller. OptionTexts is the one table the parser is filled from, so the help
 * text follows it too. ParseCommandLine deals first with arguments that do not parse, then with
 * --state, then with --solve and --scramble, and last with the options for opening the window. The
 * order matters: the commands return early because they take further arguments, which a plain
 * start refuses.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <optional>

#include "app/version.h"

namespace {

// The usage's first line. Qt's would name the program by the path it was started with.
constexpr const char* kUsageLine = "Usage: zekor [options]";

// Qt's help text with the usage line replaced by ours.
QString HelpText(const QCommandLineParser& parser) {
  QString text = parser.helpText();
  // Replaces up to the first line break but not the break itself, so the rest of Qt's text keeps
  // its place.
  text.replace(0, text.indexOf('\n'), kUsageLine);
  return text;
}

// --state, and --facelets without --solve: the command line they make, if either is given.
template <typename UsageError>
std::optional<CommandLine> ParseStateOptions(const QCommandLineParser& parser, CommandLine& result,
                                             const UsageError& usage_error) {
  // Comes before the checks below, so that --help or --version beside a bad mix of options is not
  // answered with a usage error from here. An empty result means that ParseCommandLine goes on.
  if (parser.isSet("help") || parser.isSet("version")) return std::nullopt;
  if (parser.isSet("facelets") && !parser.isSet("solve"))
    return usage_error("--facelets goes with --solve.");
  if (!parser.isSet("state")) return std::nullopt;
  if (parser.isSet("solve") || parser.isSet("scramble"))
    return usage_error("Use --state alone, without --solve or --scramble.");
  result.puzzle = parser.value("state");
  static const QStringList kPuzzles{"2x2x2", "3x3x3", "4x4x4", "cylinder"};
  // The comparison is case-sensitive: "3X3X3" is refused.
  if (!kPuzzles.contains(result.puzzle))
    return usage_error(
        QString("Unknown puzzle '%1': use 2x2x2, 3x3x3, 4x4x4 or cylinder.").arg(result.puzzle));
  result.action = CommandLine::Action::State;
  result.notation_given = !parser.positionalArguments().isEmpty();
  // Turns given as separate arguments and turns quoted as one give the same text: R U and "R U"
  // both become "R U".
  result.notation = parser.positionalArguments().join(' ');
  return result;
}

}  // namespace

const QList<OptionText>& OptionTexts() {
  // An option with an empty value name is a plain switch; one with a name takes a value. The long
  // names here must match the strings passed to isSet and value, or those lookups find nothing.
  static const QList<OptionText> kOptions{
      {{"h", "help"}, "", "Show this help and exit."},
      {{"v", "version"}, "", "Show the version and exit."},
      {{"fresh"},
       "",
       "Start with the solved 3×3×3 instead of the kept puzzle; the kept puzzle stays until the "
       "first turn, scramble or choice replaces it."},
      {{"solve"},
       "puzzle",
       "Print a short solution of <puzzle> (2x2x2, 3x3x3, 4x4x4 or cylinder) after the turns "
       "given as further arguments, in the notation that Ctrl+V reads; without any, solve each "
       "line of standard input and print each answer on its own line."},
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

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "Zekor-Würfel: turn a cube or an octagonal prism until each side is one colour.");
  // Qt's options take one dash (-platform xcb); read them, and ours, as long options.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  for (const OptionText& option : OptionTexts())
    parser.addOption(QCommandLineOption(option.names, option.description, option.value_name));
  const QString help = "help", version = "version", fresh = "fresh", solve = "solve",
                scramble = "scramble", platform = "platform", display = "display";

  CommandLine result;
  // parse() reports a failure through its result, where process() would print a message and end
  // the program itself.
  if (!parser.parse(arguments)) {
    result.action = CommandLine::Action::Error;
    result.text = parser.errorText() + "\n\n" + HelpText(parser);
    return result;
  }
  // Fills the shared result and returns a copy, overwriting any action set before.
  // ParseStateOptions gets it as a parameter, so its errors have the same form.
  const auto usage_error = [&](const QString& what) {
    result.action = CommandLine::Action::Error;
    result.text = what + "\n\n" + HelpText(parser);
    return result;
  };
  // Has to run before the check for stray arguments further down, since --state takes its turns as
  // positional arguments.
  if (const auto state = ParseStateOptions(parser, result, usage_error)) return *state;
  if (parser.isSet(solve) || parser.isSet(scramble)) {
    // This branch does nothing on purpose: it skips the return below, and control goes on to the
    // shared end of the function.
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
        result.facelets = parser.isSet("facelets");
        result.notation_given = !rest.isEmpty();
        result.notation = rest.join(' ');
      } else {
        result.action = CommandLine::Action::Scramble;
        // A second argument is the first one too many: "--scramble 3x3x3 5 x" complains about x.
        if (rest.size() > 1) return usage_error(QString("Unexpected argument '%1'.").arg(rest[1]));
        if (!rest.isEmpty()) {
          bool ok = false;
          // toInt clears ok for text that is no number and for values too large for an int, so
          // "5x" is refused by ok and "0" by the range. Without an argument, count keeps its
          // starting value.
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
  // Reached for a plain start and also with --help or --version, so a stray argument turns those
  // into an error as well.
  if (!parser.positionalArguments().isEmpty()) {
    result.action = CommandLine::Action::Error;
    // Both values go into one arg call, which fills the places in a single step. With chained
    // calls, an argument containing "%2" would have the help text put into it.
    result.text = QString("Unexpected argument '%1'.\n\n%2")
                      .arg(parser.positionalArguments().constFirst(), HelpText(parser));
    return result;
  }
  // With both options given, help is the one shown. With neither, the action stays Run, its
  // default.
  if (parser.isSet(help)) {
    result.action = CommandLine::Action::Help;
    result.text = HelpText(parser);
  } else if (parser.isSet(version)) {
    result.action = CommandLine::Action::Version;
    result.text = QString("zekor (Zekor-Würfel) %1\n").arg(kVersion);
  }
  // The commands above have returned by now, so their results carry none of these three settings.
  result.platform = parser.value(platform);
  result.display = parser.value(display);
  result.fresh = parser.isSet(fresh);
  return result;
}
