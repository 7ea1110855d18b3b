#pragma once

#include <vector>

#include "raster/canvas.h"

// A canvas that keeps the polygons of a picture with their pens and brushes, to tell where
// two pictures differ, and to draw the picture again without painting it anew.
class PolygonList final : public Canvas {
 public:
  static constexpr int kMaxPoints = 8;
  struct Shape {
    ScreenPoint points[kMaxPoints];
    int count;
    double pen_width;
    Colour pen, brush;
    FaceTag tag;  // named by BeginFace; the pixels do not depend on it
    // The same pixels: the tags are not compared.
    friend bool operator==(const Shape& a, const Shape& b);
  };
  // An inclusive pixel rectangle; empty when x0 > x1.
  struct Rect {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool Empty() const { return x0 > x1 || y0 > y1; }
  };

  void SetPen(double width, Colour colour) override;
  void SetBrush(Colour colour) override { brush_ = colour; }
  void Polygon(const ScreenPoint* points, int count) override;
  void BeginFace(int i, int j, int k, int face) override { next_tag_ = {i, j, k, face}; }

  // Makes on `canvas` the calls that made this picture.
  void DrawOn(Canvas& canvas) const;

  // Every pixel that a raster canvas draws differently for the two pictures lies in the
  // rectangle returned. A pixel takes the colour of the last polygon that covers it; where
  // the n-th polygon of both pictures is the same for every n, except for some, the pixels
  // that neither picture's differing polygons reach keep their colour.
  static Rect Difference(const PolygonList& a, const PolygonList& b);

  std::vector<Shape> shapes;

 private:
  double pen_width_ = 1;
  Colour pen_ = 0, brush_ = 0;
  FaceTag next_tag_;
};
