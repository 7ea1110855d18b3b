#pragma once

#include "puzzle/colour.h"
#include "render/view.h"

// What the painters draw on: a pen for outlines, a solid brush for fills, and filled, outlined
// polygons of 3 or 4 points.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void SetPen(int width, Colour colour) = 0;
  virtual void SetBrush(Colour colour) = 0;
  virtual void Polygon(const ScreenPoint* points, int count) = 0;
};
