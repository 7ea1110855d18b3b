/*
 * Turns the program's arguments into one CommandLine: an action with its values, or Error with a
 * complaint followed by the help text. The option table feeds the parser, and the parsed options
 * are then read in a fixed order: --state first, then --solve and --scramble, and at the end help,
 * version or a plain start. Each branch writes into the same result. Nothing is printed here.
 */
#include "cli/command_line.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <optional>

#include "cli/puzzle_names.h"
#include "cli/usage_texts.h"
#include "version.h"

namespace {

// The usage's first line. Qt's would name the program by the path it was started with.
constexpr const char* kUsageLine = "Usage: zekor [options]";

// Qt's help text with the usage line replaced by ours.
QString HelpText(const QCommandLineParser& parser) {
  QString text = parser.helpText();
  // Replaces everything before the first line break; the break itself and the rest of Qt's text
  // stay.
  text.replace(0, text.indexOf('\n'), kUsageLine);
  return text;
}

void AddOptions(QCommandLineParser& parser) {
  parser.setApplicationDescription(
      "Zekor-Würfel: turn a cube or an octagonal prism until each side is one colour.");
  // Qt's options take one dash (-platform xcb); read them, and ours, as long options.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  // An option whose value name is empty is a plain flag; with a value name it takes a value.
  for (const OptionText& option : OptionTexts())
    parser.addOption(QCommandLineOption(option.names, option.description, option.value_name));
}

// Qt's parser reads "-5" as an option named 5. No option's name starts with a digit, so where
// the other arguments ask for --scramble, such an argument is its count (a bad one): the
// arguments to parse are then those without it, and `dash_count` is the first of them.
QStringList ArgumentsToParse(const QStringList& arguments, QString& dash_count) {
  // Not anchored at the end, so "-5", "-12" and "-5x" match, while "--5" does not.
  static const QRegularExpression kDashDigit("^-[0-9]");
  QStringList rest;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    // Index 0 is the program's name, which Qt's parse expects and skips, so it is always passed
    // on.
    if (i > 0 && kDashDigit.match(arguments[i]).hasMatch()) {
      if (dash_count.isEmpty()) dash_count = arguments[i];
    } else {
      rest.append(arguments[i]);
    }
  }
  if (dash_count.isEmpty()) return arguments;
  QCommandLineParser parser;
  AddOptions(parser);
  // A trial run with a parser of its own. For "--scramble X -5" it reads "--scramble X", succeeds,
  // and "-5" stays in dash_count for the caller to refuse.
  if (parser.parse(rest) && parser.isSet("scramble") && !parser.isSet("solve")) return rest;
  // Must be emptied here: a filled dash_count tells the caller that an argument was taken out of
  // the list it parses.
  dash_count.clear();
  return arguments;
}

// --state, and an option of --solve's without --solve: the command line they make, if either
// is given.
template <typename UsageError>
std::optional<CommandLine> ParseStateOptions(const QCommandLineParser& parser, CommandLine& result,
                                             const UsageError& usage_error) {
  // Comes before the checks below, so a wrong mix of options does not hide the help or the
  // version.
  if (parser.isSet("help") || parser.isSet("version")) return std::nullopt;
  for (const OptionText& option : OptionTexts()) {
    const QString& name = option.names.constLast();
    // isSet answers for all names of an option, so asking by the last one also finds it when
    // another was typed.
    if (option.with_solve && parser.isSet(name) && !parser.isSet("solve"))
      return usage_error(QString("--%1 goes with --solve.").arg(name));
  }
  if (!parser.isSet("state")) return std::nullopt;
  if (parser.isSet("solve") || parser.isSet("scramble"))
    return usage_error("Use --state alone, without --solve or --scramble.");
  result.puzzle = parser.value("state");
  if (!PuzzleByName(result.puzzle.toStdString()))
    return usage_error(QString("Unknown puzzle '%1': use %2.")
                           .arg(result.puzzle, QString::fromStdString(PuzzleNames())));
  result.action = CommandLine::Action::State;
  // Kept apart from the text: an empty argument "" counts as given though the notation is then
  // empty.
  result.notation_given = !parser.positionalArguments().isEmpty();
  // Joined by blanks, so R U typed as two arguments gives the same notation as "R U" in quotes.
  result.notation = parser.positionalArguments().join(' ');
  return result;
}

// What --solve's own options ask for.
SolveOptions ReadSolveOptions(const QCommandLineParser& parser) {
  // Options that are not set leave the defaults of SolveOptions. The method is read by the caller,
  // since a wrong one has to end in a usage error.
  SolveOptions options;
  if (parser.isSet("facelets")) options.input = SolveInput::Facelets;
  if (parser.isSet("explain")) options.style = AnswerStyle::Explained;
  return options;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  AddOptions(parser);
  const QString help = "help", version = "version", fresh = "fresh", solve = "solve",
                scramble = "scramble", platform = "platform", display = "display";

  CommandLine result;
  QString dash_count;
  // ArgumentsToParse also fills dash_count, which the scramble branch needs later.
  if (!parser.parse(ArgumentsToParse(arguments, dash_count))) {
    result.action = CommandLine::Action::Error;
    result.text = parser.errorText() + "\n\n" + HelpText(parser);
    return result;
  }
  // Fills the shared result and returns a copy, so a check can report and leave in one statement.
  // Fields set earlier, such as the puzzle, stay set.
  const auto usage_error = [&](const QString& what) {
    result.action = CommandLine::Action::Error;
    result.text = what + "\n\n" + HelpText(parser);
    return result;
  };
  // An empty optional means go on; a filled one is final, be it State or an error.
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
        result.solve = ReadSolveOptions(parser);
        if (parser.isSet("method")) {
          const QString method = parser.value("method");
          if (method == "layers") {
            // "short" passes the test below without a change, leaving the default method.
            result.solve.method = SolveMethod::Layers;
          } else if (method != "short") {
            return usage_error(QString("Unknown method '%1': use short or layers.").arg(method));
          }
        }
        if (parser.isSet("optimal")) {
          // Needs the method read above. --method=short together with --optimal is accepted and
          // becomes Optimal.
          if (result.solve.method == SolveMethod::Layers)
            return usage_error("Use either --optimal or --method=layers.");
          result.solve.method = SolveMethod::Optimal;
          const std::optional<SolvePuzzle> puzzle = PuzzleByName(result.puzzle.toStdString());
          // An optional without a value also differs from both puzzles, so it would be refused
          // too.
          if (puzzle != SolvePuzzle::Cube3 && puzzle != SolvePuzzle::Cylinder)
            return usage_error(QString("--optimal solves the 3x3x3 and the cylinder, not the %1.")
                                   .arg(result.puzzle));
        }
        if (result.solve.method == SolveMethod::Layers) {
          const std::optional<SolvePuzzle> puzzle = PuzzleByName(result.puzzle.toStdString());
          if (puzzle != SolvePuzzle::Cube3 && puzzle != SolvePuzzle::Cylinder)
            return usage_error(QString("--method=layers solves the 3x3x3 and the cylinder, not the "
                                       "%1.")
                                   .arg(result.puzzle));
          // The layers answer is written stage by stage and has no AnswerStyle to choose.
          if (result.solve.style == AnswerStyle::Explained)
            return usage_error("Use either --explain or --method=layers.");
        }
        result.notation_given = !rest.isEmpty();
        result.notation = rest.join(' ');
      } else {
        result.action = CommandLine::Action::Scramble;
        const auto bad_count = [&](const QString& count) {
          return usage_error(QString("The count '%1' is not a whole number from 1 to %2.")
                                 .arg(count)
                                 .arg(kMaxScrambles));
        };
        // Tested before the other arguments: "-5" is no longer among them, so without this the
        // count would look left out and a scramble would run with the default.
        if (!dash_count.isEmpty()) return bad_count(dash_count);
        // rest[0] is the count, so rest[1] is the first argument too many.
        if (rest.size() > 1) return usage_error(QString("Unexpected argument '%1'.").arg(rest[1]));
        if (!rest.isEmpty()) {
          bool ok = false;
          result.count = rest[0].toInt(&ok);
          // toInt clears ok for "abc", "2.5" and numbers too large for an int; 0 converts but
          // fails the range. kMaxScrambles itself is allowed.
          if (!ok || result.count < 1 || result.count > kMaxScrambles) return bad_count(rest[0]);
        }
      }
      // Leaves before platform, display and fresh are read; those are filled only at the
      // function's end.
      return result;
    }
  }
  // Only --state, --solve and --scramble take free arguments, so "zekor R" ends here as an error.
  if (!parser.positionalArguments().isEmpty()) {
    result.action = CommandLine::Action::Error;
    result.text = QString("Unexpected argument '%1'.\n\n%2")
                      .arg(parser.positionalArguments().constFirst(), HelpText(parser));
    return result;
  }
  // With both --help and --version the help is chosen. The exit statuses are added here only, not
  // to the help under an error.
  if (parser.isSet(help)) {
    result.action = CommandLine::Action::Help;
    result.text = HelpText(parser) + ExitStatusHelp();
  } else if (parser.isSet(version)) {
    result.action = CommandLine::Action::Version;
    result.text = QString("zekor (Zekor-Würfel) %1\n").arg(kVersion);
  }
  // Also reached by a plain start, whose action keeps its default. An option that was not given
  // yields its default value.
  result.platform = parser.value(platform);
  result.display = parser.value(display);
  result.fresh = parser.isSet(fresh);
  return result;
}
