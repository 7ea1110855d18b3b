// Colours entered by hand: Ctrl+E opens the net of the puzzle shown, and "Übernehmen" is one
// request to the dispatcher that solves the painted puzzle off this thread and sets it up.
#include <QAction>
#include <QMenu>
#include <QRadioButton>

#include "app/colour_entry_dialog.h"
#include "app/facelet_words.h"
#include "app/main_window.h"
#include "app/puzzle_panel.h"
#include "solve/pieces/facelets.h"

namespace {

QString OutcomeMessage(Dispatcher::SetUpOutcome outcome, const SolveResult& result) {
  using Outcome = Dispatcher::SetUpOutcome;
  switch (outcome) {
    case Outcome::Unreachable:
      return UnreachableMessage(result.fault);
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

  dispatcher_.set_up = [this](Dispatcher::SetUpOutcome outcome, const SolveResult& result) {
    ColoursSetUp(outcome, result);
  };
  // The dialog follows the window: a choice of another puzzle closes it, and the puzzle chosen
  // stays as built (connected after the choice itself, so it runs once that is done).
  for (QRadioButton* radio : radios_) {
    connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
      if (checked && colour_dialog_ && colour_dialog_->isVisible() && shown_ &&
          colour_dialog_->Choice() != shown_->Choice())
        colour_dialog_->close();
    });
  }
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
    // The puzzle as the turns that play and wait leave it: the net waits for them.
    const auto load = [this] {
      const int n = shown_->Kind().n;
      const std::optional<FaceletSheet> sheet = SheetOf(state_->ModelGrid, n);
      colour_dialog_->Load(sheet ? *sheet : FaceletSheet::Blank(n), shown_->Choice());
      colour_dialog_->ShowWorking(dispatcher_.SettingUp());
    };
    if (dispatcher_.Idle()) {
      load();
    } else {
      colour_dialog_->LoadWhen(
          shown_->Choice(), [this] { return dispatcher_.Idle(); }, load);
    }
  }
  // Without a loop of its own: the puzzle keeps turning beneath it.
  colour_dialog_->show();
  colour_dialog_->raise();
  colour_dialog_->activateWindow();
}

void MainWindow::ApplyColours() {
  ColourEntryDialog* dialog = colour_dialog_;
  // Painted for another puzzle than the one shown: never handed on (the choice closed it).
  if (shown_->Choice() != dialog->Choice()) {
    dialog->close();
    return;
  }
  if (!dispatcher_.EnterColours(dialog->Painted(), dialog->Puzzle())) {
    dialog->ShowRefusedUntil("Gerade läuft eine Suche oder die Lösung; bitte gleich noch einmal.",
                             [this] { return !dispatcher_.Searching() && !state_->SolveRunning; });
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
