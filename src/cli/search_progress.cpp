/*
 * Turns the progress of an optimal search into one line of text and repaints that line in place on
 * standard error, going back to its start and erasing it before each write.
 */
#include "cli/search_progress.h"

#include <cstdio>

std::string SearchProgressText(const OptimalProgress& progress) {
  if (progress.table_share >= 0) return {};
  std::string text;
  if (progress.searched >= 0) text = "depth " + std::to_string(progress.searched) + " searched, ";
  text += "depth " + std::to_string(progress.depth) + " at " +
          std::to_string(static_cast<int>(progress.share * 100)) + "%";
  if (progress.best >= 0) text += ", best known " + std::to_string(progress.best);
  return text;
}

void ShowSearchProgress(const std::string& text) {
  if (text.empty()) {
    std::fputs("\r\033[K", stderr);
  } else {
    std::fprintf(stderr, "\r\033[Kzekor: %s ", text.c_str());
  }
  std::fflush(stderr);
}
