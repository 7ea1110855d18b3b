/*
 * Replays a journal onto the snapshot it continues and reports how far that went. The file is read
 * into one buffer, its header matched against the generation, and the rest split at newlines.
 * ApplyRecords decodes the lines in turn and feeds them to a KeptMirror, whose final state must
 * pass CheckKept before it replaces the snapshot in the result. A journal that is absent, too
 * large or of another generation gives the snapshot with no records.
 */
#include "store/journal_read.h"

#include <QFile>
#include <QFileInfo>
#include <vector>

#include "store/book_delta.h"
#include "store/journal_format.h"
#include "store/state_check.h"
#include "store/store_limits.h"

namespace {

// Applies the first `limit` good records; how many, and why it stopped if early. `dirty`: the
// mirror also holds the record that failed its checks.
std::uint64_t ApplyRecords(KeptMirror& mirror, const std::vector<QByteArrayView>& lines,
                           PuzzleChoice puzzle, std::uint64_t limit, std::string& stopped,
                           bool& dirty) {
  std::uint64_t applied = 0;
  for (const QByteArrayView line : lines) {
    if (applied == limit) break;
    const DecodedRecord record = DecodeRecord(line, puzzle);
    if (!record.delta) {
      stopped = record.error;
      break;
    }
    const BookDelta& d = *record.delta;
    // The sizes the books will have: what the delta leaves in place plus what it adds. With
    // history_same 40 and one new code the history must be recorded as 41.
    const JournalSizes after{d.history_same + d.history_front.size(),
                             d.log_same + d.log_tail.size(), d.undo_same + d.undo_tail.size(),
                             d.redo_same + d.redo_tail.size()};
    // Numbers run from 1 without gaps, so after two applied records only number 3 is accepted; a
    // repeated or lost line ends the replay.
    if (record.number != applied + 1 || after != record.sizes) {
      stopped = "a record does not follow the one before";
      break;
    }
    if (std::string e = mirror.Apply(d); !e.empty()) {
      stopped = e;
      break;
    }
    // This check runs after the delta went in, so on failure the mirror no longer matches
    // `applied` and the caller has to rebuild it.
    if (std::string e = mirror.CheckLatest(d); !e.empty()) {
      stopped = e;
      dirty = true;
      break;
    }
    ++applied;
  }
  return applied;
}

}  // namespace

JournalReplay ReplayJournal(const QString& path, std::uint64_t generation,
                            const KeptState& snapshot) {
  JournalReplay replay;
  replay.state = snapshot;
  const QFileInfo info(path);
  if (!info.isFile() || info.size() > store_limits::kMaxJournalBytes) return replay;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return replay;
  const QByteArray bytes = file.read(store_limits::kMaxJournalBytes + 1);
  const qsizetype header_end = bytes.indexOf('\n');
  if (header_end < 0 || ReadJournalHeader(QByteArrayView(bytes).first(header_end)) != generation)
    return replay;  // the journal of an earlier snapshot, left by a kill between the two

  // Views into `bytes`, which must outlive them.
  std::vector<QByteArrayView> lines;
  // The offset just past each line's newline, which turns a number of records into a length of the
  // journal.
  std::vector<qsizetype> ends;
  bool cut = false;
  for (qsizetype at = header_end + 1; at < bytes.size();) {
    const qsizetype end = bytes.indexOf('\n', at);
    if (end < 0) {
      cut = true;  // the last record, cut short by a kill or a full disk
      break;
    }
    lines.push_back(QByteArrayView(bytes).sliced(at, end - at));
    ends.push_back(end + 1);
    at = end + 1;
  }
  KeptMirror mirror;
  mirror.Reset(snapshot);
  std::string stopped;
  bool dirty = false;
  const std::uint64_t applied =
      ApplyRecords(mirror, lines, snapshot.puzzle, lines.size(), stopped, dirty);
  if (dirty) {
    // Starts again from the snapshot and stops before the record that failed, so that the mirror
    // holds exactly `applied` records.
    mirror.Reset(snapshot);
    std::string again;
    ApplyRecords(mirror, lines, snapshot.puzzle, applied, again, dirty);
  }
  KeptState state = mirror.State();
  // On failure replay.state is still the snapshot and records, bytes and continues keep their zero
  // values.
  if (std::string e = CheckKept(state); !e.empty()) {
    replay.note = QString("the actions kept after it do not agree with it (%1); dropped %2 of them")
                      .arg(QString::fromStdString(e))
                      .arg(lines.size());
    return replay;
  }
  replay.state = std::move(state);
  replay.records = applied;
  // With three records kept this is ends[2]; with none, the header line alone.
  replay.bytes = applied == 0 ? header_end + 1 : ends[applied - 1];
  // Anything left after `bytes`, a refused record or a cut line, rules out appending.
  replay.continues = stopped.empty() && !cut;
  if (!stopped.empty())
    replay.note = QString("dropped the last %1 kept actions: %2")
                      .arg(lines.size() - applied)
                      .arg(QString::fromStdString(stopped));
  return replay;
}
