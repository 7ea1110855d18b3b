#include "corner_distances_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "solve/tables/table_file.h"

namespace {

std::filesystem::path KeptFile() {
  std::error_code error;
  const auto built = std::filesystem::last_write_time("/proc/self/exe", error);
  const auto stamp = error ? 0 : built.time_since_epoch().count();
  return std::filesystem::temp_directory_path() /
         ("zekor-test-corners-" + std::to_string(CornerDistances::FileLayout()) + "-" +
          std::to_string(stamp) + ".tables");
}

bool Read(CornerDistances& tables, const std::filesystem::path& file) {
  tables.Allocate();
  return ReadTableFile(file, CornerDistances::FileLayout(), tables.Parts()) && tables.Accept();
}

}  // namespace

const CornerDistances& SharedCornerDistances() {
  static const CornerDistances tables = [] {
    CornerDistances kept;
    if (const char* prebuilt = std::getenv("ZEKOR_TEST_TABLES");
        prebuilt != nullptr &&
        Read(kept, std::filesystem::path(prebuilt) / CornerDistances::kFileName))
      return kept;
    const std::filesystem::path file = KeptFile();
    if (Read(kept, file)) return kept;
    CornerDistances built;
    built.Build({}, 2);
    // Files of earlier links go; a failed write only means the next test builds again.
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), error)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("zekor-test-corners-", 0) == 0 && entry.path() != file)
        std::filesystem::remove(entry.path(), error);
    }
    WriteTableFile(file, CornerDistances::FileLayout(), built.Parts());
    return built;
  }();
  return tables;
}
