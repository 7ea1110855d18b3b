#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <string>

// A fresh data folder per test, and a file that stands in for stderr.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    err_ = std::tmpfile();
    ASSERT_NE(err_, nullptr);
  }
  void TearDown() override { std::fclose(err_); }

  QString Folder() const { return dir_.path(); }
  // The file of earlier versions, and this program's snapshot and journal.
  QString KeptPath() const { return QDir(dir_.path()).filePath("state.json"); }
  QString SnapshotFile() const { return QDir(dir_.path()).filePath("state-v2.json"); }
  QString JournalFile() const { return QDir(dir_.path()).filePath("state-v2.journal"); }
  // Everything written to the stand-in for stderr so far.
  std::string ErrText() const;
  void WriteKeptFile(const QByteArray& bytes) const;
  QByteArray ReadKeptFile() const;
  static QByteArray ReadWhole(const QString& path);
  // The names in the data folder, sorted, but the lock file of a keeper holding it.
  QStringList Entries() const;

  QTemporaryDir dir_;
  std::FILE* err_ = nullptr;
};

// Runs `check` in a child process; true if it returned true.
bool RunInChild(const std::function<bool()>& check);

// Runs `check` in a child process as the user "nobody" when this process is root (root reads
// and writes through any permission), otherwise in a child as it is. True if it returned true.
bool RunWithoutRootRights(const std::function<bool()>& check);

// Makes the folder usable by "nobody" (RunWithoutRootRights drops to it under root).
void OpenToNobody(const QString& folder);
