#include "store/state_keeper.h"

#include <QStandardPaths>

#include "store/state_file.h"
#include "store/state_format.h"

StateKeeper::StateKeeper(QString folder, std::FILE* err) : folder_(std::move(folder)), err_(err) {}

QString StateKeeper::DefaultFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString StateKeeper::FilePath() const {
  return StateFilePath(folder_);
}

void StateKeeper::Report(const QString& line) {
  if (!err_) return;
  std::fprintf(err_, "%s\n", line.toLocal8Bit().constData());
  std::fflush(err_);
}

std::optional<KeptState> StateKeeper::LoadAtStart(bool fresh) {
  if (fresh) return std::nullopt;
  RemoveStaleTemporaries(folder_);
  LoadResult loaded = LoadKept(folder_);
  if (loaded.outcome == LoadResult::Outcome::Refused) Report(loaded.Line(FilePath()));
  return std::move(loaded.state);
}

KeepOutcome StateKeeper::Keep(const PuzzleState& state, PuzzleChoice puzzle) {
  const CaptureResult captured = Capture(state, puzzle);
  const WriteResult written = captured.state
                                  ? WriteKept(folder_, Encode(*captured.state))
                                  : WriteResult{false, QString::fromStdString(captured.error)};
  if (written.ok) {
    failing_ = false;
    return {true, {}};
  }
  KeepOutcome outcome;
  if (!failing_) {
    failing_ = true;
    outcome.report = "Zekor-Würfel: could not keep the puzzle in " + FilePath() + ": " +
                     written.error + ". The program goes on; it keeps the puzzle again once " +
                     "writing works.";
    Report(outcome.report);
  }
  return outcome;
}
