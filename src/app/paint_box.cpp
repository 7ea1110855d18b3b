#include "app/paint_box.h"

#include <QPainter>

#include "render/raster_canvas.h"

PaintBox::PaintBox(PuzzleState& state, const PictureStyle& style, QWidget* parent)
    : QWidget(parent), state_(state), style_(style) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void RenderPicture(const PictureStyle& style, PuzzleState& state, QImage& image) {
  image.fill(Qt::white);
  RasterCanvas canvas(reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
                      static_cast<int>(image.bytesPerLine() / 4));
  PaintPicture(style, state, canvas, image.width(), image.height());
}

QImage PaintBox::Render() {
  if (frame_.size() != size()) frame_ = QImage(size(), QImage::Format_RGB32);
  RenderPicture(style_, state_, frame_);
  return frame_;
}

void PaintBox::paintEvent(QPaintEvent*) {
  Render();
  QPainter painter(this);
  painter.drawImage(0, 0, frame_);
}
