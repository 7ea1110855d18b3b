// Short solutions in the window: Ctrl+L plays one, Ctrl+H its first turn, Ctrl+Shift+L copies
// it. The search is a request to the dispatcher and runs off this thread; the cursor shows it
// runs, Esc cancels it, and an answer for a state that has since changed is dropped there.
// While the solver builds its tables the window title says how far it has come.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include "app/facelet_words.h"
#include "app/main_window.h"
#include "app/puzzle_table.h"
#include "app/solve_messages.h"
#include "app/thread_mailbox.h"
#include "puzzle/notation.h"
#include "solve/solve_choice.h"

QString SolveFaultText(SolveFault fault) {
  switch (fault) {
    case SolveFault::CornerTwist:
    case SolveFault::EdgeFlip:
    case SolveFault::Parity:
      return UnreachableMessage(fault);
    case SolveFault::NotPieces:
    case SolveFault::None:
      break;
  }
  return "Das Puzzle lässt sich nicht lösen: ein Stein liegt nicht an seinem Platz oder "
         "gleicht keinem Stein des Puzzles.";
}

namespace {

// How often the title looks at a table build's progress.
constexpr int kProgressEveryMs = 250;
// How long the title says that tables cannot be kept.
constexpr int kWriteFailureShownMs = 10000;
}  // namespace

// A search that found nothing even with its tables rebuilt: they are damaged where they are
// kept, or (kept in memory only) until the program starts again.
QString NoAnswerMessage(const std::filesystem::path& cache_folder) {
  const QString message = "Der Löser hat keine Lösung gefunden: seine Tabellen sind beschädigt. ";
  if (cache_folder.empty()) return message + "Bitte das Programm neu starten.";
  return message + QString(
                       "Bitte das Programm beenden, den Ordner „%1“ löschen und es erneut "
                       "versuchen.")
                       .arg(QString::fromStdString(cache_folder.string()));
}

void MainWindow::SetUpSolving(Solver* solver) {
  if (!solver) {
    own_solver_ = std::make_unique<Solver>();
    solver = own_solver_.get();
  }
  solver_ = solver;
  // The answer waits in the mailbox until this thread takes it; the runner, destroyed first,
  // closes the way back, so a late answer goes nowhere; a cancelled search ends on its own.
  mailbox_ = new ThreadMailbox(this);
  progress_timer_ = new QTimer(this);
  progress_timer_->setInterval(kProgressEveryMs);
  connect(progress_timer_, &QTimer::timeout, this, [this] { ShowBuildProgress(); });
  search_ = std::make_unique<SearchRunner>(
      *solver, [mailbox = mailbox_](std::function<void()> f) { mailbox->Post(std::move(f)); });
  dispatcher_.UseSearch(search_.get());
  dispatcher_.answered = [this](Dispatcher::SolveUse use, const SolveResult& result) {
    SolutionAnswered(use, result);
  };
  dispatcher_.search_changed = [this] { ShowSearching(); };
}

void MainWindow::BuildSolveActions() {
  const auto add = [this](const QString& text, const QString& name, QKeySequence key,
                          Dispatcher::SolveUse use) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, use] { AskSolution(use); });
    addAction(action);
    menu_->addAction(action);
    return action;
  };
  using Use = Dispatcher::SolveUse;
  solve_ = add("Kurze Lösung", "shortSolution", QKeySequence(Qt::CTRL | Qt::Key_L), Use::Play);
  hint_ = add("Tipp", "hint", QKeySequence(Qt::CTRL | Qt::Key_H), Use::Hint);
  copy_solution_ = add("Kurze Lösung kopieren", "copyShortSolution",
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), Use::Copy);
}

void MainWindow::UpdateSolveActions() {
  const bool solvable = shown_ != nullptr;
  for (QAction* action : {solve_, hint_, copy_solution_}) {
    if (action) action->setEnabled(solvable);
  }
}

void MainWindow::AskSolution(Dispatcher::SolveUse use) {
  if (!shown_) return Refused();
  if (!dispatcher_.FindSolution(use, SolvePuzzleOf(shown_->Choice()))) Refused();
}

void MainWindow::SolutionAnswered(Dispatcher::SolveUse use, const SolveResult& result) {
  if (use == Dispatcher::SolveUse::Follow || use == Dispatcher::SolveUse::Learn)
    return StepAnswered(result);
  if (result.status == SolveResult::Status::Solved) {
    if (use == Dispatcher::SolveUse::Copy)
      QApplication::clipboard()->setText(
          QString::fromStdString(FormatMoves(result.Moves(), shown_->Kind().n)));
    return;
  }
  QString message;
  if (result.status == SolveResult::Status::Unreachable) {
    message = SolveFaultText(result.fault);
  } else if (result.status == SolveResult::Status::Failed) {
    message = NoAnswerMessage(solver_->CacheFolder());
  } else {
    return;  // cancelled: Esc or a change of state asked for it
  }
  // Window-modal without a local event loop, like the notation's messages.
  auto* box = new QMessageBox(QMessageBox::Warning, "Kurze Lösung", message, QMessageBox::Ok, this);
  box->setObjectName("solveError");
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

void MainWindow::ShowSearching() {
  const bool searching = dispatcher_.Searching();
  mailbox_->Watch(searching);
  if (searching) {
    setCursor(Qt::BusyCursor);
    progress_timer_->start();
  } else {
    unsetCursor();
    progress_timer_->stop();
    ShowBuildProgress();
  }
  StepSearchChanged();
}

void MainWindow::ShowBuildProgress() {
  const double share = dispatcher_.Searching() ? solver_->BuildShare() : -1.0;
  StepSearchChanged();
  if (share >= 0) {
    setWindowTitle(QString("%1 – Tabellen für die kurze Lösung: %2 % (Esc bricht ab)")
                       .arg(kWindowTitle)
                       .arg(static_cast<int>(share * 100)));
    return;
  }
  if (dispatcher_.OptimalRunning()) {
    setWindowTitle(QString("%1 – %2 (Esc bricht ab)").arg(kWindowTitle, OptimalLine()));
    return;
  }
  // Another program builds the same tables; at the wait's limit this one builds them itself.
  if (dispatcher_.Searching() && solver_->WaitingForOtherBuild()) {
    setWindowTitle(QString("%1 – Tabellen für die kurze Lösung: ein anderes Programm baut sie "
                           "gerade auf (Esc bricht ab)")
                       .arg(kWindowTitle));
    return;
  }
  if (solver_->TakeWriteFailure() && !told_write_failure_) {
    told_write_failure_ = true;
    setWindowTitle(QString("%1 – Tabellen lassen sich nicht im Zwischenspeicher ablegen und "
                           "werden bei jedem Start neu aufgebaut")
                       .arg(kWindowTitle));
    showing_write_failure_ = true;
    QTimer::singleShot(kWriteFailureShownMs, this, [this] {
      showing_write_failure_ = false;
      ShowBuildProgress();
    });
    return;
  }
  if (!showing_write_failure_) setWindowTitle(kWindowTitle);
}
