/*
 * Loads and writes the kept state as a snapshot plus a journal of later actions. LoadKept lets the
 * snapshot decide if there is one, replaying the journal of the same generation onto it, and turns
 * to the earlier file only when there is none. Whole files go through WriteWhole, which replaces
 * them by a rename, while JournalAppender adds records to the journal in place. StartJournal has
 * to create the journal before the first append, and an open appender must be closed when the
 * journal is replaced.
 */
#include "store/state_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "store/journal_format.h"
#include "store/journal_read.h"
#include "store/state_format.h"
#include "store/store_limits.h"

namespace {

constexpr char kFileName[] = "state.json";
constexpr char kSnapshotName[] = "state-v2.json";
constexpr char kJournalName[] = "state-v2.journal";

// What is wrong with the file before its contents are looked at; empty if it can be read.
QString ReadBytes(const QString& path, const QFileInfo& info, QByteArray& bytes) {
  if (info.isDir()) return "a folder stands in its place";
  // Refused before opening, because opening a pipe, for one, could wait for a writer that never
  // comes.
  if (!info.isFile()) return "it is not a regular file";
  if (info.size() > store_limits::kMaxFileBytes)
    return QString("it is larger than %1 bytes").arg(store_limits::kMaxFileBytes);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "it cannot be opened (" + file.errorString() + ")";
  // One byte more than the limit is asked for, so that a file that grew since the size test
  // arrives too large and Decode refuses it, instead of being read as a cut one.
  bytes = file.read(store_limits::kMaxFileBytes + 1);
  if (file.error() != QFileDevice::NoError) return "it cannot be read (" + file.errorString() + ")";
  return {};
}

}  // namespace

// Tries "NAME.bad-<stamp>", then the same with "-2" up to "-100". Only a taken name leads to
// another attempt; a failed rename ends the search at once with the system's reason.
QString MoveAside(const QString& path, QString& error) {
  const QString stamp = QDateTime::currentDateTimeUtc().toString("yyyyMMdd-HHmmss");
  for (int attempt = 1; attempt <= 100; ++attempt) {
    QString target = path + ".bad-" + stamp;
    if (attempt > 1) target += "-" + QString::number(attempt);
    // rename would replace a file already there, so taken names are passed over. A dangling link
    // does not count as existing and is asked for separately.
    const QFileInfo info(target);
    if (info.exists() || info.isSymLink()) continue;
    // rename(2) moves a folder as well as a file, and says why it could not.
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) ==
        0)
      return target;
    error = QString::fromLocal8Bit(std::strerror(errno));
    return {};
  }
  error = "too many bad files of this second beside it";
  return {};
}

QString StateFilePath(const QString& folder) {
  return QDir(folder).filePath(kFileName);
}

QString SnapshotPath(const QString& folder) {
  return QDir(folder).filePath(kSnapshotName);
}

QString JournalPath(const QString& folder) {
  return QDir(folder).filePath(kJournalName);
}

QString LoadResult::Line() const {
  QString line = "Zekor-Würfel: could not read the kept state " + path + ": " + reason + "; ";
  line += moved_to.isEmpty() ? "could not move it aside (" + move_error + ")"
                             : "moved it to " + moved_to;
  return line + "; starting afresh";
}

namespace {

QString MoveAsideIf(const QString& not_moved, const QString& path, QString& error) {
  if (not_moved.isEmpty()) return MoveAside(path, error);
  error = not_moved;
  return {};
}

// Reads and decodes one file; fills `result` with the refusal if it is no kept state.
std::optional<DecodeResult> ReadState(const QString& path, const QString& not_moved,
                                      LoadResult& result) {
  const QFileInfo info(path);
  QByteArray bytes;
  QString reason = ReadBytes(path, info, bytes);
  if (reason.isEmpty()) {
    DecodeResult decoded = Decode(bytes);
    // A newer version comes back without a state and without being moved, since the two callers
    // treat it differently: LoadKept refuses it under the snapshot's name but leaves it in place
    // under the earlier one.
    if (decoded.state || decoded.newer_version) {
      result.snapshot_bytes = bytes.size();
      return decoded;
    }
    reason = QString::fromStdString(decoded.error);
  }
  result.outcome = LoadResult::Outcome::Refused;
  result.path = path;
  result.reason = reason;
  result.moved_to = MoveAsideIf(not_moved, path, result.move_error);
  return std::nullopt;
}

// A dangling link counts as there. ReadBytes then refuses it as no regular file, whereas a plain
// exists() would make it look like a first start.
bool Exists(const QString& path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

}  // namespace

LoadResult LoadKept(const QString& folder, const QString& not_moved) {
  LoadResult result;
  const QString snapshot = SnapshotPath(folder);
  if (Exists(snapshot)) {
    std::optional<DecodeResult> decoded = ReadState(snapshot, not_moved, result);
    // A refused snapshot ends the load even if an earlier state.json lies beside it, so an older
    // puzzle does not quietly take the place of the lost one.
    if (!decoded) return result;
    if (!decoded->state) {  // a newer version under this program's own name: not ours
      result.outcome = LoadResult::Outcome::Refused;
      result.path = snapshot;
      result.reason = QString::fromStdString(decoded->error);
      result.moved_to = MoveAsideIf(not_moved, snapshot, result.move_error);
      return result;
    }
    JournalReplay replay = ReplayJournal(JournalPath(folder), decoded->generation, *decoded->state);
    result.outcome = LoadResult::Outcome::Kept;
    // The state is taken from the replay and not from the snapshot, because the replay's result
    // includes the journal's actions.
    result.state = std::move(replay.state);
    result.generation = decoded->generation;
    result.records = replay.records;
    result.journal_bytes = replay.bytes;
    result.journal_continues = replay.continues;
    if (!replay.note.isEmpty())
      result.note = "Zekor-Würfel: in the kept state " + JournalPath(folder) + ": " + replay.note;
    return result;
  }
  const QString earlier = StateFilePath(folder);
  if (!Exists(earlier)) return result;  // the first start
  std::optional<DecodeResult> decoded = ReadState(earlier, not_moved, result);
  if (!decoded) return result;
  // The outcome stays NothingKept, so the program starts afresh, and the note tells why.
  if (decoded->newer_version) {
    result.path = earlier;
    result.note = "Zekor-Würfel: " + earlier + " was " + QString::fromStdString(decoded->error) +
                  "; it stays as it is, and this " + "version keeps its puzzle in " + snapshot;
    return result;
  }
  // No journal belongs to this file, so generation stays 0 and journal_continues false, which
  // makes the next keep write a snapshot. From then on that snapshot is found first.
  result.outcome = LoadResult::Outcome::Kept;  // an earlier version's: carried over as it is
  result.state = std::move(decoded->state);
  return result;
}

namespace {

// Syncs the folder itself, so that a rename into it survives a power cut. A file system that
// cannot sync a folder (EINVAL) has nothing to sync there.
QString SyncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return QString::fromLocal8Bit(std::strerror(errno));
  QString error;
  if (::fsync(fd) != 0 && errno != EINVAL)
    error = "the folder could not be synced (" + QString::fromLocal8Bit(std::strerror(errno)) + ")";
  ::close(fd);
  return error;
}

WriteResult WriteWhole(const QString& folder, const QString& path, const QByteArray& bytes) {
  if (!QDir().mkpath(folder)) return {false, "the folder " + folder + " cannot be made"};
  QSaveFile file(path);
  // Unbuffered: a buffered QSaveFile flushes inside commit() and renames the temporary file
  // even when that flush failed (a full disk), publishing a cut file. Written directly, a
  // short or failed write shows here and the old file stays.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return {false, file.errorString()};
  // A short write is retried for the rest, so that a full disk reports its own error.
  qint64 done = 0;
  while (done < bytes.size()) {
    const qint64 wrote = file.write(bytes.constData() + done, bytes.size() - done);
    // Leaves the loop on an error and also when nothing was taken, which would otherwise repeat
    // forever; the comparison of done with the size below then reports it.
    if (wrote <= 0) break;
    done += wrote;
  }
  if (done != bytes.size() || file.error() != QFileDevice::NoError) {
    const QString error = file.errorString();
    file.cancelWriting();
    return {false, error};
  }
  if (!file.commit()) return {false, file.errorString()};
  // Runs after the rename, so a failure here means the new file is in place but may not outlast a
  // power cut.
  if (const QString error = SyncFolder(folder); !error.isEmpty()) return {false, error};
  return {true, {}};
}

}  // namespace

WriteResult WriteKept(const QString& folder, const QByteArray& bytes) {
  return WriteWhole(folder, SnapshotPath(folder), bytes);
}

WriteResult StartJournal(const QString& folder, std::uint64_t generation) {
  return WriteWhole(folder, JournalPath(folder), JournalHeader(generation));
}

// Opens the journal on first use and without O_CREAT: a missing journal is an error, not a new
// file lacking its header. The loop carries on after partial writes, and success is reported only
// once the data is synced.
WriteResult JournalAppender::Append(const QString& folder, const QByteArray& records) {
  if (fd_ < 0) {
    fd_ =
        ::open(QFile::encodeName(JournalPath(folder)).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd_ < 0) return {false, QString::fromLocal8Bit(std::strerror(errno))};
  }
  qsizetype done = 0;
  while (done < records.size()) {
    const ssize_t wrote =
        ::write(fd_, records.constData() + done, static_cast<std::size_t>(records.size() - done));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      // A write of 0 bytes sets no errno, so a full disk is reported in its place. The text is
      // made before Close, since closing may overwrite errno.
      const QString error = QString::fromLocal8Bit(std::strerror(wrote < 0 ? errno : ENOSPC));
      Close();
      return {false, error};
    }
    done += wrote;
  }
  if (::fdatasync(fd_) != 0) {
    const QString error = QString::fromLocal8Bit(std::strerror(errno));
    Close();
    return {false, error};
  }
  return {true, {}};
}

// May be called repeatedly, as the destructor does after an explicit call. After a rename an open
// descriptor still refers to the replaced file, so appends without this would go to a journal
// nobody reads.
void JournalAppender::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void RemoveStaleTemporaries(const QString& folder, int min_age_seconds) {
  // Matches a kept name, a dot and exactly six letters or digits, as in "state.json.aB3xY9", the
  // way QSaveFile names its temporaries. Files moved aside do not match, because of the hyphens
  // and length of ".bad-<stamp>".
  static const QRegularExpression kTemporary(
      QRegularExpression::anchoredPattern("(state\\.json|state-v2\\.json|state-v2\\.journal)"
                                          "\\.[A-Za-z0-9]{6}"));
  const QDir dir(folder);
  const QDateTime cutoff = QDateTime::currentDateTimeUtc().addSecs(-min_age_seconds);
  for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden)) {
    if (kTemporary.match(entry.fileName()).hasMatch() && entry.lastModified() < cutoff)
      QFile::remove(entry.absoluteFilePath());
  }
}
