// Times the first build of the 4x4x4's tables, part by part or whole, with the processor time
// and the peak memory of the process. Run one part per process to see each part's own peak:
//   zekor_cube4_build_time all|whole|two-phase|0..5 [--checksums]
// Parts 0..4 are the distance tables in file order, 5 the perimeter.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

#include "solve/reduction/cube4_tables.h"
#include "solve/tables/table_file.h"
#include "solve/two_phase/two_phase_tables.h"

namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// VmHWM of this process, MB.
double PeakMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return -1;
}

template <typename F>
void Timed(const char* name, F&& f) {
  const auto wall = std::chrono::steady_clock::now();
  const double cpu = CpuSeconds();
  const bool ok = f();
  const double wall_s =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
  std::printf("%-10s %s wall %7.3f s  cpu %7.3f s  peak so far %6.1f MB\n", name,
              ok ? "ok  " : "FAIL", wall_s, CpuSeconds() - cpu, PeakMb());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "all";
  const bool sums = argc > 2 && std::strcmp(argv[2], "--checksums") == 0;
  Cube4Tables tables;
  if (what == "all") {
    for (int part = 0; part < Cube4Tables::kParts; ++part)
      Timed(("part " + std::to_string(part)).c_str(), [&] { return tables.BuildPart(part); });
  } else if (what == "whole") {
    Timed("whole", [&] { return tables.Build(); });
  } else if (what == "two-phase") {
    TwoPhaseTables cube;
    Timed("two-phase", [&] { return cube.Build(); });
    return 0;
  } else {
    const int part = std::stoi(what);
    Timed(("part " + what).c_str(), [&] { return tables.BuildPart(part); });
  }
  std::printf("tables in memory %.1f MB\n", static_cast<double>(tables.Bytes()) / 1e6);
  if (sums) {
    const TableParts parts = tables.Parts();
    for (std::size_t p = 0; p < parts.size(); ++p)
      std::printf("part %zu: %zu bytes, checksum %016llx\n", p, parts[p].size(),
                  static_cast<unsigned long long>(TableChecksum({parts[p]})));
  }
  return 0;
}
