/*
 * Builds the default waiting policy, its limit optionally taken from the environment, and supplies
 * the stderr reporter that the policy carries as its callback.
 */
#include "solve/tables/table_wait.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

TableWait DefaultTableWait() {
  TableWait wait;
  if (const char* seconds = std::getenv("ZEKOR_TABLE_WAIT_SECONDS")) {
    char* end = nullptr;
    const long value = std::strtol(seconds, &end, 10);
    // Trailing characters, a negative value or more than a day leave the default limit in force. 0
    // is accepted: the waiter then gives up at its first failed attempt.
    if (end != seconds && *end == '\0' && value >= 0 && value <= 24 * 3600)
      wait.limit = std::chrono::seconds(value);
  }
  // Must follow the limit's final value: 4 s gives a notice at 2 s, 10 s keeps 3 s.
  wait.notice = std::min(wait.notice, wait.limit / 2);
  wait.tell = SayTableWaitOnStderr;
  return wait;
}

void SayTableWaitOnStderr(const TableWaitNews& news) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(news.limit).count();
  const std::string lock = news.lock_file.string();
  if (news.giving_up) {
    std::fprintf(stderr,
                 "zekor: the other program has not finished the solver's tables in %lld s; "
                 "building them here\n",
                 static_cast<long long>(seconds));
  } else {
    std::fprintf(stderr,
                 "zekor: waiting for another program that builds the solver's tables (it holds "
                 "%s); building them here if it has not finished in %lld s\n",
                 lock.c_str(), static_cast<long long>(seconds));
  }
  std::fflush(stderr);
}
