#pragma once

// Work over a range of indices shared by the build's threads: each takes the next chunk of
// indices as it finishes one, so that the threads end together, and looks at the cancel flag
// before every chunk.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>

#include "solve/tables/build_steps.h"

// The threads a table build uses: two where there are two cores.
inline int BuildThreads() {
  return std::thread::hardware_concurrency() >= 2 ? 2 : 1;
}

// Calls work(worker, begin, end) for chunks of [0, size) of at most `chunk` indices, on
// BuildThreads() threads (the calling one among them); `worker` is 0 on the calling thread.
// Reports the share done from the calling thread. False once cancelled (chunks then stay
// undone).
template <typename Work>
bool ForChunks(std::size_t size, std::size_t chunk, const BuildSteps& steps, Work&& work) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stopped{false};
  const auto run = [&](int worker) {
    for (;;) {
      if (steps.Stop()) {
        stopped = true;
        return;
      }
      const std::size_t begin = next.fetch_add(chunk);
      if (begin >= size) return;
      if (worker == 0) steps.Report(static_cast<double>(begin) / static_cast<double>(size));
      work(worker, begin, std::min(size, begin + chunk));
    }
  };
  std::thread helper;
  if (BuildThreads() > 1 && size > chunk) {
    try {
      helper = std::thread(run, 1);
    } catch (const std::system_error&) {
      // No second thread: the calling one does it all.
    }
  }
  run(0);
  if (helper.joinable()) helper.join();
  return !stopped && !steps.Stop();
}
