#include "app/paint_box.h"

#include <QPainter>

#include "app/qt_canvas.h"

PaintBox::PaintBox(PuzzleState& state, const PictureStyle& style, QWidget* parent)
    : QWidget(parent), state_(state), style_(style) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage PaintBox::Render() {
  QImage image(width(), height(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QtCanvas canvas(image);
  PaintPicture(style_, state_, canvas, width(), height());
  return image;
}

void PaintBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, Render());
}
