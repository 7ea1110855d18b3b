// "Optimale Lösung" (Ctrl+Shift+O): the step-through panel follows the shortest answer. The
// search runs in the background for as long as it takes; the panel shows the short answer at
// once and each shorter one as it is found, and the panel and the window title say how far
// the search has come. Esc stops it and keeps the best answer found; a change of the puzzle
// stops it too (the dispatcher drops it), and the way shown is followed on as any other.
#include "app/main_window.h"
#include "app/step_panel.h"
#include "play/optimal_watch.h"

QString MainWindow::OptimalLine() const {
  const auto watch = dispatcher_.OptimalProgress();
  if (!watch) return {};
  const OptimalWatch::Seen seen = watch->Look();
  const int length = seen.best ? seen.best->FaceTurns() : -1;
  if (seen.proven && seen.best) {
    return length == 0 ? QString("Optimal: das Puzzle ist schon gelöst.")
                       : QString("Optimal: keine Lösung ist kürzer als diese mit %1 Drehungen.")
                             .arg(length);
  }
  if (dispatcher_.OptimalRunning()) {
    if (seen.table_share >= 0)
      return QString("Optimale Lösung: Tabellen werden aufgebaut, %1 %")
          .arg(static_cast<int>(seen.table_share * 100));
    if (seen.depth_done < 0) return "Optimale Lösung: die Suche beginnt …";
    return QString("Optimale Lösung: Tiefe %1 ganz durchsucht, Tiefe %2 zu %3 %")
        .arg(seen.depth_done)
        .arg(seen.depth_done + 1)
        .arg(static_cast<int>(seen.share * 100));
  }
  if (!seen.best) return {};
  // Stopped before the proof: what it has shown so far.
  if (seen.depth_done < 0)
    return QString("Suche abgebrochen: die beste gefundene Lösung hat %1 Drehungen.").arg(length);
  return QString(
             "Suche abgebrochen: die beste gefundene Lösung hat %1 Drehungen; keine hat %2 "
             "oder weniger.")
      .arg(length)
      .arg(seen.depth_done);
}

void MainWindow::ShowOptimalSearch() {
  if (!step_panel_ || !step_panel_->isVisible() || !shown_) return;
  const auto watch = dispatcher_.OptimalProgress();
  if (!watch) return;
  const OptimalWatch::Seen seen = watch->Look();
  // A better answer for the puzzle as it still stands, at rest: the panel follows it now.
  if (seen.best && seen.version != step_optimal_version_ &&
      seen.best->status == SolveResult::Status::Solved && seen.for_change &&
      *seen.for_change == state_->ChangeCount && dispatcher_.Idle()) {
    step_optimal_version_ = seen.version;
    step_panel_->SetWay(StepWay(state_->ModelGrid, shown_->Kind().n, seen.best->turns));
  }
  step_panel_->ShowOptimal(OptimalLine(), dispatcher_.OptimalRunning());
}
