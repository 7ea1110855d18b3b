/*
 * Keeps a puzzle's state on disk as a snapshot plus a journal of later changes. LoadAtStart reads
 * both, Adopt lets the caller's books continue from them, and KeepInBackground queues deltas that
 * WriterLoop passes to WriteBatch; Keep sends a whole state through the same WriteBatch on the
 * calling thread. mutex_ guards the queue and the flags. The mirror, the appender and the journal
 * counters belong to whichever side is writing, and idle_ with writing_ tells the others when that
 * has ended. When the chain of deltas breaks, whole_next_ makes the next hand-over carry
 * everything.
 */
#include "store/state_keeper.h"

#include <QRandomGenerator>
#include <QStandardPaths>
#include <algorithm>
#include <utility>

#include "puzzle/books.h"
#include "store/journal_format.h"
#include "store/state_check.h"
#include "store/state_format.h"
#include "store/store_limits.h"

StateKeeper::StateKeeper(QString folder, std::FILE* err)
    : folder_(std::move(folder)), err_(err), lock_(folder_) {}

QString StateKeeper::DefaultFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString StateKeeper::FilePath() const {
  return SnapshotPath(folder_);
}

QString StateKeeper::LockPath() const {
  return lock_.Path();
}

// Being locked out is final: locked_out_ answers each later call without trying the lock again.
// NotPossible leaves the flag clear, so the next write makes another attempt.
QString StateKeeper::TakeLock() {
  if (locked_out_) return HolderText();
  const FolderLock::Attempt attempt = lock_.Take();
  switch (attempt.outcome) {
    case FolderLock::Outcome::Held:
      if (!attempt.note.isEmpty()) Report("Zekor-Würfel: " + attempt.note + ".");
      return {};
    case FolderLock::Outcome::HeldElsewhere:
      holder_pid_ = attempt.holder_pid;
      locked_out_ = true;
      return HolderText();
    case FolderLock::Outcome::NotPossible:
      break;
  }
  return attempt.note;
}

QString StateKeeper::HolderText() const {
  QString holder = "another copy of the program";
  if (holder_pid_ > 0) holder += QString(" (process %1)").arg(holder_pid_.load());
  return folder_ + " is kept by " + holder;
}

void StateKeeper::ReportNotKeeping() {
  Report("Zekor-Würfel: " + HolderText() +
         "; this window shows the kept puzzle but keeps nothing of what is done in it.");
}

void StateKeeper::Report(const QString& line) {
  if (!err_) return;
  std::fprintf(err_, "%s\n", line.toLocal8Bit().constData());
  std::fflush(err_);
}

std::optional<KeptState> StateKeeper::LoadAtStart(bool fresh) {
  // Flush locks mutex_ itself, so it has to run before the guard below. Once it returns, the
  // queued writes are done and the mirror and journal counters can be set here.
  Flush();
  std::lock_guard lock(mutex_);
  // Stays set until Adopt clears it, so a caller that starts fresh or does not adopt the loaded
  // state hands over a whole one first.
  whole_next_ = true;
  const QString no_lock = TakeLock();
  if (fresh) return std::nullopt;
  const bool holding = no_lock.isEmpty();
  // Done only under the lock, since a temporary could otherwise belong to a keeper that is still
  // writing it.
  if (holding) RemoveStaleTemporaries(folder_);
  LoadResult loaded = LoadKept(folder_, no_lock);
  if (loaded.outcome == LoadResult::Outcome::Refused) Report(loaded.Line());
  // NothingKept with a note is told once per keeper, however often it loads; notes that come with
  // other outcomes are reported each time.
  const bool newer = loaded.outcome == LoadResult::Outcome::NothingKept && !loaded.note.isEmpty();
  if (!loaded.note.isEmpty() && !(newer && told_newer_)) Report(loaded.note);
  told_newer_ = told_newer_ || newer;
  if (!loaded.state) return std::nullopt;
  // Without the lock the first write, once the lock is taken, is a whole snapshot: the files
  // may have changed since they were read.
  if (!holding) return std::move(loaded.state);
  mirror_.Reset(*loaded.state);
  last_puzzle_ = loaded.state->puzzle;
  appender_.Close();
  journal_ok_ = loaded.journal_continues;
  records_ = loaded.records;
  journal_bytes_ = loaded.journal_bytes;
  snapshot_bytes_ = loaded.snapshot_bytes;
  return std::move(loaded.state);
}

void StateKeeper::Adopt(PuzzleState& state) {
  std::lock_guard lock(mutex_);
  // Without a valid mirror a later delta would have nothing to be applied to, so the next
  // hand-over stays whole.
  if (!mirror_.Valid()) return;
  MarkBooksTaken(state);
  whole_next_ = false;
}

KeepOutcome StateKeeper::Keep(const PuzzleState& state, PuzzleChoice puzzle) {
  std::unique_lock lock(mutex_);
  // Lets the earlier hand-overs finish first, so that this state is written after them.
  idle_.wait(lock, [this] { return pending_.empty() && !writing_; });
  if (!Keeping()) return {};
  if (const QString no_lock = TakeLock(); !no_lock.isEmpty()) {
    whole_next_ = true;
    return {false, Settle({false, no_lock})};
  }
  // Set before the mutex is released, so that Flush, Finish and another Keep go on waiting. The
  // release itself is needed because the failure paths of WriteBatch and WriteSnapshot lock
  // mutex_.
  writing_ = true;
  whole_next_ = true;  // the states handed over in the background no longer continue this one
  last_puzzle_ = puzzle;
  lock.unlock();
  // A whole state resets the mirror and forces a snapshot, so it does not matter if an earlier
  // failure emptied the mirror.
  std::deque<BookDelta> batch{WholeDelta(state, puzzle)};
  const Written written = WriteBatch(batch);
  lock.lock();
  writing_ = false;
  const QString report = Settle(written);
  idle_.notify_all();
  return {written.ok, report};
}

void StateKeeper::KeepInBackground(PuzzleState& state, PuzzleChoice puzzle) {
  bool whole = false;
  {
    std::lock_guard lock(mutex_);
    if (!Keeping()) return;
    // A delta only makes sense on top of the same puzzle, so a changed choice is handed over
    // whole.
    whole = whole_next_ || last_puzzle_ != puzzle;
    // Cleared at the hand-over, not once it is written; a failure that empties the mirror sets it
    // again.
    whole_next_ = false;
    last_puzzle_ = puzzle;
  }
  BookDelta delta = TakeDelta(state, puzzle, whole);
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(delta));
  // The thread starts with the first hand-over, so a keeper that only loads never has one.
  if (!writer_.joinable()) writer_ = std::thread(&StateKeeper::WriterLoop, this);
  wake_.notify_one();
}

StateKeeper::Written StateKeeper::WriteBatch(std::deque<BookDelta>& batch) {
  QByteArray records;
  std::uint64_t count = 0;
  bool snapshot = false;
  // What comes before the batch's last whole state is replaced by it.
  auto from = batch.begin();
  // For a batch of delta, whole, delta, the first is skipped, the second resets the mirror and the
  // third is applied on top.
  for (auto at = batch.begin(); at != batch.end(); ++at)
    if (at->whole) from = at;
  for (auto at = from; at != batch.end(); ++at) {
    const BookDelta& delta = *at;
    std::string error;
    if (delta.whole) {
      const std::optional<KeptState> kept = WholeState(delta);
      if (!kept) return {false, "the puzzle is not at rest"};
      mirror_.Reset(*kept);
      snapshot = true;
      records.clear();
      count = 0;
      continue;
    }
    // The mirror takes and checks each delta before anything of the batch reaches the disk, so one
    // bad delta keeps all the batch's records out of the journal.
    error = mirror_.Apply(delta);
    if (error.empty()) error = mirror_.CheckLatest(delta);
    if (!error.empty()) {
      // The next hand-over brings the whole state again.
      mirror_ = KeptMirror();
      std::lock_guard lock(mutex_);
      whole_next_ = true;
      return {false, QString::fromStdString(error)};
    }
    const JournalSizes sizes{mirror_.HistorySize(), mirror_.LogSize(), mirror_.UndoSize(),
                             mirror_.RedoSize()};
    // The sizes are those after this delta. count rises before it is added: with records_ at 5,
    // the batch's records are numbered 6, 7 and so on.
    records += EncodeRecord(records_ + ++count, delta, sizes);
  }
  // With a snapshot of 20,000 bytes the threshold is the minimum, 65,536: a journal of 65,000
  // bytes takes 500 more by appending, but 600 more lead to a new snapshot.
  const std::int64_t threshold = std::max(snapshot_bytes_, store_limits::kMinCompactBytes);
  if (snapshot || !journal_ok_ || journal_bytes_ + records.size() >= threshold)
    return WriteSnapshot();
  const WriteResult appended = appender_.Append(folder_, records);
  if (!appended.ok) {
    journal_ok_ = false;  // the journal may end in a cut record: the next write starts anew
    return {false, appended.error};
  }
  // Counted only after the append has succeeded, so that the next record number and the compaction
  // test match the file.
  records_ += count;
  journal_bytes_ += records.size();
  bytes_written_ += records.size();
  return {true, {}};
}

StateKeeper::Written StateKeeper::WriteSnapshot() {
  const KeptState kept = mirror_.State();
  // The same checks as at start, so that nothing is written that the next start refuses.
  if (std::string error = CheckKept(kept); !error.empty()) {
    mirror_ = KeptMirror();
    std::lock_guard lock(mutex_);
    whole_next_ = true;
    return {false, QString::fromStdString(error)};
  }
  const std::uint64_t generation = QRandomGenerator::global()->generate64();
  const QByteArray bytes = Encode(kept, generation);
  // Set again only when a new journal exists. If the write fails, the mirror still holds the
  // batch's changes, and the next write is a snapshot that includes them.
  journal_ok_ = false;
  if (const WriteResult written = WriteKept(folder_, bytes); !written.ok)
    return {false, written.error};
  // The appender must let go of the old journal before StartJournal puts a new one in its place.
  appender_.Close();
  bytes_written_ += bytes.size();
  ++snapshots_written_;
  snapshot_bytes_ = bytes.size();
  // Without a new journal the old one names another generation and is passed over: the
  // snapshot holds everything, and the next write tries again.
  if (StartJournal(folder_, generation).ok) {
    journal_ok_ = true;
    records_ = 0;
    journal_bytes_ = JournalHeader(generation).size();
    bytes_written_ += journal_bytes_;
  }
  return {true, {}};
}

// Callers hold mutex_. Of the results failed, failed, written, failed, the first and the last give
// a report, while last_failed_ follows each one for Finish.
QString StateKeeper::Settle(const Written& written) {
  last_failed_ = !written.ok;
  last_error_ = written.error;
  if (written.ok) {
    failing_ = false;
    return {};
  }
  if (failing_) return {};
  failing_ = true;
  const QString report = "Zekor-Würfel: could not keep the puzzle in " + FilePath() + ": " +
                         written.error + ". The program goes on; it keeps the puzzle again " +
                         "once writing works.";
  Report(report);
  return report;
}

void StateKeeper::WriterLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return !pending_.empty() || stopping_; });
    if (pending_.empty()) return;  // stopping, nothing left
    // Takes everything queued, so actions that arrived during a slow write go out together in one
    // append.
    std::deque<BookDelta> batch = std::move(pending_);
    pending_.clear();
    // The queue now looks empty although its work is still to be done; without this flag Flush
    // would return too early.
    writing_ = true;
    lock.unlock();
    // Nothing is written without the lock: the batch is dropped, and the next hand-over
    // brings the whole state.
    const QString no_lock = TakeLock();
    if (!no_lock.isEmpty()) mirror_ = KeptMirror();
    const Written written = no_lock.isEmpty() ? WriteBatch(batch) : Written{false, no_lock};
    lock.lock();
    if (!no_lock.isEmpty()) whole_next_ = true;
    const QString report = Settle(written);
    if (!report.isEmpty()) {
      unread_report_ = report;
      // The sink runs without mutex_, so it may call TakeReport. writing_ is still set, so a sink
      // that called Flush, Keep or Finish would wait for itself, and SetReportSink would lock
      // sink_mutex_ a second time.
      lock.unlock();
      {
        std::lock_guard sink_lock(sink_mutex_);
        if (sink_) sink_(report);
      }
      lock.lock();
    }
    writing_ = false;
    idle_.notify_all();
  }
}

void StateKeeper::Flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return pending_.empty() && !writing_; });
}

QString StateKeeper::TakeReport() {
  std::lock_guard lock(mutex_);
  return std::exchange(unread_report_, QString());
}

void StateKeeper::SetReportSink(std::function<void(const QString&)> sink) {
  std::lock_guard sink_lock(sink_mutex_);
  sink_ = std::move(sink);
}

bool StateKeeper::Finish() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return pending_.empty() && !writing_; });
  // Only the latest result counts: a failure followed by a successful write returns true.
  if (!last_failed_) return true;
  Report("Zekor-Würfel: the last actions could not be kept in " + FilePath() + " (" + last_error_ +
         "); the next start shows the puzzle as it was last kept.");
  return false;
}

StateKeeper::~StateKeeper() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    wake_.notify_one();
  }
  // The guard must have ended by now, because the writer needs mutex_ to see stopping_. It empties
  // the queue before it leaves, and a std::thread destroyed while joinable would terminate the
  // program.
  if (writer_.joinable()) writer_.join();
}
