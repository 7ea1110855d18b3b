#pragma once

// Tables shared by the tests of one binary. Each test runs in a process of its own: the
// tables are read from the prebuilt ones when the test command names them
// (ZEKOR_TEST_TABLES), else from the file an earlier test of the same link kept in the
// temporary folder, else built and kept there for the next. Every read goes through the same
// checks as the program's own files.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "solve/tables/table_file.h"

// The kept file for tables of `kind`: its name changes with every link of the test binary.
std::filesystem::path KeptTableFile(const std::string& kind, std::uint32_t layout);
// Writes the kept file, and removes those of earlier links; a failed write only means the next
// test builds again.
void KeepTableFile(const std::filesystem::path& file, const std::string& kind, std::uint32_t layout,
                   const TableParts& parts);

template <typename T>
bool ReadCheckedTables(T& tables, const std::filesystem::path& file, std::uint32_t layout) {
  tables.Allocate();
  return ReadTableFile(file, layout, tables.Parts()) && tables.Accept();
}

// Fills `tables`: `prebuilt` is the file's name among the prebuilt tables (null: not there),
// `build(tables)` builds them.
template <typename T, typename Build>
void ReadOrBuildKept(T& tables, const std::string& kind, const char* prebuilt, std::uint32_t layout,
                     Build build) {
  if (const char* folder = std::getenv("ZEKOR_TEST_TABLES");
      prebuilt != nullptr && folder != nullptr &&
      ReadCheckedTables(tables, std::filesystem::path(folder) / prebuilt, layout))
    return;
  const std::filesystem::path file = KeptTableFile(kind, layout);
  if (ReadCheckedTables(tables, file, layout)) return;
  build(tables);
  KeepTableFile(file, kind, layout, tables.Parts());
}
