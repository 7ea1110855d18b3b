#pragma once

// The points drawn are those of the view grid (puzzle/view_grid.h).
#include "puzzle/view_grid.h"
#include "raster/screen_point.h"

// Rounds to the nearest integer, halves to the even neighbour.
int RoundHalfEven(double v);

// Pixels per model unit for a drawing surface `height` pixels high and a puzzle's factor;
// `make_even` bumps an odd result up by one.
int ViewScaleFor(int height, int factor, bool make_even);

// Orthographic mapping of turned points to pixels: the model origin lands on (cx, cy), the
// integer halves of the surface's size; z is dropped. The scale is in the surface's pixels: a
// whole number on an ordinary screen, the view scale times the device pixel ratio on a
// high-resolution one.
struct ScreenMap {
  double scale;
  int cx, cy;

  static ScreenMap For(int width, int height, double scale) {
    return {scale, width / 2, height / 2};
  }
  ScreenPoint ToScreen(const TPoint3& p) const;
};

// The device pixels that `logical` pixels span at device pixel ratio `dpr`, rounded as Qt
// rounds a size scaled by it.
int DevicePixels(int logical, double dpr);
