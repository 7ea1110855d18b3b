#pragma once

#include "puzzle/cubie.h"
#include "puzzle/move.h"
#include "raster/face_tag.h"

// A drag across the picture, in pixels; y grows downwards as on the screen.
struct ScreenDrag {
  double dx, dy;
};

// The quarter turn that moves the face `tag` of the puzzle at rest in `model` the way the
// drag went: the drag picks one of the face's two edge directions, and the layer through the
// face's cubie that carries the face along it turns. The face's orientation is read from the
// corners alone.
Move TurnForFaceDrag(const CubieGrid& model, const FaceTag& tag, ScreenDrag drag);

// The whole-puzzle turn for a drag on the background of an order-n puzzle: about the vertical
// axis for a mostly sideways drag, about the left-right axis for a mostly upright one, so that
// the front face goes the way of the drag.
Move TurnForBackgroundDrag(int n, ScreenDrag drag);
