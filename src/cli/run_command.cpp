#include "cli/run_command.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "cli/exit_status.h"
#include "cli/puzzle_names.h"
#include "cli/solve_command.h"
#include "cli/state_command.h"
#include "version.h"

namespace {

// The help or the version on standard output; kWriteFailedExitStatus if it could not be written.
int PrintText(const QString& text) {
  errno = 0;
  if (std::fputs(text.toUtf8().constData(), stdout) < 0 || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "zekor: could not write the output: %s\n", std::strerror(errno));
    return kWriteFailedExitStatus;
  }
  return 0;
}

}  // namespace

int RunCommand(const CommandLine& command_line) {
  switch (command_line.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
      return PrintText(command_line.text);
    case CommandLine::Action::Error:
      std::fputs(command_line.text.toUtf8().constData(), stderr);
      return kUsageExitStatus;
    case CommandLine::Action::Run:
      return 0;  // the window's, not ours
    case CommandLine::Action::Solve:
    case CommandLine::Action::Scramble:
    case CommandLine::Action::State:
      break;
  }
  // The application's name names the cache folder of the solver's tables.
  QCoreApplication::setApplicationName(kApplicationName);
  const SolvePuzzle puzzle = *PuzzleByName(command_line.puzzle.toStdString());
  std::optional<std::string> given;
  if (command_line.notation_given) given = command_line.notation.toStdString();
  if (command_line.action == CommandLine::Action::State)
    return RunState(puzzle, given.value_or(""), std::cout, std::cerr);

  const bool scramble = command_line.action == CommandLine::Action::Scramble;
  const std::unique_ptr<Solver> solver = CommandLineSolver(puzzle, !scramble);
  if (scramble) {
    SeededRandom random(SeededRandom::ClockSeed());
    return RunScramble(*solver, puzzle, command_line.count, random, std::cout, std::cerr);
  }
  // Standard input is read a byte at a time: through C++'s own buffer, not C's, which would
  // take a call for each byte. Every answer is flushed as it is written.
  std::ios::sync_with_stdio(false);
  return RunSolve(*solver, puzzle, command_line.solve, given, std::cin, std::cout, std::cerr);
}
