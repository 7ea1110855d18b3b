#pragma once

#include <vector>

#include "raster/canvas.h"

// A canvas that keeps every polygon in the order drawn, with the brush it was filled with.
class RecordingCanvas final : public Canvas {
 public:
  struct Shape {
    Colour brush;
    std::vector<ScreenPoint> points;
  };

  void SetPen(double width, Colour colour) override {
    pen_width = width;
    pen_colour = colour;
  }
  void SetBrush(Colour colour) override { brush_ = colour; }
  void Polygon(const ScreenPoint* points, int count) override {
    shapes.push_back({brush_, std::vector<ScreenPoint>(points, points + count)});
  }

  double pen_width = 0;
  Colour pen_colour = 0;
  std::vector<Shape> shapes;

 private:
  Colour brush_ = 0;
};
