#pragma once

#include <vector>

#include "puzzle/move.h"
#include "puzzle/state.h"
#include "raster/canvas.h"
#include "render/painter.h"

// The turn that comes next, shown on the picture by an arrow over the stickers it moves.
struct TurnCue {
  Move move;          // one quarter turn, in layers fixed in space as the picture shows them
  bool half = false;  // a half turn: two quarter turns of `move`; the arrow gets a second head

  friend bool operator==(const TurnCue&, const TurnCue&) = default;
};

// The arrow in the surface's pixels: a band round the turn's axis, in the middle of the
// turning layers, over the faces in view that it crosses, bent over the edges between them,
// with its head where the stickers go.
struct TurnArrow {
  struct Shape {
    ScreenPoint points[4];
    int count;
  };
  std::vector<Shape> band;  // one quadrilateral per face crossed, tail first
  // Triangles, each a corner of its base, its tip, the base's other corner; the one at the
  // arrow's tip last.
  std::vector<Shape> heads;
  // The band's middle line from its tail through its bends to the tip of the head.
  std::vector<ScreenPoint> spine;
};

// The arrow of `cue` on a picture of `style` drawn with `map` (n and the outline from the style).
TurnArrow MakeTurnArrow(const PictureStyle& style, const TurnCue& cue, const ScreenMap& map);

// Draws the arrow untagged, so that no face is taken for it: a white band and heads with a
// black border, the head at the tip outlined on its own over a second head. The widths follow
// `scale`, the map's pixels per model unit.
void DrawTurnArrow(Canvas& canvas, const TurnArrow& arrow, double scale);

// Draws the cue's arrow over a picture that PaintPicture drew with the same arguments.
void PaintTurnCue(const PictureStyle& style, const TurnCue& cue, Canvas& canvas, int width,
                  int height, double dpr = 1.0);
