#pragma once

#include <cstdint>

// What the turn engine shows of the puzzle on screen: its picture, its turn counter and the
// playback state of its panel.
class PuzzleScreen {
 public:
  virtual ~PuzzleScreen() = default;
  // Draws ViewGrid now (the puzzle's paint handler).
  virtual void Paint() = 0;
  virtual void ShowMoveCount(std::int32_t count) = 0;
  // While playing, the solution button reads "Stopp" and the reset, scramble and whole-turn
  // buttons are disabled; otherwise "Lösung" and enabled.
  virtual void ShowPlaying(bool playing) = 0;
};
