#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "app/dimmed_pieces.h"
#include "puzzle/state.h"
#include "raster/layer_cache.h"
#include "raster/raster_canvas.h"
#include "render/painter.h"
#include "render/polygon_list.h"
#include "render/turn_arrow.h"

class QPainter;

// Fills the RGB32 image white and draws the puzzle in ViewGrid on it at the image's device
// pixel ratio; sets ViewScale. `extents`, if given, are those the last picture drawn on this
// image left (empty for a new image): only what lies within them is whitened again. With a
// cue, its arrow is drawn over the puzzle.
void RenderPicture(const PictureStyle& style, PuzzleState& state, QImage& image,
                   RasterCanvas::RowExtents* extents = nullptr, const TurnCue* cue = nullptr);

// The picture of one puzzle, drawn at the screen's resolution (on a screen with device pixel
// ratio 2 the picture has twice the box's size in each direction) whenever the window system
// asks and whenever a turn calls Paint.
//
// On screen the picture is drawn straight into the window's backing store, where the last
// picture still is: a turn's frame draws, and flushes to the screen, only the rectangle
// where the polygons of the two pictures differ, and whitens again only what the last one
// covered there. Where the painter does not lead to the backing store (grab, render) the
// picture is drawn off screen and copied.
class PaintBox final : public QWidget {
 public:
  PaintBox(PuzzleState& state, const PictureStyle& style, QWidget* parent);

  // Draws the picture off screen and returns it (its devicePixelRatio is the widget's).
  QImage Render();

  // Shows ViewGrid now: repaints the part of the box where it differs from the picture shown.
  void Paint();

  // Shows the arrow of `cue` over the puzzle, at once, while the puzzle stands as it does now
  // and no turn animates: a turn's frames leave it out, and any change of the puzzle (its
  // ChangeCount) takes it away for good, so set the cue again for the next turn once the puzzle
  // is at rest. std::nullopt takes the arrow away.
  void SetTurnCue(std::optional<TurnCue> cue);
  // Shows the cubies the filter keeps in their colours and the others dimmed, until it is
  // set again; an empty filter shows every cubie in colour.
  void SetPieceFilter(PieceFilter keep);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool PaintIntoBackingStore(QPainter& painter, const QRect& dirty);
  // The cue to draw over the picture now, if any.
  const TurnCue* ShownCue() const;
  // The picture, with the cue shown, at device pixel ratio dpr.
  void Draw(Canvas& canvas, double dpr);

  PuzzleState& state_;
  const PictureStyle& style_;
  // The off-screen picture, kept from paint to paint: a fresh image of this size would cost
  // more to allocate than the whole drawing.
  QImage frame_;
  RasterCanvas::RowExtents frame_extents_;  // of the picture in frame_
  RasterCanvas::RowExtents store_extents_;  // of the picture in the backing store
  // The layers at rest of the turn on screen, drawn once for all its frames.
  LayerCache layers_;
  // The polygons of the picture on screen, in device pixels; unknown (empty) before the
  // first paint and after a paint that Paint did not ask for.
  PolygonList shown_;
  bool shown_known_ = false;
  // Set while Paint repaints: the device pixels where the new picture differs from the
  // shown one; outside them the backing store already holds the new picture.
  std::optional<QRect> changed_;
  PieceFilter keep_;
  std::optional<TurnCue> cue_;
  std::uint64_t cue_change_count_ = 0;  // the puzzle's ChangeCount when the cue was set
};
