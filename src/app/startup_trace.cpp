/*
 * Writes one line to stderr at the first paint, with the wall and processor clocks in nanoseconds
 * and the peak memory, if ZEKOR_TRACE_STARTUP is exactly "1".
 */
#include "app/startup_trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// VmHWM from /proc/self/status, in kB; 0 where there is none.
long ResidentPeakKb() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return 0;
  char line[256];
  long kb = 0;
  while (std::fgets(line, sizeof line, status)) {
    // atol skips the blanks and stops at the unit: "VmHWM:  51234 kB" gives 51234.
    if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atol(line + 6);
  }
  std::fclose(status);
  return kb;
}

}  // namespace

void TraceFirstPaint() {
  static bool traced = false;
  if (traced) return;
  // Set before the environment is checked, so later paints return at once even with tracing off.
  traced = true;
  const char* wanted = std::getenv("ZEKOR_TRACE_STARTUP");
  if (!wanted || std::strcmp(wanted, "1") != 0) return;
  const auto ns = [](clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
  };
  std::fprintf(stderr, "first-paint %lld cpu %lld vmhwm %ld\n", ns(CLOCK_MONOTONIC),
               ns(CLOCK_PROCESS_CPUTIME_ID), ResidentPeakKb());
  std::fflush(stderr);
}
