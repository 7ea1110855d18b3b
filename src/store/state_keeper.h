#pragma once

#include <QString>
#include <cstdio>
#include <optional>

#include "puzzle/state.h"
#include "store/kept_state.h"
#include "store/puzzle_choice.h"

struct KeepOutcome {
  bool kept = false;
  // Set on the first failure after a success (or since the start): the text for the one
  // message box. Later failures in a row stay quiet; a success re-arms it.
  QString report;
};

// What the window uses to keep the puzzle between runs, over one folder.
class StateKeeper {
 public:
  // `err` receives the one-line reports (stderr in the program, a file in tests).
  explicit StateKeeper(QString folder, std::FILE* err = stderr);

  // Qt's application data folder, QStandardPaths::AppDataLocation; needs the application
  // name set first.
  static QString DefaultFolder();

  const QString& Folder() const { return folder_; }
  QString FilePath() const;

  // At start, before the first picture. With `fresh` (zekor --fresh) nothing is read and the
  // kept file is left alone, to be replaced by the first action. Otherwise the kept state, or
  // nothing on the first start; a bad file is moved aside with one line on `err`, and the
  // program starts as on the first start.
  std::optional<KeptState> LoadAtStart(bool fresh);

  // After every completed action (never in the middle of one): writes the state whole. A
  // failure goes to `err` and into the outcome's report once, until a write succeeds again.
  KeepOutcome Keep(const PuzzleState& state, PuzzleChoice puzzle);

 private:
  void Report(const QString& line);

  QString folder_;
  std::FILE* err_;
  bool failing_ = false;
};
