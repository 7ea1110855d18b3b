// Keeping the puzzle shown between runs: restored at the first show, handed to the keeper
// after every completed action; a failed write is shown as soon as it has failed.
#include <QMessageBox>
#include <QMetaObject>
#include <QRadioButton>

#include "app/main_window.h"
#include "store/kept_state.h"
#include "store/state_keeper.h"

namespace {

const char* const kKeepLockedText =
    "Zekor-Würfel ist schon in einem anderen Fenster geöffnet. Dieses Fenster merkt sich "
    "nichts: was Sie hier drehen, ist nach dem Schließen verloren. Gemerkt wird nur im ersten "
    "Fenster.";

}  // namespace

bool MainWindow::RestoreKept() {
  if (!keeper_) return false;
  const std::optional<KeptState> kept = keeper_->LoadAtStart(fresh_);
  if (!keeper_->Keeping()) {
    keeper_->ReportNotKeeping();
    // Opened once the window is up, so that it opens over it.
    QMetaObject::invokeMethod(this, &MainWindow::ShowKeepLocked, Qt::QueuedConnection);
  }
  if (!kept) return false;
  // Checked quietly: the selection that checking runs is made here once, then replaced by the
  // kept puzzle.
  for (QRadioButton* r : radios_) r->blockSignals(true);
  RadioOf(kept->puzzle)->setChecked(true);
  for (QRadioButton* r : radios_) r->blockSignals(false);
  BuildChosenPuzzle();
  RestoreInto(*kept, *state_);
  keeper_->Adopt(*state_);
  shown_->ShowMoveCount(state_->MoveCount);
  shown_->Paint();
  return true;
}

void MainWindow::ConnectKeeper() {
  if (!keeper_) return;
  // The report comes on the keeper's thread; the box opens on the window's.
  keeper_->SetReportSink([this](const QString& report) {
    QMetaObject::invokeMethod(
        this, [this, report] { ShowKeepError(report); }, Qt::QueuedConnection);
  });
}

void MainWindow::ReleaseKeeper() {
  if (!keeper_) return;
  keeper_->SetReportSink({});
  // The last action's write is waited for; a failure can only go to stderr now.
  keeper_->Finish();
}

void MainWindow::Keep() {
  if (!keeper_ || !shown_) return;
  keeper_->KeepInBackground(*state_, shown_->Choice());
}

void MainWindow::ShowKeepError(const QString& report) {
  // Said once until keeping works again; the program goes on without it.
  auto* box = new QMessageBox(QMessageBox::Warning, "Zekor-Würfel", report, QMessageBox::Ok, this);
  box->setObjectName("keepError");
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

void MainWindow::ShowKeepLocked() {
  // Another window holds the data folder: this one shows the kept puzzle, and says at once that
  // what is done here goes when it closes. Nothing waits for the box.
  auto* box = new QMessageBox(QMessageBox::Information, "Zekor-Würfel", kKeepLockedText,
                              QMessageBox::Ok, this);
  box->setObjectName("keepLocked");
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}
