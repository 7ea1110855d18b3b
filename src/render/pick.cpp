/*
 * Turns a drag into a move by drawing the resting picture into a PickingCanvas and looking up the
 * face under the press point, which decides between a face turn and a whole-puzzle turn.
 */
#include "render/pick.h"

#include <memory>

#include "render/drag_turn.h"
#include "render/picking_canvas.h"

std::optional<Move> MoveForDrag(const PictureStyle& style, const PuzzleState& state, int width,
                                int height, ScreenPoint from, ScreenPoint to) {
  const int dx = to.x - from.x, dy = to.y - from.y;
  // Squared lengths are compared: 3 across and 4 down give 25, not below 25, so that is a drag.
  if (dx * dx + dy * dy < kMinDragPixels * kMinDragPixels) return std::nullopt;
  const ScreenDrag drag{static_cast<double>(dx), static_cast<double>(dy)};

  // The picture at rest: a turn in progress is not what the drag is read against.
  auto view = std::make_unique<CubieGrid>(state.ModelGrid);
  PrepareView(*view, style.n);
  PickingCanvas canvas;
  style.draw(canvas, *view, style.n, state.SortMode, PictureMap(style, width, height));

  const std::optional<FaceTag> face = canvas.FaceAt(from);
  if (!face) return TurnForBackgroundDrag(style.n, drag);
  if (face->face == 0) return std::nullopt;
  return TurnForFaceDrag(state.ModelGrid, *face, drag);
}
