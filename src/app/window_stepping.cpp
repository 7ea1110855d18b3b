// "Schritt für Schritt" (Ctrl+Shift+H): a short solution followed turn by turn in a panel
// beside the window. The panel's buttons are requests to the dispatcher like every other
// input; after every change at rest the window tells the panel where the puzzle stands, and
// the picture shows the next turn as an arrow while the panel is open. The way is kept in the
// data folder and found again on the kept puzzle at the next start.
#include <QAction>
#include <QMenu>
#include <QRadioButton>
#include <cstdio>
#include <functional>

#include "app/main_window.h"
#include "app/paint_box.h"
#include "app/solve_messages.h"
#include "app/stage_pieces.h"
#include "app/step_panel.h"
#include "solve/solve_choice.h"
#include "store/kept_way.h"
#include "store/state_keeper.h"

void MainWindow::BuildStepActions() {
  const auto add = [this](const QString& text, const char* name, QKeySequence key,
                          std::function<void()> open) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setShortcutVisibleInContextMenu(true);
    connect(action, &QAction::triggered, this, std::move(open));
    addAction(action);
    menu_->addAction(action);
    return action;
  };
  step_ = add("Schritt für Schritt …", "stepThrough",
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H), [this] { OpenStepPanel(); });
  learn_ = add("Lernen: Schicht für Schicht …", "learnLayers", QKeySequence(Qt::CTRL | Qt::Key_T),
               [this] { OpenStepPanel(true); });
  optimal_ = add("Optimale Lösung …", "optimalSolution",
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), [this] { OpenOptimalPanel(); });
}

StepPanel* MainWindow::Steps() const {
  return step_panel_;
}

void MainWindow::MakeStepPanel() {
  if (step_panel_) return;
  step_panel_ = new StepPanel(this);
  // The window's keys and shortcuts work in the panel too (Ctrl+Z, Ctrl+L, …).
  step_panel_->addActions(actions());
  step_panel_->turn = [this](const std::vector<Move>& moves) {
    const bool asked =
        moves.size() == 1 ? dispatcher_.Turn(moves.front()) : dispatcher_.TurnsAsOneStep(moves);
    if (!asked) Refused();
  };
  step_panel_->play = [this](const std::vector<Move>& moves) {
    if (!dispatcher_.Turns(moves)) Refused();
  };
  step_panel_->at_once = [this](const std::vector<Move>& moves) {
    if (!dispatcher_.TurnsAtOnce(moves)) Refused();
  };
  step_panel_->stop = [this] {
    const bool searching = step_panel_->Searching();
    dispatcher_.Stop();
    if (searching) step_panel_->EndWay("Die Suche wurde abgebrochen.");
  };
  step_panel_->optimal = [this] { OpenOptimalPanel(); };
  step_panel_->recompute = [this] { AskStepWay(); };
  step_panel_->back_to_way = [this] { BackToStepWay(); };
  step_panel_->changed = [this] {
    UpdateStepCue();
    KeepStepWay();
  };
  step_panel_->idle = [this] { return dispatcher_.Idle(); };
}

void MainWindow::OpenStepPanel(bool learning) {
  OpenStepPanelAs(learning, false);
}

void MainWindow::OpenOptimalPanel() {
  OpenStepPanelAs(false, true);
}

void MainWindow::OpenStepPanelAs(bool learning, bool optimal) {
  if (!shown_) return Refused();
  MakeStepPanel();
  // The shortest answer is searched again unless it is being searched or proven already.
  bool optimal_again = false;
  if (optimal && !dispatcher_.OptimalRunning()) {
    const auto watch = dispatcher_.OptimalProgress();
    optimal_again = !watch || !watch->Look().proven;
  }
  const bool method_changed =
      learning != step_learning_ || optimal != step_optimal_ || optimal_again;
  step_learning_ = learning;
  step_optimal_ = optimal;
  step_panel_->SetTitle(QString::fromUtf8(EntryOf(shown_->Choice()).caption), learning, optimal);
  const bool was_visible = step_panel_->isVisible();
  if (!was_visible) {
    // Beside the window, where it hides none of the puzzle.
    step_panel_->adjustSize();
    step_panel_->move(frameGeometry().topRight() + QPoint(8, 0));
  }
  step_panel_->show();
  step_panel_->raise();
  step_panel_->activateWindow();
  // A way the puzzle still lies on is followed on; otherwise a new one from here.
  const StepWay* way = step_panel_->Way();
  if (!was_visible || method_changed || !way || !way->OnWay() ||
      step_way_choice_ != shown_->Choice())
    AskStepWay();
}

void MainWindow::AskStepWay() {
  if (!step_panel_ || !shown_) return;
  step_way_choice_ = shown_->Choice();
  step_panel_->SetTitle(QString::fromUtf8(EntryOf(shown_->Choice()).caption), step_learning_,
                        step_optimal_);
  step_panel_->ShowOptimal({}, false);
  const SolvePuzzle puzzle = SolvePuzzleOf(shown_->Choice());
  if (step_optimal_ && puzzle != SolvePuzzle::Cube3 && puzzle != SolvePuzzle::Cylinder) {
    step_panel_->EndWay(
        "Die kürzeste Lösung sucht das Programm für den Zekor-Würfel und den Walzenwürfel; für "
        "dieses Puzzle zeigt „Schritt für Schritt“ (Strg+Umschalt+H) die kurze Lösung.");
    return;
  }
  step_optimal_version_ = 0;  // a new search's watch counts its answers from the start
  const auto use = step_learning_  ? Dispatcher::SolveUse::Learn
                   : step_optimal_ ? Dispatcher::SolveUse::Optimal
                                   : Dispatcher::SolveUse::Follow;
  if (dispatcher_.FindSolution(use, puzzle)) {
    step_panel_->ShowSearching({});
    return;
  }
  // Another search runs or the queue is full: asked again once the puzzle rests.
  step_panel_->ShowSearching({});
  step_retry_ = true;
}

void MainWindow::StepAnswered(const SolveResult& result) {
  if (!step_panel_ || !shown_) return;
  switch (result.status) {
    case SolveResult::Status::Solved:
      // The shortest answer may be on the panel already, found on the way to its proof.
      if (!step_optimal_ || !step_panel_->Way() || step_panel_->Way()->AllTurns() != result.turns)
        step_panel_->SetWay(StepWay(state_->ModelGrid, shown_->Kind().n, result.turns),
                            result.stages);
      if (step_optimal_) ShowOptimalSearch();
      break;
    case SolveResult::Status::Unreachable:
      step_panel_->EndWay(SolveFaultText(result.fault));
      break;
    case SolveResult::Status::Failed:
      if (result.memory_needed > 0) {
        step_panel_->EndWay(QString("Für die kürzeste Lösung fehlt freier Arbeitsspeicher: ihre "
                                    "Tabellen brauchen %1 MB.")
                                .arg(result.memory_needed >> 20));
        break;
      }
      step_panel_->EndWay(NoAnswerMessage(solver_->CacheFolder()));
      break;
    case SolveResult::Status::Cancelled:
      step_panel_->EndWay("Die Suche wurde abgebrochen.");
      break;
  }
}

void MainWindow::StepFollow() {
  if (!step_panel_ || !step_panel_->isVisible()) return;
  if (step_panel_->Searching()) {
    // A search refused, or its answer dropped because the puzzle changed: asked again.
    if (step_retry_ && dispatcher_.Idle() && !dispatcher_.Searching()) {
      step_retry_ = false;
      AskStepWay();
    }
    return;
  }
  step_panel_->Follow(state_->ModelGrid, dispatcher_.Idle());
  if (const StepWay* way = step_panel_->Way(); way && way->OnWay()) {
    step_undo_on_way_ = state_->UndoList.size();
    step_log_on_way_ = state_->MoveLog.size();
  }
}

void MainWindow::StepSearchChanged() {
  if (step_optimal_) ShowOptimalSearch();
  if (!step_panel_ || !step_panel_->isVisible() || !step_panel_->Searching()) return;
  if (dispatcher_.Searching()) {
    const double share = solver_->BuildShare();
    step_panel_->ShowSearching(
        share >= 0 ? QString("Tabellen werden aufgebaut, %1 %").arg(static_cast<int>(share * 100))
                   : QString());
    return;
  }
  // The search has ended. Its answer, if it has one for the puzzle as it stands, comes right
  // after this; one dropped for a puzzle that changed meanwhile is asked for again.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (!step_panel_ || !step_panel_->Searching() || dispatcher_.Searching()) return;
        if (dispatcher_.Idle()) {
          step_retry_ = false;
          AskStepWay();
        } else {
          step_retry_ = true;
        }
      },
      Qt::QueuedConnection);
}

void MainWindow::EndStepWay(const QString& why) {
  if (!step_panel_ || !step_panel_->isVisible()) return;
  if (!step_panel_->Way() && !step_panel_->Searching()) return;
  step_panel_->EndWay(why);
}

void MainWindow::BackToStepWay() {
  // The undo steps made since the puzzle left the way, if the undo list still holds them;
  // otherwise the quarter turns since then, taken back as one step.
  if (state_->UndoList.size() > step_undo_on_way_) {
    for (std::size_t k = state_->UndoList.size(); k > step_undo_on_way_; --k) {
      if (!dispatcher_.Undo()) return Refused();
    }
    return;
  }
  if (state_->MoveLog.size() <= step_log_on_way_) return Refused();
  std::vector<Move> back;
  for (std::size_t q = state_->MoveLog.size(); q > step_log_on_way_; --q)
    back.push_back(Inverse(state_->MoveLog[q - 1]));
  if (!dispatcher_.TurnsAsOneStep(back)) Refused();
}

void MainWindow::UpdateStepCue() {
  if (!shown_) return;
  const std::vector<Move> next = step_panel_ ? step_panel_->NextMoves() : std::vector<Move>{};
  std::optional<TurnCue> cue;
  if (!next.empty()) cue = TurnCue{next.front(), next.size() == 2};
  shown_->Picture()->SetTurnCue(cue);
  const bool teaching = step_panel_ && step_panel_->isVisible() && step_panel_->Way() &&
                        !step_panel_->Stages().empty();
  shown_->Picture()->SetPieceFilter(
      teaching
          ? StagePieces(*step_panel_->Way(), step_panel_->Stages(), step_panel_->CurrentStage())
          : PieceFilter{});
}

void MainWindow::KeepStepWay() {
  // Closing the window closes the panel too, which is no choice of the person's: it opens
  // again at the next start.
  if (!keeper_ || !keeper_->Keeping() || !step_panel_ || state_->Closing) return;
  std::optional<KeptWay> kept;
  if (const StepWay* way = step_panel_->Way()) {
    kept = KeptWay{step_way_choice_, way->AllTurns(), way->StartKey(), step_panel_->isVisible(),
                   step_panel_->Stages()};
  }
  if (kept == kept_way_) return;  // written once per change of the way, never per step
  // A way that cannot be written is said on stderr and tried again at its next change; the
  // puzzle itself is kept by the keeper either way.
  if (!WriteKeptWay(keeper_->Folder(), kept)) {
    std::fprintf(stderr, "zekor: could not write %s\n", qPrintable(KeptWayPath(keeper_->Folder())));
    return;
  }
  kept_way_ = kept;
}

void MainWindow::RestoreStepWay() {
  if (!keeper_ || fresh_ || !shown_) return;
  const std::optional<KeptWay> kept = ReadKeptWay(keeper_->Folder());
  if (!kept || !kept->open || kept->puzzle != shown_->Choice()) return;
  kept_way_ = kept;
  MakeStepPanel();
  step_way_choice_ = kept->puzzle;
  step_learning_ = !kept->stages.empty();
  step_optimal_ = false;  // kept as the way it is; a search for a shorter one is asked anew
  step_panel_->SetTitle(QString::fromUtf8(EntryOf(kept->puzzle).caption), step_learning_);
  std::optional<StepWay> way =
      StepWay::Resume(state_->ModelGrid, shown_->Kind().n, kept->turns, kept->start_look);
  step_panel_->adjustSize();
  step_panel_->move(frameGeometry().topRight() + QPoint(8, 0));
  step_panel_->show();
  if (way) {
    step_panel_->SetWay(std::move(*way), kept->stages);
  } else {
    step_panel_->EndWay(
        "Das Puzzle liegt nicht mehr auf dem gemerkten Lösungsweg. „Neu berechnen“ sucht einen "
        "neuen.");
  }
}
