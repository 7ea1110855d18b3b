#pragma once

#include <QWidget>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "puzzle/random_source.h"
#include "stress/interaction_script.h"

// A rule the window broke: which check, at which step, and what it saw.
struct Failure {
  size_t step = 0;
  std::string check;
  std::string detail;
};

// One key typed, with its modifiers.
struct KeyPress {
  Qt::Key key;
  Qt::KeyboardModifiers mods;
};

// What a run did, to show that the clicks reached the moments they were meant for.
struct RunTally {
  long steps = 0;
  long clicks = 0;            // every click delivered, top-level and nested
  long nested = 0;            // clicked from the frame hook or from the event queue
  long mid_turn = 0;          // delivered while a turn animated
  long mid_playback = 0;      // delivered while the solution played
  long in_gap = 0;            // queued clicks that landed between two replayed turns
  long disabled = 0;          // clicks on disabled buttons
  long rebuilt_mid = 0;       // selections and resets that interrupted a turn or playback
  long stops = 0;             // "Stopp" and "Beenden" clicks that stopped a playback
  long solved_runs = 0;       // playbacks run to the end and checked against the solved puzzle
  long frames = 0;            // animation frames drawn
  long skipped = 0;           // clicks not made: control hidden, or "Beenden" with nothing playing
  long undelivered = 0;       // replayed nested clicks whose frame never came
  long keys = 0;              // notation keys and Escape typed
  long drags = 0;             // drags on the picture
  long pastes = 0;            // Ctrl+V, of which
  long bad_pastes = 0;        // with text that the puzzle shown cannot read
  long undo_redo = 0;         // Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y
  long searches = 0;          // Ctrl+L and Ctrl+H, whose answers arrive later
  long queued = 0;            // turns, undos and redos asked for while a turn animated
  long undo_all = 0;          // undo lists undone to the end and compared with the build
  long undo_all_skipped = 0;  // not done: a playback had emptied the undo list

  void Add(const RunTally& other);
  std::string Summary() const;
};

// Draws the clicks of one seed: the steps from the idle window and the clicks made while a
// turn or playback runs.
class ClickChooser {
 public:
  explicit ClickChooser(std::uint64_t seed);
  // Step 0 chooses the puzzle; every 20th step and the last play the solution to the end.
  Step NextStep(MainWindow& window, int index, bool last);
  // Whether to click something in this frame of the current step, and whether to click once
  // more in the same frame.
  bool ClickNow();
  bool AnotherClick();
  NestedClick NextNested(MainWindow& window, int frame);
  // Control names of the inputs that are no buttons (see window_driver.cpp).
  std::string Keys();
  std::string Drag();
  std::string Paste();

 private:
  std::mt19937 rng_;
  double per_frame_ = 0;
};

// A fresh window, clicked step by step and checked whenever it is idle.
class WindowRun {
 public:
  explicit WindowRun(std::uint64_t seed);
  ~WindowRun();
  WindowRun(const WindowRun&) = delete;
  WindowRun& operator=(const WindowRun&) = delete;

  // Whether the windows of this seed draw their pictures.
  static bool PaintsPictures(std::uint64_t seed);

  MainWindow& Window() { return *window_; }
  const RunTally& Tally() const { return tally_; }

  // Plays one step and returns when the window is idle again, all queued clicks delivered.
  // With a chooser the nested clicks are drawn while the step runs and appended to it;
  // without, the step's own nested clicks are made at their frames.
  void Play(Step& step, ClickChooser* chooser);

  // The rules that hold whenever the window is idle, and any rule a click of the step broke
  // at the moment it was made.
  std::optional<Failure> Check(const Step& step);

 private:
  void OnFrame();
  void Deliver(const NestedClick& click);
  void PostQueued(const std::string& control, int tries);
  void Click(const std::string& control, bool nested);
  void Type(QWidget* target, const std::vector<KeyPress>& keys);
  void Drag(const std::array<int, 4>& points);
  void UndoAll();
  void Violated(const std::string& check, const std::string& detail);

  SeededRandom random_;
  std::unique_ptr<MainWindow> window_;
  RunTally tally_;
  Step* step_ = nullptr;
  ClickChooser* chooser_ = nullptr;
  size_t next_nested_ = 0;
  int frame_ = 0;
  int depth_ = 0;    // clicks of ours on the stack
  int pending_ = 0;  // queued clicks not yet landed
  bool flushing_ = false;
  bool counter_may_lag_ = false;  // a playback since the counter last matched MoveCount
  std::optional<std::uint32_t> played_epoch_;  // the build in which a playback last ran
  std::optional<Failure> violation_;
};

// Plays a script on a fresh window; the first rule broken, if any.
std::optional<Failure> Replay(const Script& script, RunTally* tally = nullptr);

// Removes steps and nested clicks from a failing script as long as the same check still fails,
// within the time budget. `runs` counts the replays made.
Script Shrink(Script script, const Failure& failure, std::chrono::seconds budget, int* runs);
