#pragma once

// A pixel position on a drawing surface: x grows to the right, y downwards.
struct ScreenPoint {
  int x, y;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};
