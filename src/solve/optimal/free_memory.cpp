/*
 * Takes the kernel's figure for available memory from /proc/meminfo and weighs table sizes against
 * it; an unknown figure counts as enough, so the choice then falls on the large tables.
 */
#include "solve/optimal/free_memory.h"

#include <fstream>
#include <sstream>
#include <string>

std::optional<std::uint64_t> AvailableMemoryIn(std::string_view meminfo) {
  constexpr std::string_view kKey = "MemAvailable:";
  const std::size_t at = meminfo.find(kKey);
  if (at == std::string_view::npos) return std::nullopt;
  // The key was found whole, so substr starts at the text's end at the latest and cannot throw; >>
  // skips the padding.
  std::istringstream line{std::string(meminfo.substr(at + kKey.size(), 40))};
  std::uint64_t kilobytes = 0;
  std::string unit;
  if (!(line >> kilobytes >> unit) || unit != "kB") return std::nullopt;
  return kilobytes * 1024;
}

std::optional<std::uint64_t> AvailableMemory() {
  std::ifstream file("/proc/meminfo");
  if (!file) return std::nullopt;
  std::stringstream text;
  text << file.rdbuf();
  return AvailableMemoryIn(text.str());
}

bool MemoryFits(std::uint64_t needed, std::optional<std::uint64_t> available) {
  // A quarter more than the tables themselves: the search's threads, the build's own arrays.
  return !available || *available >= needed + needed / 4;
}

OptimalTableChoice ChooseOptimalTables(std::optional<std::uint64_t> available, std::uint64_t small,
                                       bool small_loaded, std::uint64_t large, bool large_loaded) {
  if (large_loaded) return OptimalTableChoice::Large;
  // Tables already loaded cost nothing more. With small 100 and large 400, neither loaded, Large
  // needs 625 available and Small 125.
  const std::uint64_t small_needed = small_loaded ? 0 : small;
  if (MemoryFits(small_needed + large, available)) return OptimalTableChoice::Large;
  if (small_loaded || MemoryFits(small, available)) return OptimalTableChoice::Small;
  return OptimalTableChoice::Refuse;
}
