#include "store/store_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>

namespace {
constexpr uid_t kNobody = 65534;
}

std::string StoreTest::ErrText() const {
  std::fflush(err_);
  std::rewind(err_);
  std::string text;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, err_)) > 0;)
    text.append(buffer, got);
  // Reading moved the stream's position; back at the end, later messages are appended and the next
  // call still returns everything.
  std::fseek(err_, 0, SEEK_END);
  return text;
}

void StoreTest::WriteKeptFile(const QByteArray& bytes) const {
  QFile file(KeptPath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray StoreTest::ReadKeptFile() const {
  return ReadWhole(KeptPath());
}

QByteArray StoreTest::ReadWhole(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads the same as an empty one.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

QStringList StoreTest::Entries() const {
  QStringList names =
      QDir(dir_.path())
          .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  // The lock file of a keeper that holds the folder is there only while it lives.
  names.removeAll("state.lock");
  names.sort();
  return names;
}

namespace {

bool RunForked(const std::function<bool()>& check, bool drop_root) {
  // Text still buffered would be copied into the child and could come out twice.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // The group is changed first, because after setuid the process no longer has the right to do
    // it.
    if (drop_root && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
    // _exit keeps the child from returning into the test and from running the parent's exit
    // handlers.
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child that a signal ended counts as false too.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool RunInChild(const std::function<bool()>& check) {
  return RunForked(check, false);
}

bool RunWithoutRootRights(const std::function<bool()>& check) {
  return RunForked(check, true);
}

void OpenToNobody(const QString& folder) {
  if (geteuid() != 0) return;
  // The temporary folder's parents are open to all; the folder itself is made private.
  ASSERT_EQ(chown(QFile::encodeName(folder).constData(), kNobody, kNobody), 0);
}
