#pragma once

#include <QImage>
#include <QPainter>

#include "render/canvas.h"

// Draws the painters' polygons on a QImage, without antialiasing.
class QtCanvas final : public Canvas {
 public:
  explicit QtCanvas(QImage& image);
  void SetPen(int width, Colour colour) override;
  void SetBrush(Colour colour) override;
  void Polygon(const ScreenPoint* points, int count) override;

 private:
  QPainter painter_;
};
