#pragma once

// Solver tables built once per test run. The test command builds them in its release pass and
// names their folder in ZEKOR_TEST_TABLES; every test binary then links them into a cache
// folder of its own, so that the solver reads them through the same checked reader that users
// get, and no test damages another's. Without the variable each binary builds its own.

#include <filesystem>
#include <string>

class Solver;

// A fresh temporary folder whose name starts with `prefix`, removed when the binary ends.
std::filesystem::path FreshTestFolder(const std::string& prefix);

// A fresh temporary folder holding links to the prebuilt table files, if any; removed when the
// binary ends.
std::filesystem::path CacheFolderWithPrebuiltTables();

// Whether prebuilt tables were named: tests too slow to build tables under a sanitizer run
// there only with them.
bool PrebuiltTablesGiven();

// One solver for the whole binary over such a folder.
Solver& SolverWithPrebuiltTables();

// Under a sanitizer the 4x4x4's tables take many minutes to build: tests that need them run
// there only with prebuilt ones.
inline bool Cube4TablesTooSlowHere() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return !PrebuiltTablesGiven();
#else
  return false;
#endif
}

// Whether this binary runs under a sanitizer, where every search is many times slower.
inline constexpr bool kUnderSanitizer =
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    true;
#else
    false;
#endif
