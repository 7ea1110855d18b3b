#pragma once

#include "puzzle/turns.h"

// One scramble phase: every turn is about one axis, in one direction; each turn writes its
// layer's move code once (a turn against the button's direction) or three times (with it).
struct ScrambleRule {
  Axis axis;
  int direction;      // +1 or -1: the sign of the exact quarter turn
  int copies;         // 1 or 3
  int count_choices;  // the number of turns is random(count_choices) + count_min
  int count_min;
};

// The fixed facts the turn engine needs about one puzzle.
struct PuzzleKind {
  int n;              // order: 2, 3 or 4
  int codes_per_row;  // move codes per axis row: 3, or 4 on the 4x4x4
  ScrambleRule scramble[3];
};

inline constexpr PuzzleKind kCube2{
    2, 3, {{Axis::Y, -1, 3, 20, 5}, {Axis::X, -1, 3, 20, 5}, {Axis::Z, +1, 3, 20, 5}}};
inline constexpr PuzzleKind kCube3{
    3, 3, {{Axis::Y, +1, 1, 20, 5}, {Axis::X, +1, 1, 20, 5}, {Axis::Z, +1, 3, 20, 5}}};
inline constexpr PuzzleKind kCube4{
    4, 4, {{Axis::Y, -1, 3, 20, 5}, {Axis::X, -1, 3, 20, 5}, {Axis::Z, +1, 3, 20, 5}}};
// The cylinder turns and scrambles as the 3x3x3 does, with a longer first scramble phase.
inline constexpr PuzzleKind kCylinder{
    3, 3, {{Axis::Y, +1, 1, 30, 10}, {Axis::X, +1, 1, 20, 5}, {Axis::Z, +1, 3, 20, 5}}};
