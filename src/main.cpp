#include <QApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/display_check.h"
#include "app/main_window.h"
#include "app/ui_style.h"
#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/facelet_command.h"
#include "cli/solve_command.h"
#include "store/state_keeper.h"

int main(int argc, char** argv) {
  // The command line is read before QApplication, which aborts without a display: --help and
  // --version work over ssh. The core application lets the usage name the program.
  CommandLine command_line;
  {
    QCoreApplication core(argc, argv);
    command_line = ParseCommandLine(QCoreApplication::arguments());
    if (command_line.action == CommandLine::Action::State ||
        (command_line.action == CommandLine::Action::Solve && command_line.facelets))
      return RunFaceletCommand(command_line);
    if (command_line.action == CommandLine::Action::Solve ||
        command_line.action == CommandLine::Action::Scramble)
      return RunSolverCommand(command_line);
  }
  switch (command_line.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
      errno = 0;
      if (std::fputs(command_line.text.toUtf8().constData(), stdout) < 0 ||
          std::fflush(stdout) != 0) {
        std::fprintf(stderr, "zekor: could not write the output: %s\n", std::strerror(errno));
        return kWriteFailedExitStatus;
      }
      return 0;
    case CommandLine::Action::Error:
      std::fputs(command_line.text.toUtf8().constData(), stderr);
      return kUsageExitStatus;
    case CommandLine::Action::Run:
    case CommandLine::Action::Solve:  // answered above, while the core application lived
    case CommandLine::Action::Scramble:
    case CommandLine::Action::State:
      break;
  }
  if (!DisplayGiven(command_line.platform, command_line.display)) {
    std::fputs(kNoDisplayMessage, stderr);
    return kNoDisplayExitStatus;
  }

  QApplication app(argc, argv);
  SetUpApplication();
  // The keeper outlives the window, whose end waits for the last write (and says on stderr if
  // it failed).
  StateKeeper keeper(StateKeeper::DefaultFolder());
  // Tables are built or read on the first search, not here, so the start stays quick.
  Solver solver(SolverCacheFolder());
  MainWindow window({.keeper = &keeper,
                     .fresh = command_line.fresh,
                     .hidden_panels_after_first_picture = true,
                     .solver = &solver});
  window.show();
  return app.exec();
}
