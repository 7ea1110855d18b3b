#pragma once

#include <vector>

#include "puzzle/turns.h"

// What a control of a puzzle panel does.
enum class Role {
  Title,    // bold navy label
  Label,    // plain label
  Counter,  // the turn counter
  Memo,     // the goal text
  Scramble,
  Reset,
  WholeY,  // "waagerecht"
  WholeX,  // "senkrecht"
  Layer,
  Solution,
};

struct ControlLayout {
  Role role;
  const char* name;
  int x, y, width, height;
  const char* caption;  // the memo's lines are separated by '\n'
  Axis axis = Axis::Y;  // layer buttons: the row's axis and the button's layer
  int layer = 0;
};

// The column of controls beside a puzzle's picture; the panel's own names are in its row of
// app/puzzle_table.h.
struct PanelLayout {
  int control_width;
  std::vector<ControlLayout> controls;  // the buttons in their tab order
};

extern const PanelLayout kCube3Panel;
extern const PanelLayout kCube2Panel;
extern const PanelLayout kCube4Panel;
extern const PanelLayout kCylinderPanel;
