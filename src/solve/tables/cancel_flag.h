#pragma once

// A long search or build reads the caller's flag now and then and stops once it is set.

#include <atomic>

inline bool Cancelled(const std::atomic<bool>* cancel) {
  return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}
