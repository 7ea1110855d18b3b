#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include "app/main_window.h"
#include "puzzle/puzzle_kind.h"
#include "puzzle/random_source.h"
#include "support/puzzle_checks.h"

// The controls and facts of one puzzle's panel that the window tests drive.
struct PuzzleUi {
  const char* label;  // for SCOPED_TRACE and test names
  const char* radio;
  const char* panel;
  const char* paint_box;
  const char* counter;
  const char* scramble;
  const char* reset;
  const char* whole_y;  // "waagerecht"
  const char* whole_x;  // "senkrecht"
  const char* solution;
  const char* front;  // "vorn"
  const PuzzleKind* kind;
  bool cylinder;
};

const PuzzleUi& Cube3Ui();
const PuzzleUi& Cube2Ui();
const PuzzleUi& Cube4Ui();
const PuzzleUi& CylinderUi();
// All four, in the order of their radio buttons.
const PuzzleUi* const* AllPuzzles();
inline constexpr int kPuzzleCount = 4;

// A quarter turn is drawn in 40 animation frames (at 0, 0.04, ..., 1.56 rad), each followed
// by one round of events.
inline constexpr int kFramesPerTurn = 40;

// A shown main window with unpaced turns and a fixed random seed. Animation frames are counted
// through the pump's frame hook, where OnFrame lets a test act in the middle of a turn.
class WindowTest : public ::testing::Test {
 protected:
  WindowTest();
  ~WindowTest() override;

  MainWindow& Window() { return *window_; }
  PuzzleState& State() { return window_->State(); }

  // The named control; throws (failing the test) when there is none.
  QAbstractButton* Button(const char* name);
  QString Caption(const char* name);  // a button's or a label's text

  // A left click in the middle of the named control, as the user makes it.
  void Click(const char* name);
  // Chooses a puzzle with its radio button.
  void Select(const PuzzleUi& ui);
  // A key typed into the window while `focus` (a button's name) has the focus.
  void Type(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, const char* focus = nullptr);
  // The paint box of the puzzle shown, and a left-button drag across it.
  QWidget* Picture();
  void Drag(QPoint from, QPoint to);
  // The turns since the last build, in notation.
  std::string Log();

  // Runs `f` in each animation frame from now on, with the frame's number counted from 1 here
  // (replacing any earlier one).
  void OnFrame(std::function<void(int)> f);
  int Frames() const { return frames_; }

  // Stops or restarts the drawing of the paint boxes. For tests of long playbacks that check
  // the model and the controls, not the pictures: drawing 40 frames per quarter turn would
  // take most of their time. The turns run exactly as with drawing.
  void DrawPictures(bool on);

  // A freshly built solved state of the puzzle, to compare against.
  static std::unique_ptr<PuzzleState> Solved(const PuzzleUi& ui);
  // The model and view grids and the counter, history and flags of a puzzle just built.
  void ExpectFreshPuzzle(const PuzzleUi& ui);
  // No turn animating, no playback, nothing replayed.
  void ExpectIdle();

 private:
  SeededRandom random_;
  std::unique_ptr<MainWindow> window_;
  std::function<void(int)> on_frame_;
  int frames_ = 0;
  int on_frame_base_ = 0;
};

// Lets parameterised tests print the puzzle's name.
inline void PrintTo(const PuzzleUi* ui, std::ostream* os) {
  *os << ui->label;
}
