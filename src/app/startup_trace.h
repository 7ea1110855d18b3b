#pragma once

// With ZEKOR_TRACE_STARTUP=1 in the environment, the first call prints one line to standard
// error: "first-paint <ns> cpu <ns> vmhwm <kB>": the CLOCK_MONOTONIC time, the processor time
// the process has used, both in nanoseconds, and its resident peak so far. A script that notes the
// clock before it starts the program gets the time from start to the first picture. Later calls,
// and calls without the variable, do nothing.
void TraceFirstPaint();
