/*
 * Gives each test binary its own temporary folders and one solver working over them.
 * FreshTestFolder records every folder it makes in a static list whose destructor deletes them at
 * exit. CacheFolderWithPrebuiltTables fills such a folder with links, or leaves it empty when no
 * tables were given.
 */
#include "support/prebuilt_tables.h"

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "solve/solver.h"

namespace {

// Folders made here, removed at exit.
struct Folders {
  std::vector<std::filesystem::path> made;
  ~Folders() {
    std::error_code error;
    // A link is deleted itself, not followed, so the shared table files survive. The error
    // overload keeps a failed removal from throwing out of the destructor.
    for (const auto& folder : made) std::filesystem::remove_all(folder, error);
  }
};

std::filesystem::path Prebuilt() {
  const char* folder = std::getenv("ZEKOR_TEST_TABLES");
  return folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path();
}

}  // namespace

bool PrebuiltTablesGiven() {
  std::error_code error;
  return !Prebuilt().empty() && std::filesystem::is_directory(Prebuilt(), error);
}

std::filesystem::path FreshTestFolder(const std::string& prefix) {
  static Folders folders;
  std::random_device entropy;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      (prefix + std::to_string(entropy()) + std::to_string(entropy()));
  std::filesystem::create_directories(folder);
  folders.made.push_back(folder);
  return folder;
}

std::filesystem::path CacheFolderWithPrebuiltTables() {
  const std::filesystem::path folder = FreshTestFolder("zekor-tables-");
  if (!PrebuiltTablesGiven()) return folder;
  std::error_code error;
  // Links, not copies: a test that rewrites or removes a file replaces the link, never the
  // file it points to.
  for (const auto& entry : std::filesystem::directory_iterator(Prebuilt(), error))
    if (entry.path().extension() == ".tables")
      std::filesystem::create_symlink(std::filesystem::absolute(entry.path()),
                                      folder / entry.path().filename(), error);
  return folder;
}

Solver& SolverWithPrebuiltTables() {
  // The argument runs first and completes the static folder list, so at exit the solver is
  // destroyed before its folder is removed.
  static Solver solver(CacheFolderWithPrebuiltTables());
  return solver;
}
