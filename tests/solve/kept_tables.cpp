/*
 * Names and refreshes a file in the temporary folder that holds tables for later test processes.
 * The running binary's modification time is part of the name, so a rebuilt binary looks for a new
 * file.
 */
#include "kept_tables.h"

#include <system_error>

namespace {

std::string Prefix(const std::string& kind) {
  return "zekor-test-" + kind + "-";
}

}  // namespace

std::filesystem::path KeptTableFile(const std::string& kind, std::uint32_t layout) {
  std::error_code error;
  const auto built = std::filesystem::last_write_time("/proc/self/exe", error);
  const auto stamp = error ? 0 : built.time_since_epoch().count();
  return std::filesystem::temp_directory_path() /
         (Prefix(kind) + std::to_string(layout) + "-" + std::to_string(stamp) + ".tables");
}

void KeepTableFile(const std::filesystem::path& file, const std::string& kind, std::uint32_t layout,
                   const TableParts& parts) {
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), error)) {
    const std::string name = entry.path().filename().string();
    // The prefix ends in a dash, so kind "cube" does not match files of "cube4"; files of the same
    // kind with another layout go too.
    if (name.rfind(Prefix(kind), 0) == 0 && entry.path() != file)
      std::filesystem::remove(entry.path(), error);
  }
  WriteTableFile(file, layout, parts);
}
