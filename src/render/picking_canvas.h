#pragma once

#include <array>
#include <optional>
#include <vector>

#include "raster/canvas.h"

// A canvas that keeps every polygon in the order drawn with the face it was tagged with, so
// that the face shown at a pixel can be looked up: the painters draw far to near, and the
// last polygon drawn over a pixel is the one seen there.
class PickingCanvas final : public Canvas {
 public:
  struct Face {
    FaceTag tag;
    std::array<ScreenPoint, 4> points;
    int count;
  };

  void SetPen(double, Colour) override {}
  void SetBrush(Colour) override {}
  void BeginFace(int i, int j, int k, int face) override { tag_ = {i, j, k, face}; }
  void Polygon(const ScreenPoint* points, int count) override;

  // The tag of the last polygon drawn that covers p (its inside or its outline's line);
  // nothing if p shows the background.
  std::optional<FaceTag> FaceAt(ScreenPoint p) const;

  const std::vector<Face>& faces() const { return faces_; }

 private:
  FaceTag tag_;
  std::vector<Face> faces_;
};

// Whether the convex polygon covers p, its edges included. A polygon without area (a face
// seen edge on) covers nothing.
bool Covers(const PickingCanvas::Face& face, ScreenPoint p);
