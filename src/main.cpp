#include <QApplication>
#include <cstdio>

#include "app/display_check.h"
#include "app/main_window.h"
#include "app/ui_style.h"
#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/run_command.h"
#include "cli/solve_command.h"
#include "store/state_keeper.h"

int main(int argc, char** argv) {
  // The command line is read before QApplication, which aborts without a display: --help,
  // --version and the answers of --solve, --scramble and --state work over ssh. The core
  // application lets the usage name the program.
  CommandLine command_line;
  {
    QCoreApplication core(argc, argv);
    command_line = ParseCommandLine(QCoreApplication::arguments());
    if (command_line.action != CommandLine::Action::Run) return RunCommand(command_line);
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
