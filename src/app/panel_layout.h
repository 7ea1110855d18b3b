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

struct ControlSpec {
  Role role;
  const char* name;
  int x, y, width, height;
  const char* caption;  // the memo's lines are separated by '\n'
  Axis axis = Axis::Y;  // layer buttons: the row's axis and the button's layer
  int layer = 0;
};

struct PanelSpec {
  const char* name;
  const char* paint_box;
  const char* control_panel;
  int control_width;
  std::vector<ControlSpec> controls;  // the buttons in their tab order
};

extern const PanelSpec kCube3Panel;
extern const PanelSpec kCube2Panel;
extern const PanelSpec kCube4Panel;
extern const PanelSpec kCylinderPanel;
