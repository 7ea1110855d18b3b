#pragma once

#include <QImage>

#include "play/event_pump.h"
#include "play/puzzle_screen.h"
#include "puzzle/state.h"
#include "raster/layer_cache.h"
#include "raster/raster_canvas.h"
#include "render/painter.h"
#include "render/polygon_list.h"
#include "render/view.h"

// Paints every picture into an image of the paint box's size times the device pixel ratio, as
// the window does, but without putting it on screen.
class ImageScreen final : public PuzzleScreen {
 public:
  ImageScreen(PuzzleState& state, const PictureStyle& style, int width, int height,
              double dpr = 1.0)
      : state_(state),
        style_(style),
        width_(width),
        height_(height),
        image_(DevicePixels(width, dpr), DevicePixels(height, dpr), QImage::Format_RGB32) {
    image_.setDevicePixelRatio(dpr);
  }
  void Paint() override;
  QImage& Image() { return image_; }
  // Draws each picture only where its polygons differ from the last one's, as the paint box
  // does on screen during turns.
  void SetIncremental(bool on) { incremental_ = on; }
  void ShowMoveCount(std::int32_t) override {}
  void ShowPlaying(bool) override {}

 private:
  PuzzleState& state_;
  const PictureStyle& style_;
  int width_, height_;  // logical
  QImage image_;
  RasterCanvas::RowExtents extents_;
  bool incremental_ = false;
  PolygonList last_;
  bool last_known_ = false;
  LayerCache layers_;
};

// Draws nothing: for timing the model work alone.
class BlindScreen final : public PuzzleScreen {
 public:
  void Paint() override {}
  void ShowMoveCount(std::int32_t) override {}
  void ShowPlaying(bool) override {}
};

// Goes on at once: the animation unpaced.
class NoPump final : public EventPump {
 public:
  void FrameShown() override {}
  void ProcessPending() override {}
};

// The paint box sizes of the window: 815 x 667, and 774 x 667 for the 4x4x4.
inline int PictureWidth(int n) {
  return n == 4 ? 774 : 815;
}
inline constexpr int kPictureHeight = 667;
