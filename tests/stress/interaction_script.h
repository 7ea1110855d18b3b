#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A replayable record of clicks on the main window, by the controls' object names, and of the
// inputs that are no buttons: keys ("K:2R'", "K:Esc"), drags on the picture
// ("G:100,500,300,500", in thousandths of its size), pastes ("P3"), "Undo", "Redo", "RedoY" and the
// step "UndoAll" (see window_driver.cpp).
//
// Text form, as printed for a failure and read back by the replay test:
//   seed=17; R2; D8 D5_2@3 Button1@45q; D5_2!
// Steps are separated by ';' and are clicked one after the other from the idle window. In a
// step the first name is the control clicked; "NAME!" means the step is a playback run to the
// end, after which the puzzle must be solved. Each further "NAME@F" is clicked from the frame
// hook at the F-th animation frame counted from the start of the step; "NAME@Fq" is posted
// at that frame and clicked at the first event processing in which no turn animates (between
// two replayed turns, or once the step's own click has returned).

struct NestedClick {
  int frame = 0;
  std::string control;
  bool queued = false;
};

struct Step {
  std::string control;
  bool expect_solved = false;
  std::vector<NestedClick> nested;  // in the order of their frames
};

struct Script {
  std::uint64_t seed = 0;  // seeds the window's random source, which the scrambles draw from
  std::vector<Step> steps;
};

std::string ToText(const Script& script);
std::optional<Script> ParseScript(std::string_view text);
