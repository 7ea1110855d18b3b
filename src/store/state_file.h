#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

#include "store/kept_state.h"

// The kept files on disk, in the given folder:
//   state-v2.json     the snapshot this program writes (store/state_format.h), named after
//                     its format so that an older program, which reads state.json, never
//                     sees it (nor moves it aside as unreadable)
//   state-v2.journal  the actions kept since the snapshot (store/journal_format.h)
//   state.json        the file of earlier versions (format 1): read when there is no
//                     snapshot of this program yet, never written. A newer program's file
//                     there is left as it is.

QString StateFilePath(const QString& folder);  // state.json
QString SnapshotPath(const QString& folder);   // state-v2.json
QString JournalPath(const QString& folder);    // state-v2.journal

struct LoadResult {
  enum class Outcome { Kept, NothingKept, Refused };
  Outcome outcome = Outcome::NothingKept;
  std::optional<KeptState> state;  // Kept
  QString path;                    // the file read (refused, or left as newer)
  QString reason;                  // Refused: what could not be read, one short sentence
  QString moved_to;                // Refused: where the bad file now is; empty if not moved
  QString move_error;              // Refused and not moved: why not
  // Kept from the snapshot and journal of this program: where writing may continue. When
  // `journal_continues` is false the next keep writes a new snapshot.
  std::uint64_t generation = 0;
  std::uint64_t records = 0;
  std::int64_t journal_bytes = 0;
  std::int64_t snapshot_bytes = 0;
  bool journal_continues = false;
  // One line for stderr besides a refusal: a newer program's file left alone, or actions of
  // the journal that were dropped. Empty if there is nothing to say.
  QString note;

  // Refused: one line for stderr naming the file, what was wrong and where it went.
  QString Line() const;
};

// Reads and checks the kept state: this program's snapshot and the journal that continues
// it, or else an earlier version's state.json. Nothing there: NothingKept. A file that is not
// a good kept state (a folder or other non-file in its place, unreadable, too large, damaged,
// hostile) is Refused and moved aside, beside it, as NAME.bad-<UTC time>, so that the next
// write can take its place; a state.json of a newer program is not damaged and stays. A
// journal's last record cut short by a kill, or any record that does not check, ends it
// there. Never blocks on a special file and reads at most the limits of store_limits.h.
// With `not_moved` (why this keeper may not write the folder: another copy of the program holds
// it, or its lock cannot be taken) nothing is moved: the refusal gives that reason instead.
LoadResult LoadKept(const QString& folder, const QString& not_moved = {});

// Renames the file or folder at `path` beside itself as NAME.bad-<UTC time> (with a suffix no
// other file has) and returns the new path; empty, with `error` saying why, when it cannot.
QString MoveAside(const QString& path, QString& error);

struct WriteResult {
  bool ok = false;
  QString error;  // when not ok: what failed
};

// Writes the whole snapshot through QSaveFile (a temporary file, synced, then renamed over
// the kept one, and the folder synced after the rename so that a power cut cannot undo it): a
// reader, a second copy of the program or the next start after a kill sees the old file or the
// new one, whole. Makes the folder if it is missing.
WriteResult WriteKept(const QString& folder, const QByteArray& bytes);

// Starts a new journal for the snapshot of `generation`, the same way.
WriteResult StartJournal(const QString& folder, std::uint64_t generation);

// Appends records to the journal and syncs them; kept open between appends.
class JournalAppender {
 public:
  ~JournalAppender() { Close(); }
  WriteResult Append(const QString& folder, const QByteArray& records);
  // After the journal was replaced: the next append opens the new one.
  void Close();

 private:
  int fd_ = -1;
};

// Removes temporary files of writes that were killed between linking and renaming them, if
// older than `min_age_seconds` (a younger one may belong to a copy of the program writing
// right now).
void RemoveStaleTemporaries(const QString& folder, int min_age_seconds = 600);
