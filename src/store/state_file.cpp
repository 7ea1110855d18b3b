#include "store/state_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "store/state_format.h"
#include "store/store_limits.h"

namespace {

constexpr char kFileName[] = "state.json";

// Renames the bad file (or folder) beside itself with a suffix no other file has.
QString MoveAside(const QString& path, QString& error) {
  const QString stamp = QDateTime::currentDateTimeUtc().toString("yyyyMMdd-HHmmss");
  for (int attempt = 1; attempt <= 100; ++attempt) {
    QString target = path + ".bad-" + stamp;
    if (attempt > 1) target += "-" + QString::number(attempt);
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

// What is wrong with the file before its contents are looked at; empty if it can be read.
QString ReadBytes(const QString& path, const QFileInfo& info, QByteArray& bytes) {
  if (info.isDir()) return "a folder stands in its place";
  if (!info.isFile()) return "it is not a regular file";
  if (info.size() > store_limits::kMaxFileBytes)
    return QString("it is larger than %1 bytes").arg(store_limits::kMaxFileBytes);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "it cannot be opened (" + file.errorString() + ")";
  bytes = file.read(store_limits::kMaxFileBytes + 1);
  if (file.error() != QFileDevice::NoError) return "it cannot be read (" + file.errorString() + ")";
  return {};
}

}  // namespace

QString StateFilePath(const QString& folder) {
  return QDir(folder).filePath(kFileName);
}

QString LoadResult::Line(const QString& path) const {
  QString line = "Zekor-Würfel: could not read the kept state " + path + ": " + reason + "; ";
  line += moved_to.isEmpty() ? "could not move it aside (" + move_error + ")"
                             : "moved it to " + moved_to;
  return line + "; starting afresh";
}

LoadResult LoadKept(const QString& folder) {
  const QString path = StateFilePath(folder);
  const QFileInfo info(path);
  LoadResult result;
  if (!info.exists() && !info.isSymLink()) return result;  // the first start

  QByteArray bytes;
  QString reason = ReadBytes(path, info, bytes);
  if (reason.isEmpty()) {
    DecodeResult decoded = Decode(bytes);
    if (decoded.state) {
      result.outcome = LoadResult::Outcome::Kept;
      result.state = std::move(decoded.state);
      return result;
    }
    reason = QString::fromStdString(decoded.error);
  }
  result.outcome = LoadResult::Outcome::Refused;
  result.reason = reason;
  result.moved_to = MoveAside(path, result.move_error);
  return result;
}

WriteResult WriteKept(const QString& folder, const QByteArray& bytes) {
  if (!QDir().mkpath(folder)) return {false, "the folder " + folder + " cannot be made"};
  QSaveFile file(StateFilePath(folder));
  // Unbuffered: a buffered QSaveFile flushes inside commit() and renames the temporary file
  // even when that flush failed (a full disk), publishing a cut file. Written directly, a
  // short or failed write shows here and the old file stays.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return {false, file.errorString()};
  // A short write is retried for the rest, so that a full disk reports its own error.
  qint64 done = 0;
  while (done < bytes.size()) {
    const qint64 wrote = file.write(bytes.constData() + done, bytes.size() - done);
    if (wrote <= 0) break;
    done += wrote;
  }
  if (done != bytes.size() || file.error() != QFileDevice::NoError) {
    const QString error = file.errorString();
    file.cancelWriting();
    return {false, error};
  }
  if (!file.commit()) return {false, file.errorString()};
  return {true, {}};
}

void RemoveStaleTemporaries(const QString& folder, int min_age_seconds) {
  static const QRegularExpression kTemporary(
      QRegularExpression::anchoredPattern(QString(kFileName) + "\\.[A-Za-z0-9]{6}"));
  const QDir dir(folder);
  const QDateTime cutoff = QDateTime::currentDateTimeUtc().addSecs(-min_age_seconds);
  for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden)) {
    if (kTemporary.match(entry.fileName()).hasMatch() && entry.lastModified() < cutoff)
      QFile::remove(entry.absoluteFilePath());
  }
}
