// Colours entered by hand: Ctrl+E opens the net of the puzzle shown, and "Übernehmen" is one
// request to the dispatcher that solves the painted puzzle off this thread and sets it up.
#include <QAction>
#include <QMenu>
#include <QRadioButton>

#include "app/colour_entry_dialog.h"
#include "app/main_window.h"
#include "app/puzzle_panel.h"
#include "solve/pieces/facelets.h"

namespace {

QString OutcomeMessage(Dispatcher::SetUpOutcome outcome, const SolveResult& result) {
  using Outcome = Dispatcher::SetUpOutcome;
  switch (outcome) {
    case Outcome::Unreachable:
      switch (result.fault) {
        case SolveFault::CornerTwist:
          return "Diesen Zustand erreicht keine Folge von Drehungen: eine Ecke ist in sich "
                 "verdreht.";
        case SolveFault::EdgeFlip:
          return "Diesen Zustand erreicht keine Folge von Drehungen: eine Kante ist gekippt.";
        case SolveFault::Parity:
          return "Diesen Zustand erreicht keine Folge von Drehungen: zwei Steine sind "
                 "vertauscht.";
        default:
          return "Diesen Zustand erreicht keine Folge von Drehungen.";
      }
    case Outcome::Cancelled:
      return "Abgebrochen: das Puzzle bleibt, wie es war.";
    case Outcome::NoAnswer:
      return "Der Löser fand keinen Weg zu diesem Zustand; das Puzzle bleibt, wie es war.";
    case Outcome::Done:
    case Outcome::Unchanged:
      break;
  }
  return {};
}

}  // namespace

void MainWindow::BuildColourEntry() {
  colour_entry_ = new QAction("Farben eingeben …", this);
  colour_entry_->setObjectName("enterColours");
  colour_entry_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  colour_entry_->setShortcutContext(Qt::WindowShortcut);
  colour_entry_->setShortcutVisibleInContextMenu(true);
  connect(colour_entry_, &QAction::triggered, this, [this] { OpenColourEntry(); });
  addAction(colour_entry_);
  menu_->addAction(colour_entry_);

  dispatcher_.rebuild = [this] { BuildChosenPuzzle(); };
  dispatcher_.set_up = [this](Dispatcher::SetUpOutcome outcome, const SolveResult& result) {
    ColoursSetUp(outcome, result);
  };
}

ColourEntryDialog* MainWindow::ColourEntry() const {
  return colour_dialog_;
}

void MainWindow::OpenColourEntry() {
  if (!shown_) return Refused();
  if (!colour_dialog_) {
    colour_dialog_ = new ColourEntryDialog(this);
    colour_dialog_->apply = [this] { ApplyColours(); };
    colour_dialog_->cancel_request = [this] { dispatcher_.Stop(); };
  }
  if (!colour_dialog_->isVisible()) {
    // The puzzle as it stands: "Übernehmen" at once changes nothing.
    const int n = shown_->Kind().n;
    const std::optional<FaceletSheet> sheet = SheetOf(state_->ModelGrid, n);
    colour_dialog_->Load(sheet ? *sheet : FaceletSheet::Blank(n), shown_->Choice());
    colour_dialog_->ShowWorking(dispatcher_.SettingUp());
  }
  // Without a loop of its own: the puzzle keeps turning beneath it.
  colour_dialog_->show();
  colour_dialog_->raise();
  colour_dialog_->activateWindow();
}

void MainWindow::ApplyColours() {
  ColourEntryDialog* dialog = colour_dialog_;
  // Painted for another puzzle than the one shown now: that puzzle is chosen again first.
  if (shown_->Choice() != dialog->Choice()) RadioOf(dialog->Choice())->setChecked(true);
  if (!dispatcher_.EnterColours(dialog->Sheet(), dialog->Puzzle())) {
    dialog->ShowOutcome("Gerade läuft eine Suche oder die Lösung; bitte gleich noch einmal.");
    return Refused();
  }
  dialog->ShowWorking(dispatcher_.SettingUp());
}

void MainWindow::ColoursSetUp(Dispatcher::SetUpOutcome outcome, const SolveResult& result) {
  if (!colour_dialog_) return;
  colour_dialog_->ShowWorking(false);
  if (outcome == Dispatcher::SetUpOutcome::Done || outcome == Dispatcher::SetUpOutcome::Unchanged) {
    colour_dialog_->accept();
    return;
  }
  colour_dialog_->ShowOutcome(OutcomeMessage(outcome, result));
}
