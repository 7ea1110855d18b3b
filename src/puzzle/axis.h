#pragma once

// The turn axes, in the order of their button rows' move codes: y codes come first, then x,
// then z.
enum class Axis { Y = 0, X = 1, Z = 2 };

// The direction in which a button turns a layer of this axis: +1 for z, -1 for x and y.
constexpr int ButtonDirection(Axis axis) {
  return axis == Axis::Z ? +1 : -1;
}
