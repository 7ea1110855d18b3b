#pragma once

#include <QString>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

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
  // Writes what was handed to KeepInBackground and not yet written, then ends the thread.
  ~StateKeeper();
  StateKeeper(const StateKeeper&) = delete;
  StateKeeper& operator=(const StateKeeper&) = delete;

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

  // After every completed action (never in the middle of one): checks and writes the state
  // whole, here and now. A failure goes to `err` and into the outcome's report once, until a
  // write succeeds again.
  KeepOutcome Keep(const PuzzleState& state, PuzzleChoice puzzle);

  // The same, but only a copy of the state is taken here (tens of microseconds); checking,
  // encoding and the synced write run on the keeper's own thread, so the next animation frame
  // does not wait for the disk. A state superseded before its turn is skipped: every write is
  // whole, so only the newest matters.
  void KeepInBackground(const PuzzleState& state, PuzzleChoice puzzle);
  // Waits until everything handed over is written or has failed.
  void Flush();
  // The report of a failed background write, once (as KeepOutcome::report); empty otherwise.
  // The window asks after each action and shows it in a message box.
  QString TakeReport();

 private:
  KeepOutcome KeepNow(const PuzzleState& state, PuzzleChoice puzzle);
  void Report(const QString& line);
  void WriterLoop();

  QString folder_;
  std::FILE* err_;
  std::mutex mutex_;  // guards everything below
  bool failing_ = false;
  QString unread_report_;
  std::unique_ptr<PuzzleState> pending_;
  PuzzleChoice pending_puzzle_ = PuzzleChoice::Cube3;
  bool writing_ = false;
  bool stopping_ = false;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::thread writer_;
};
