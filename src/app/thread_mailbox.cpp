#include "app/thread_mailbox.h"

namespace {

// Well under a frame: the answer is played without a delay anyone sees.
constexpr int kLookEveryMs = 5;

}  // namespace

ThreadMailbox::ThreadMailbox(QObject* parent) : QObject(parent) {
  timer_.setInterval(kLookEveryMs);
  connect(&timer_, &QTimer::timeout, this, [this] { RunPosted(); });
}

void ThreadMailbox::Post(std::function<void()> f) {
  std::lock_guard hold(lock_);
  posted_.push_back(std::move(f));
}

void ThreadMailbox::Watch(bool on) {
  if (on && !timer_.isActive()) timer_.start();
  if (!on) timer_.stop();
}

void ThreadMailbox::RunPosted() {
  std::vector<std::function<void()>> take;
  {
    std::lock_guard hold(lock_);
    take.swap(posted_);
  }
  for (auto& f : take) f();
}
