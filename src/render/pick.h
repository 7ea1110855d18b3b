#pragma once

#include <optional>

#include "puzzle/move.h"
#include "puzzle/state.h"
#include "render/painter.h"

// A press and release fewer than this many pixels apart is a click, not a drag.
inline constexpr int kMinDragPixels = 5;

// The quarter turn a drag from `from` to `to` on the picture of a width x height surface asks
// for. The picture is that of the puzzle at rest in state.ModelGrid, drawn as PaintPicture
// draws it, with state.SortMode. A drag that starts on a face turns the layer that carries the
// face the way the pointer went; one that starts on the background turns the whole puzzle.
// Nothing for a drag shorter than kMinDragPixels, or one starting on a polygon drawn untagged.
std::optional<Move> MoveForDrag(const PictureStyle& style, const PuzzleState& state, int width,
                                int height, ScreenPoint from, ScreenPoint to);
