#pragma once

// What a table build is told from outside: when to stop, and where to say how far it has come.
// A build of several tables takes a share of the whole for each, so that the one number the
// caller sees runs from 0 to 1 once.

#include <atomic>
#include <functional>

#include "solve/tables/cancel_flag.h"

// Called with the share of the whole build done, 0..1, from the thread that builds.
using ProgressSink = std::function<void(double)>;

struct BuildSteps {
  const std::atomic<bool>* cancel = nullptr;
  const ProgressSink* sink = nullptr;
  double from = 0.0;  // the share done when this part begins
  double to = 1.0;    // and when it ends

  bool Stop() const { return Cancelled(cancel); }
  // `done` of this part, 0..1.
  void Report(double done) const {
    if (sink != nullptr && *sink) (*sink)(from + (to - from) * done);
  }
  // The part from `a` to `b` of this one (each 0..1).
  BuildSteps Part(double a, double b) const {
    return {cancel, sink, from + (to - from) * a, from + (to - from) * b};
  }
};
