#pragma once

#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "puzzle/puzzle_choice.h"
#include "puzzle/state.h"
#include "store/book_delta.h"
#include "store/folder_lock.h"
#include "store/kept_state.h"
#include "store/state_file.h"

struct KeepOutcome {
  bool kept = false;
  // Set on the first failure after a success (or since the start): the text for the one
  // message box. Later failures in a row stay quiet; a success re-arms it.
  QString report;
};

// What the window uses to keep the puzzle between runs, over one folder. Each action is
// appended to a journal as what it changed; once the journal outgrows the snapshot, the whole
// state is written anew and the journal starts again, so the bytes written per action stay
// the same on average however long the session (store/state_file.h).
//
// One keeper at a time writes to a folder: the first to start or keep takes the lock on
// state.lock there and holds it for its whole life (store/folder_lock.h). Another keeper on the
// same folder, in this process or another, still reads the kept state at start but writes
// nothing, neither to the kept files nor beside them, so that the two never drop or overwrite
// each other's actions. Whatever a live keeper does not hold is taken over, with one line. Where
// no lock can be taken (a folder this user may not write), nothing is written either: the first
// keep says so once, and each later write tries the lock first.
class StateKeeper {
 public:
  // `err` receives the one-line reports (stderr in the program, a file in tests).
  explicit StateKeeper(QString folder, std::FILE* err = stderr);
  // Writes what was handed to KeepInBackground and not yet written, then ends the thread.
  ~StateKeeper();
  StateKeeper(const StateKeeper&) = delete;
  StateKeeper& operator=(const StateKeeper&) = delete;

  // Qt's application data folder, QStandardPaths::AppDataLocation; needs the application
  // name set first.
  static QString DefaultFolder();

  const QString& Folder() const { return folder_; }
  QString FilePath() const;  // the snapshot this program writes
  QString LockPath() const;  // state.lock, held while this keeper writes the folder

  // False once another keeper holds the folder's lock: then everything this keeper is handed
  // is dropped. Decided at LoadAtStart or at the first keep, whichever comes first; true
  // before that, and while no lock can be taken at all (whose keeps fail and are reported as
  // failed writes, until the lock is taken).
  bool Keeping() const { return !locked_out_; }
  // One line on `err`: the folder is held by another keeper, so this one keeps nothing.
  void ReportNotKeeping();

  // At start, before the first picture; takes the folder's lock (see Keeping) for both. With
  // `fresh` (zekor --fresh) nothing is read and the kept files are left alone, to be replaced by
  // the first action. Otherwise the kept state, or nothing on the first start; a bad file is moved
  // aside with one line on `err`, and the program starts as on the first start. A newer program's
  // state.json stays, with one line.
  std::optional<KeptState> LoadAtStart(bool fresh);
  // After RestoreInto(what LoadAtStart returned, state): the state's books continue the kept
  // ones, so that the next keep hands over only what changes.
  void Adopt(PuzzleState& state);

  // Checks and writes the whole state here and now (a new snapshot). A failure goes to `err`
  // and into the outcome's report once, until a write succeeds again.
  KeepOutcome Keep(const PuzzleState& state, PuzzleChoice puzzle);

  // After every completed action (never in the middle of one): takes what changed since the
  // last hand-over (copying only that, and resetting the state's marks) and leaves checking,
  // encoding and the synced write to the keeper's own thread, so that the next animation
  // frame does not wait for the disk. Every action handed over is written, in order.
  void KeepInBackground(PuzzleState& state, PuzzleChoice puzzle);
  // Waits until everything handed over is written or has failed.
  void Flush();
  // The report of a failed background write, once (as KeepOutcome::report); empty otherwise.
  QString TakeReport();
  // Called on the keeper's thread with that report as soon as the write has failed. Set to
  // nothing to stop; returns only once a call in progress has ended.
  void SetReportSink(std::function<void(const QString&)> sink);
  // At the end: waits for the last write and says on `err` if it failed. True if all was kept.
  bool Finish();

  // For the benchmark: bytes written to the kept files so far, and snapshots written.
  std::int64_t BytesWritten() const { return bytes_written_; }
  std::int64_t SnapshotsWritten() const { return snapshots_written_; }

 private:
  struct Written {
    bool ok = false;
    QString error;
  };
  Written WriteBatch(std::deque<BookDelta>& batch);
  Written WriteSnapshot();
  // Records the result of a write; the report for the first failure in a row.
  QString Settle(const Written& written);
  void Report(const QString& line);
  void WriterLoop();
  // Takes the folder's lock unless held (on the writing side); says on `err` what it took over.
  // Empty when held; otherwise why nothing may be written: another keeper holds the folder, or
  // no lock can be taken now.
  QString TakeLock();
  QString HolderText() const;

  QString folder_;
  std::FILE* err_;
  // Declared first of the writing side, so that it is let go last.
  FolderLock lock_;

  // Only the writing side (the keeper's thread, or Keep and LoadAtStart while it is idle).
  KeptMirror mirror_;
  JournalAppender appender_;
  bool journal_ok_ = false;  // appending may continue the journal on disk
  std::uint64_t records_ = 0;
  std::int64_t journal_bytes_ = 0;
  std::int64_t snapshot_bytes_ = 0;
  std::atomic<std::int64_t> bytes_written_ = 0;
  std::atomic<std::int64_t> snapshots_written_ = 0;

  std::mutex mutex_;        // guards everything below
  bool whole_next_ = true;  // the next hand-over takes the whole state
  std::optional<PuzzleChoice> last_puzzle_;
  bool failing_ = false;
  bool last_failed_ = false;
  QString last_error_;
  bool told_newer_ = false;
  QString unread_report_;
  std::deque<BookDelta> pending_;
  bool writing_ = false;
  bool stopping_ = false;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::thread writer_;

  std::atomic<bool> locked_out_ = false;
  std::atomic<long long> holder_pid_ = 0;  // the other keeper's process, when locked out

  std::mutex sink_mutex_;
  std::function<void(const QString&)> sink_;
};
