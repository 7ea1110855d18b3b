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
  parser.addOptions({help, version, fresh, platform, display});

  CommandLine result;
  if (!parser.parse(arguments)) {
    result.action = CommandLine::Action::Error;
    result.text = parser.errorText() + "\n\n" + parser.helpText();
    return result;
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
