#pragma once

#include "puzzle/colour.h"
#include "raster/face_tag.h"
#include "raster/screen_point.h"

// What the painters draw on: a pen for outlines, a solid brush for fills, and filled, outlined
// polygons of 3 or 4 points. The pen's width is in the surface's pixels; on a high-resolution
// surface it need not be whole.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void SetPen(double width, Colour colour) = 0;
  virtual void SetBrush(Colour colour) = 0;
  virtual void Polygon(const ScreenPoint* points, int count) = 0;
  // Names the face the next polygon shows (see FaceTag). The painters call it before every
  // face; only a canvas that looks up faces by position needs it.
  virtual void BeginFace(int /*i*/, int /*j*/, int /*k*/, int /*face*/) {}
};
