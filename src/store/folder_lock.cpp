#include "store/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

#include "store/state_file.h"

namespace {

constexpr char kLockName[] = "state.lock";
// Tries of the whole take before giving up: each retry follows a holder that removed its file
// as it ended, or a name cleared of something that was no lock file.
constexpr int kTakeTries = 8;

// What a holder writes: QLockFile's format (process id, program, host, machine and boot ids),
// so that an older copy of the program, which reads it, sees a live holder while this one runs
// and a dead one after a crash.
QByteArray HolderInfo() {
  const QString program = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).fileName();
  return QByteArray::number(static_cast<long long>(::getpid())) + '\n' + program.toUtf8() + '\n' +
         QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
         QSysInfo::bootUniqueId() + '\n';
}

QByteArray ReadStart(int fd) {
  char buffer[512];
  const ssize_t got = ::pread(fd, buffer, sizeof buffer, 0);
  return got > 0 ? QByteArray(buffer, static_cast<qsizetype>(got)) : QByteArray();
}

// The process id on the first line; 0 when there is none.
long long PidIn(const QByteArray& info) {
  bool ok = false;
  const long long pid = info.left(info.indexOf('\n')).toLongLong(&ok);
  return ok && pid > 0 ? pid : 0;
}

// For the line that says a lock file was taken over: what it held.
QString Described(const QByteArray& info) {
  if (info.isEmpty()) return "empty";
  const QList<QByteArray> lines = info.split('\n');
  const long long pid = PidIn(info);
  // The host only when it is a host name: nothing else of the file goes to the terminal.
  static const QRegularExpression kHost("^[A-Za-z0-9._-]{1,255}$");
  if (pid > 0 && lines.size() >= 3 && kHost.match(QString::fromLatin1(lines[2])).hasMatch())
    return QString("written by process %1 on %2").arg(pid).arg(QString::fromLatin1(lines[2]));
  return "not in a lock file's format";
}

QString LinkText(const QByteArray& path) {
  char target[4096];
  const ssize_t length = ::readlink(path.constData(), target, sizeof target);
  return length > 0 ? QFile::decodeName(QByteArray(target, static_cast<qsizetype>(length)))
                    : QString("?");
}

// The descriptor is still the file at the name: its holder has not removed it.
bool AtName(int fd, const QByteArray& path) {
  struct stat open {};
  struct stat named {};
  return ::fstat(fd, &open) == 0 && ::lstat(path.constData(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// What is at the lock's name, opened without following a symbolic link.
struct Opened {
  int fd = -1;           // a regular file, open
  bool created = false;  // made here
  bool found = false;    // there already
  bool writable = true;
  bool gone = false;        // removed between two looks: look again
  bool not_a_file = false;  // something else stands at the name
  int error = 0;            // neither: why it cannot be opened
};

Opened OpenAtName(const QByteArray& path) {
  // O_NONBLOCK: a FIFO at the name does not stop the start.
  constexpr int kFlags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
  Opened opened;
  opened.fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | kFlags, 0644);
  opened.created = opened.fd >= 0;
  if (opened.fd < 0 && errno == EEXIST) {
    opened.found = true;
    opened.fd = ::open(path.constData(), O_RDWR | kFlags);
    // A lock file this user may not write is locked all the same.
    if (opened.fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
      opened.writable = false;
      opened.fd = ::open(path.constData(), O_RDONLY | kFlags);
    }
  }
  if (opened.fd < 0) {
    // ELOOP: a symbolic link; EISDIR: a folder; ENXIO: a socket.
    opened.error = errno;
    opened.gone = errno == ENOENT && opened.found;
    opened.not_a_file = errno == ELOOP || errno == EISDIR || errno == ENXIO;
    return opened;
  }
  struct stat st {};
  if (::fstat(opened.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(std::exchange(opened.fd, -1));
    opened.not_a_file = true;
  }
  return opened;
}

// Held while something that is no lock file is removed from the lock's name: a flock on the
// folder itself, so that of two copies clearing the name at once the second sees the lock file
// the first has made since and leaves it.
class ClearingGuard {
 public:
  explicit ClearingGuard(const QString& folder)
      : fd_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) return;
    // Held for a few system calls: a copy stopped in the middle of them is waited for a while
    // only. A file system without locks on folders goes on unguarded.
    for (int waited = 0; waited < 200; ++waited) {
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::close(std::exchange(fd_, -1));
  }
  ~ClearingGuard() {
    if (fd_ >= 0) ::close(fd_);
  }
  ClearingGuard(const ClearingGuard&) = delete;
  ClearingGuard& operator=(const ClearingGuard&) = delete;

 private:
  int fd_;
};

}  // namespace

FolderLock::FolderLock(QString folder) : folder_(std::move(folder)) {}

FolderLock::~FolderLock() {
  if (fd_ < 0) return;
  // Removed while still held: whoever opened this file meanwhile finds, once it has the lock,
  // that the file is no longer at the name, and makes a new one.
  const QByteArray path = QFile::encodeName(Path());
  if (AtName(fd_, path)) ::unlink(path.constData());
  ::close(fd_);
}

QString FolderLock::Path() const {
  return QDir(folder_).filePath(kLockName);
}

QString FolderLock::Failed(const char* what, int error) const {
  return "the lock file " + Path() + " " + what + ": " +
         QString::fromLocal8Bit(std::strerror(error));
}

FolderLock::Attempt FolderLock::Take() {
  if (Held()) return {Outcome::Held, {}, 0};
  if (!QDir().mkpath(folder_))
    return {Outcome::NotPossible, "the folder " + folder_ + " cannot be made", 0};
  const QByteArray path = QFile::encodeName(Path());
  QString note;
  for (int tries = 0; tries < kTakeTries; ++tries) {
    const Opened opened = OpenAtName(path);
    if (opened.gone) continue;  // its holder removed it as it ended
    if (opened.not_a_file) {    // a symbolic link, a folder or another special file
      QString error;
      if (!Clear(note, error)) return {Outcome::NotPossible, error, 0};
      continue;
    }
    const int fd = opened.fd;
    if (fd < 0) {
      const char* what = opened.found ? "cannot be opened" : "cannot be made";
      return {Outcome::NotPossible, Failed(what, opened.error), 0};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      const QByteArray info = ReadStart(fd);
      const bool at_name = AtName(fd, path);
      ::close(fd);
      if (error != EWOULDBLOCK) return {Outcome::NotPossible, Failed("cannot be locked", error), 0};
      if (at_name) return {Outcome::HeldElsewhere, {}, PidIn(info)};
      continue;  // its holder is ending and has removed it
    }
    if (!AtName(fd, path)) {  // its holder removed it as it ended, before letting go
      ::close(fd);
      continue;
    }
    if (!opened.created && note.isEmpty())
      note = "took over the lock file " + Path() + " (" + Described(ReadStart(fd)) +
             "): no running copy of the program held it";
    if (opened.writable) {
      const QByteArray info = HolderInfo();
      // Only for people and older copies: the lock holds without it.
      [[maybe_unused]] const bool written =
          ::ftruncate(fd, 0) == 0 && ::pwrite(fd, info.constData(), info.size(), 0) == info.size();
    }
    fd_ = fd;
    return {Outcome::Held, note, 0};
  }
  return {Outcome::NotPossible, "the lock file " + Path() + " keeps changing", 0};
}

bool FolderLock::Clear(QString& note, QString& error) {
  const ClearingGuard guard(folder_);
  const QByteArray path = QFile::encodeName(Path());
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0) {
    if (errno == ENOENT) return true;
    error = Failed("cannot be read", errno);
    return false;
  }
  if (S_ISREG(st.st_mode)) return true;  // another copy has made the lock file since
  QString what;
  if (S_ISDIR(st.st_mode)) {
    if (::rmdir(path.constData()) == 0) {
      what = "a folder; removed it";
    } else {
      const QString aside = MoveAside(Path(), error);
      if (aside.isEmpty()) {
        error = "a folder stands in the place of the lock file " + Path() + ": " + error;
        return false;
      }
      what = "a folder; moved it to " + aside;
    }
  } else {
    what = S_ISLNK(st.st_mode) ? "a symbolic link to " + LinkText(path) : QString("a special file");
    if (::unlink(path.constData()) != 0) {
      error = Failed("cannot be replaced", errno);
      return false;
    }
    what += "; removed it";
  }
  note = "the lock file " + Path() + " was " + what + " and took the lock";
  return true;
}
