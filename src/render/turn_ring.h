#pragma once

#include <vector>

#include "puzzle/cubie.h"
#include "puzzle/move.h"

// One straight stretch of the ring that a turn carries its stickers along, lying on one face of
// the puzzle's surface, in puzzle coordinates. The ring runs round the turn's axis in the
// middle of the turning layers.
struct RingStretch {
  TPoint3 from, to;  // the ring's middle line, the way the turn carries the stickers
  // The way across the ring within the face, for one model unit along the axis: at `from` and
  // `to` along the edge to the face next to it there (at the ring's ends one out of view),
  // unless the ring ends inside the face there; and inside the face.
  TPoint3 from_side, to_side, side;
};

// The part of the ring round the turn's axis, in the middle of its layers, that lies on faces
// the picture shows and where the stickers the turn carries move on the picture the way the
// ring goes: the stretches in the order the stickers pass them. An order-n cube, or with
// `cut_corners` the cylinder (its vertical corner columns wedges, an octagon seen from above).
std::vector<RingStretch> VisibleRing(const Move& move, int n, bool cut_corners);

// Where a direction in puzzle coordinates points on the picture: x to the right, y downwards.
struct ScreenDirection {
  double x, y;
};
ScreenDirection OnPicture(const TPoint3& direction);
