// Keeping the puzzle shown between runs: restored at the first show, handed to the keeper
// after every completed action.
#include <QMessageBox>
#include <QRadioButton>

#include "app/main_window.h"
#include "store/kept_state.h"
#include "store/state_keeper.h"

namespace {

PuzzleChoice ChoiceOf(const PuzzlePanel* panel) {
  const QString name = panel->objectName();
  if (name == "zekor2") return PuzzleChoice::Cube2;
  if (name == "zekor4") return PuzzleChoice::Cube4;
  if (name == "walze") return PuzzleChoice::Cylinder;
  return PuzzleChoice::Cube3;
}

}  // namespace

bool MainWindow::RestoreKept() {
  if (!keeper_) return false;
  const std::optional<KeptState> kept = keeper_->LoadAtStart(fresh_);
  if (!kept) return false;
  QRadioButton* radios[] = {R1, R2, R3, R4};
  QRadioButton* radio = radios[static_cast<int>(kept->puzzle)];
  // Checked quietly: the selection that checking runs is made here once, then replaced by the
  // kept puzzle.
  for (QRadioButton* r : radios) r->blockSignals(true);
  radio->setChecked(true);
  for (QRadioButton* r : radios) r->blockSignals(false);
  R1C(radio);
  RestoreInto(*kept, *state_);
  shown_->ShowMoveCount(state_->MoveCount);
  shown_->Paint();
  return true;
}

void MainWindow::Keep() {
  if (!keeper_ || !shown_) return;
  keeper_->KeepInBackground(*state_, ChoiceOf(shown_));
  const QString report = keeper_->TakeReport();
  if (report.isEmpty()) return;
  // Said once until keeping works again; the program goes on without it.
  auto* box = new QMessageBox(QMessageBox::Warning, "Zekor-Würfel", report, QMessageBox::Ok, this);
  box->setObjectName("keepError");
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}
