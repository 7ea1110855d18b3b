#include "app/paint_box.h"

#include <QBackingStore>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "app/startup_trace.h"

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
                   RasterCanvas::RowExtents* extents, const TurnCue* cue) {
  RasterCanvas canvas(reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
                      static_cast<int>(image.bytesPerLine() / 4));
  // The image is DevicePixels(logical, dpr) wide and high; for dpr >= 1 rounding back finds
  // the logical size exactly.
  const double dpr = image.devicePixelRatio();
  const int width = static_cast<int>(std::lround(image.width() / dpr));
  const int height = static_cast<int>(std::lround(image.height() / dpr));
  PaintPicture(style, state, canvas, width, height, dpr);
  if (cue) PaintTurnCue(style, *cue, canvas, width, height, dpr);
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
  const DimmedPieces dimmed(state_.ViewGrid, style_.n, keep_);
  RenderPicture(style_, state_, frame_, &frame_extents_, ShownCue());
  return frame_;
}

const TurnCue* PaintBox::ShownCue() const {
  if (!cue_ || state_.TurnBusy || state_.ChangeCount != cue_change_count_) return nullptr;
  return &*cue_;
}

void PaintBox::Draw(Canvas& canvas, double dpr) {
  {
    const DimmedPieces dimmed(state_.ViewGrid, style_.n, keep_);
    PaintPicture(style_, state_, canvas, width(), height(), dpr);
  }
  if (const TurnCue* cue = ShownCue()) PaintTurnCue(style_, *cue, canvas, width(), height(), dpr);
}

void PaintBox::SetTurnCue(std::optional<TurnCue> cue) {
  cue_ = cue;
  cue_change_count_ = state_.ChangeCount;
  Paint();
}

void PaintBox::SetPieceFilter(PieceFilter keep) {
  if (!keep && !keep_) return;
  keep_ = std::move(keep);
  Paint();
}

void PaintBox::Paint() {
  const double dpr = devicePixelRatioF();
  PolygonList now;
  Draw(now, dpr);
  if (!shown_known_) {
    shown_ = std::move(now);
    shown_known_ = true;
    changed_ = QRect(0, 0, DevicePixels(width(), dpr), DevicePixels(height(), dpr));
    repaint();
    changed_.reset();
    return;
  }
  const PolygonList::Rect d = PolygonList::Difference(shown_, now);
  shown_ = std::move(now);
  if (d.Empty()) return;  // the same picture
  const QRect device(QPoint(d.x0, d.y0), QPoint(d.x1, d.y1));
  // The logical pixels that take in those device pixels.
  const QRect logical(
      QPoint(static_cast<int>(std::floor(d.x0 / dpr)), static_cast<int>(std::floor(d.y0 / dpr))),
      QPoint(static_cast<int>(std::ceil((d.x1 + 1) / dpr)) - 1,
             static_cast<int>(std::ceil((d.y1 + 1) / dpr)) - 1));
  const QRect dirty = logical.intersected(rect());
  if (dirty.isEmpty()) return;
  changed_ = device;
  repaint(dirty);
  changed_.reset();
}

bool PaintBox::PaintIntoBackingStore(QPainter& painter, const QRect& dirty) {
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
  canvas.SetClip(dirty.left(), dirty.top(), dirty.right(), dirty.bottom());
  // Asked for by Paint, the picture's polygons are at hand: no need to paint it again.
  if (changed_) {
    shown_.DrawOn(canvas);
  } else {
    Draw(canvas, dpr);
  }
  canvas.Finish(ToPixel(colours::kWhite), &store_extents_, &layers_);
  return true;
}

void PaintBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Asked for by Paint, only the changed pixels need drawing; asked for by the window system,
  // all of them, and the next Paint repaints the whole box.
  const QRect all(0, 0, DevicePixels(width(), devicePixelRatioF()),
                  DevicePixels(height(), devicePixelRatioF()));
  if (!changed_) shown_known_ = false;
  if (!PaintIntoBackingStore(painter, changed_.value_or(all))) {
    Render();
    painter.drawImage(0, 0, frame_);
  }
  TraceFirstPaint();
}
