#pragma once

#include <QImage>
#include <QWidget>

#include "puzzle/state.h"
#include "render/painter.h"
#include "render/raster_canvas.h"

// Fills the RGB32 image white and draws the puzzle in ViewGrid on it at the image's device
// pixel ratio; sets ViewScale. `extents`, if given, are those the last picture drawn on this
// image left (empty for a new image): only what lies within them is whitened again.
void RenderPicture(const PictureStyle& style, PuzzleState& state, QImage& image,
                   RasterCanvas::RowExtents* extents = nullptr);

// The picture of one puzzle: draws ViewGrid off screen and shows it in one copy, whenever the
// window system asks and whenever a turn calls Paint. The picture is drawn at the screen's
// resolution: on a screen with device pixel ratio 2 the image has twice the box's size in
// each direction.
class PaintBox final : public QWidget {
 public:
  PaintBox(PuzzleState& state, const PictureStyle& style, QWidget* parent);

  // Draws the picture off screen and returns it (its devicePixelRatio is the widget's).
  QImage Render();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PuzzleState& state_;
  const PictureStyle& style_;
  // The off-screen picture. Kept from paint to paint: a fresh image of this size would cost
  // more to allocate than the whole drawing.
  QImage frame_;
  RasterCanvas::RowExtents extents_;  // of the picture in frame_
};
