#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "store/kept_state.h"

// The kept file on disk: state.json in the given folder.

QString StateFilePath(const QString& folder);

struct LoadResult {
  enum class Outcome { Kept, NothingKept, Refused };
  Outcome outcome = Outcome::NothingKept;
  std::optional<KeptState> state;  // Kept
  QString reason;                  // Refused: what could not be read, one short sentence
  QString moved_to;                // Refused: where the bad file now is; empty if not moved
  QString move_error;              // Refused and not moved: why not

  // Refused: one line for stderr naming the file, what was wrong and where it went.
  QString Line(const QString& path) const;
};

// Reads and checks the kept file. Nothing there: NothingKept. Anything that is not a good
// kept state (a folder or other non-file in its place, unreadable, too large, damaged,
// hostile, from a newer version) is Refused and moved aside, beside it, as
// state.json.bad-<UTC time>, so that the next write can take its place. Never blocks on a
// special file and reads at most store_limits::kMaxFileBytes + 1 bytes.
LoadResult LoadKept(const QString& folder);

struct WriteResult {
  bool ok = false;
  QString error;  // when not ok: what failed
};

// Writes the whole file through QSaveFile (a temporary file, synced, then renamed over the
// kept one): a reader, a second copy of the program or the next start after a kill sees the
// old file or the new one, whole. Makes the folder if it is missing.
WriteResult WriteKept(const QString& folder, const QByteArray& bytes);

// Removes temporary files of writes that were killed between linking and renaming them, if
// older than `min_age_seconds` (a younger one may belong to a copy of the program writing
// right now).
void RemoveStaleTemporaries(const QString& folder, int min_age_seconds = 600);
