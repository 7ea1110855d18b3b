#include "app/paint_box.h"

#include <QBackingStore>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "app/startup_trace.h"
#include "render/bounds_canvas.h"

namespace {

// The backing store pixels that the last direct picture went to, and the box that drew it:
// another box (of another puzzle, in the same place) or a new backing store leaves the
// extents of the last picture unknown.
struct DirectTarget {
  const void* bits = nullptr;
  QSize size;
  const QWidget* box = nullptr;
  friend bool operator==(const DirectTarget&, const DirectTarget&) = default;
};
DirectTarget last_direct;

}  // namespace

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
    frame_extents_.clear();
  }
  RenderPicture(style_, state_, frame_, &frame_extents_);
  return frame_;
}

QRect PaintBox::PictureBounds() {
  BoundsCanvas bounds;
  PuzzleState& state = state_;
  const int scale = state.ViewScale;
  PaintPicture(style_, state, bounds, width(), height());
  state.ViewScale = scale;
  if (bounds.Empty()) return {};
  return QRect(QPoint(bounds.left, bounds.top), QPoint(bounds.right, bounds.bottom))
      .intersected(rect());
}

void PaintBox::Paint() {
  // At ratio 1 the bounds are in device pixels already; at others the whole box is repainted.
  if (devicePixelRatioF() != 1.0 || !shown_bounds_) {
    repaint();
    return;
  }
  const QRect dirty = PictureBounds().united(*shown_bounds_);
  if (dirty.isEmpty()) return;
  repainting_changes_ = true;
  repaint(dirty);
  repainting_changes_ = false;
}

bool PaintBox::PaintIntoBackingStore(QPainter& painter) {
  QBackingStore* store = backingStore();
  QPaintEngine* engine = painter.paintEngine();
  if (!store || !engine || engine->paintDevice() != store->paintDevice()) return false;
  QPaintDevice* device = engine->paintDevice();
  if (device->devType() != QInternal::Image) return false;
  auto* image = static_cast<QImage*>(device);
  if (image->format() != QImage::Format_RGB32 &&
      image->format() != QImage::Format_ARGB32_Premultiplied)
    return false;
  // This box's pixels in the image: a translation by whole pixels, at the box's ratio.
  const double dpr = devicePixelRatioF();
  const QTransform t = painter.deviceTransform();
  if (t.type() > QTransform::TxScale || t.m11() != dpr || t.m22() != dpr ||
      t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
    return false;
  const int x = static_cast<int>(t.dx()), y = static_cast<int>(t.dy());
  const int w = DevicePixels(width(), dpr), h = DevicePixels(height(), dpr);
  if (x < 0 || y < 0 || x + w > image->width() || y + h > image->height()) return false;

  const DirectTarget target{image->constBits(), image->size(), this};
  if (!(target == last_direct)) store_extents_.clear();
  last_direct = target;
  const int stride = static_cast<int>(image->bytesPerLine() / 4);
  auto* pixels = reinterpret_cast<std::uint32_t*>(image->bits()) + y * stride + x;
  RasterCanvas canvas(pixels, w, h, stride);
  PaintPicture(style_, state_, canvas, width(), height(), dpr);
  canvas.Finish(ToPixel(colours::kWhite), &store_extents_);
  return true;
}

void PaintBox::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const bool direct = PaintIntoBackingStore(painter);
  if (!direct) {
    Render();
    painter.drawImage(0, 0, frame_);
  }
  // The whole picture was drawn, also beyond the region asked for; the next Paint repaints
  // what differs from it.
  shown_bounds_.reset();
  if (devicePixelRatioF() == 1.0 && (repainting_changes_ || event->rect() == rect())) {
    const RasterCanvas::RowExtents& extents = direct ? store_extents_ : frame_extents_;
    QRect bounds;
    for (int y = 0; 2 * y + 1 < static_cast<int>(extents.size()); ++y) {
      if (extents[2 * y] <= extents[2 * y + 1])
        bounds |= QRect(QPoint(extents[2 * y], y), QPoint(extents[2 * y + 1], y));
    }
    shown_bounds_ = bounds;
  }
  TraceFirstPaint();
}
