#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <mutex>
#include <vector>

// Functions handed over by other threads, run on the window's thread. A search's thread only
// puts its answer here under a lock; the window's thread takes it under the same lock from a
// timer that runs while an answer may come, so nothing of one thread's making is touched by
// the other without that lock.
class ThreadMailbox final : public QObject {
 public:
  explicit ThreadMailbox(QObject* parent);

  // Any thread.
  void Post(std::function<void()> f);
  // Window's thread: look for posted functions every few milliseconds, or stop looking.
  void Watch(bool on);

 private:
  void RunPosted();

  std::mutex lock_;
  std::vector<std::function<void()>> posted_;
  QTimer timer_;
};
