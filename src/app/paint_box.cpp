#include "app/paint_box.h"

#include <QPainter>
#include <cmath>

#include "render/raster_canvas.h"

PaintBox::PaintBox(PuzzleState& state, const PictureStyle& style, QWidget* parent)
    : QWidget(parent), state_(state), style_(style) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void RenderPicture(const PictureStyle& style, PuzzleState& state, QImage& image,
                   RasterCanvas::RowExtents* extents) {
  RasterCanvas canvas(reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
                      static_cast<int>(image.bytesPerLine() / 4));
  // The image is DevicePixels(logical, dpr) wide and high; for dpr >= 1 rounding back finds
  // the logical size exactly.
  const double dpr = image.devicePixelRatio();
  PaintPicture(style, state, canvas, static_cast<int>(std::lround(image.width() / dpr)),
               static_cast<int>(std::lround(image.height() / dpr)), dpr);
  canvas.Finish(ToPixel(colours::kWhite), extents);
}

QImage PaintBox::Render() {
  const double dpr = devicePixelRatioF();
  const QSize device(DevicePixels(width(), dpr), DevicePixels(height(), dpr));
  if (frame_.size() != device || frame_.devicePixelRatio() != dpr) {
    frame_ = QImage(device, QImage::Format_RGB32);
    frame_.setDevicePixelRatio(dpr);
    extents_.clear();
  }
  RenderPicture(style_, state_, frame_, &extents_);
  return frame_;
}

void PaintBox::paintEvent(QPaintEvent*) {
  Render();
  QPainter painter(this);
  painter.drawImage(0, 0, frame_);
}
