#pragma once

// How long a program waits for another program's build of the same tables, and what it says
// meanwhile. The other may have been stopped (Ctrl+Z) or hang: after a few seconds the waiter
// says what it waits for, and at the limit it builds the tables itself.

#include <chrono>
#include <filesystem>
#include <functional>

struct TableWaitNews {
  bool giving_up = false;  // false: still waiting; true: the limit is reached, it builds now
  std::filesystem::path lock_file;  // held by the other program
  std::chrono::milliseconds limit{0};
};

struct TableWait {
  std::chrono::milliseconds notice{3000};          // said once after this long
  std::chrono::milliseconds limit{60000};          // then the waiter builds for itself
  std::function<void(const TableWaitNews&)> tell;  // null: nothing said
};

// A minute, or ZEKOR_TABLE_WAIT_SECONDS when set (tests shorten it), said once after three
// seconds (or half the limit, if shorter) and again at the limit, in one line each on stderr.
TableWait DefaultTableWait();

// "zekor: waiting for ..." and "zekor: ... building them here", one line each.
void SayTableWaitOnStderr(const TableWaitNews& news);
