#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/axis.h"

// One quarter turn of the adjacent layers first..last about one axis; the layers 1..N are the
// whole puzzle. Layers count from the front, the left and the bottom, as the buttons do.
struct Move {
  Axis axis = Axis::Y;
  int first = 1;
  int last = 1;
  // +1: the way the axis' buttons turn (the turn its move code stands for); -1: the other way.
  int dir = +1;

  friend bool operator==(const Move&, const Move&) = default;
};

constexpr Move LayerMove(Axis axis, int layer, int dir) {
  return {axis, layer, layer, dir};
}
constexpr Move WholeMove(Axis axis, int n, int dir) {
  return {axis, 1, n, dir};
}
constexpr Move Inverse(Move m) {
  m.dir = -m.dir;
  return m;
}
constexpr bool IsWhole(const Move& m, int n) {
  return m.first == 1 && m.last == n;
}
// The sign s of the exact quarter turn s * pi/2 in the axis' turn plane.
constexpr int TurnSign(const Move& m) {
  return ButtonDirection(m.axis) * m.dir;
}

// One step of the undo and redo lists: the quarter turns a user action made, in order, and
// what it did to the books.
struct UndoStep {
  std::vector<Move> moves;
  std::string codes;  // what it put in front of MoveHistory
  std::int32_t count_before = 0;
  std::int32_t count_after = 0;
  bool at_once = false;  // a scramble: undone and redone without animation

  friend bool operator==(const UndoStep&, const UndoStep&) = default;
};
