#include "store/state_keeper.h"

#include <QStandardPaths>
#include <utility>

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
  Flush();  // an older background write must not land after this one
  return KeepNow(state, puzzle);
}

KeepOutcome StateKeeper::KeepNow(const PuzzleState& state, PuzzleChoice puzzle) {
  const CaptureResult captured = Capture(state, puzzle);
  const WriteResult written = captured.state
                                  ? WriteKept(folder_, Encode(*captured.state))
                                  : WriteResult{false, QString::fromStdString(captured.error)};
  std::lock_guard lock(mutex_);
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

void StateKeeper::KeepInBackground(const PuzzleState& state, PuzzleChoice puzzle) {
  auto copy = std::make_unique<PuzzleState>(state);
  std::lock_guard lock(mutex_);
  pending_ = std::move(copy);
  pending_puzzle_ = puzzle;
  if (!writer_.joinable()) writer_ = std::thread(&StateKeeper::WriterLoop, this);
  wake_.notify_one();
}

void StateKeeper::WriterLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return pending_ || stopping_; });
    if (!pending_) return;  // stopping, nothing left
    const std::unique_ptr<PuzzleState> state = std::move(pending_);
    const PuzzleChoice puzzle = pending_puzzle_;
    writing_ = true;
    lock.unlock();
    const KeepOutcome outcome = KeepNow(*state, puzzle);
    lock.lock();
    writing_ = false;
    if (!outcome.report.isEmpty()) unread_report_ = outcome.report;
    idle_.notify_all();
  }
}

void StateKeeper::Flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !pending_ && !writing_; });
}

QString StateKeeper::TakeReport() {
  std::lock_guard lock(mutex_);
  return std::exchange(unread_report_, QString());
}

StateKeeper::~StateKeeper() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    wake_.notify_one();
  }
  if (writer_.joinable()) writer_.join();
}
