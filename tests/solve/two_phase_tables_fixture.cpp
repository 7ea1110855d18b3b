#include "two_phase_tables_fixture.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "solve/tables/table_file.h"

namespace {

// Each test runs in a process of its own: the tables built by the first are kept in the
// temporary folder for the others, under a name that changes with every link of the test
// binary, and read back through the same checks as the program's own file.
std::filesystem::path KeptFile() {
  std::error_code error;
  const auto built = std::filesystem::last_write_time("/proc/self/exe", error);
  const auto stamp = error ? 0 : built.time_since_epoch().count();
  return std::filesystem::temp_directory_path() /
         ("zekor-test-two-phase-" + std::to_string(TwoPhaseTables::FileLayout()) + "-" +
          std::to_string(stamp) + ".tables");
}

}  // namespace

const TwoPhaseTables& SharedTwoPhaseTables() {
  static const TwoPhaseTables tables = [] {
    const std::filesystem::path file = KeptFile();
    TwoPhaseTables kept;
    kept.Allocate();
    if (ReadTableFile(file, TwoPhaseTables::FileLayout(), kept.Parts()) && kept.Accept())
      return kept;
    TwoPhaseTables built;
    built.Build();
    // Files of earlier links go; a failed write only means the next test builds again.
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), error)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("zekor-test-two-phase-", 0) == 0 && entry.path() != file)
        std::filesystem::remove(entry.path(), error);
    }
    WriteTableFile(file, TwoPhaseTables::FileLayout(), built.Parts());
    return built;
  }();
  return tables;
}
