#pragma once

#include <QString>

// The lock that lets one keeper at a time write a data folder: an exclusive flock on the file
// state.lock there, held through an open descriptor for the keeper's whole life. The kernel
// releases it when its holder ends in any way (a crash, SIGKILL, a power cut), so whatever is
// found at that name without a live holder (an empty file, one of another host or of a process
// gone, garbage, a directory, a dangling symbolic link) is no lock and is taken over. A final
// symbolic link is never followed. The file holds the holder's process id and host in
// QLockFile's format, for people and for older copies of the program; only the flock counts.
class FolderLock {
 public:
  enum class Outcome {
    Held,           // this lock holds the folder
    HeldElsewhere,  // a live keeper (in this process or another) holds it
    NotPossible,    // no lock can be taken now (permissions, a read-only or full disk)
  };
  struct Attempt {
    Outcome outcome = Outcome::NotPossible;
    // Held: one line when something was taken over, else empty. NotPossible: why.
    QString note;
    long long holder_pid = 0;  // HeldElsewhere: the holder's process, when it wrote it
  };

  explicit FolderLock(QString folder);
  // Removes the lock file and releases the lock, if held.
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  QString Path() const;
  bool Held() const { return fd_ >= 0; }
  // Tries once, without waiting for a holder; does nothing more once held.
  Attempt Take();

 private:
  // Replaces what is at the lock's name when it is no regular file; the note says what it was.
  bool Clear(QString& note, QString& error);
  // "the lock file PATH cannot be made: <the system's reason>"
  QString Failed(const char* what, int error) const;

  QString folder_;
  int fd_ = -1;
};
