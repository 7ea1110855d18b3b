#pragma once

#include <cstdint>

#include "raster/screen_point.h"

// Whether the first three of a cubie's six faces, as drawn (far first), are certain to lie
// under the last three, pixel for pixel, so that a canvas may leave them out.
//
// `quads[n]` holds the four screen points of the n-th face drawn and `faces[n]` its number
// (1..6, see FaceCorners). True only when all six are strictly convex, the first three face
// away from the viewer and the last three towards, one of each opposite pair on either side.
// Then the near faces tile, around the nearest corner, exactly the outline polygon that the far
// faces tile around the farthest one: every fill pixel of a far face is a fill pixel of a near
// face or lies on a near face's edge, and every outline pixel of a far face is within the pen's
// radius of an edge that a near face outlines too (the pen must be at least 0.71 pixels, half a
// pixel's diagonal, in radius). Anything else (a face seen edge-on, a flattened wedge) is false.
bool FarFacesHidden(const ScreenPoint (&quads)[6][4], const int (&faces)[6]);

// The outline of a cubie's three near faces (its last three drawn), when they tile a convex
// hexagon: strictly convex quads around one shared corner, each sharing an edge with the next,
// going round once. `winding` gets the hexagon's turning sign. Then every pixel of a polygon
// whose points all lie within the hexagon (see Within) is a fill pixel of a near face, or within
// the pen's radius of an edge that a near face outlines (with a pen at least as wide), so the
// near faces hide it.
struct NearOutline {
  static constexpr int kMaxCorners = 12;
  ScreenPoint corners[kMaxCorners];
  int count;
  int winding;
  int x0, y0, x1, y1;  // bounding box
  // Edge m's line as side[m][0] x + side[m][1] y + side[m][2], not negative on the inner side.
  std::int64_t side[kMaxCorners][3];
};
bool NearFacesOutline(const ScreenPoint (&quads)[3][4], NearOutline& outline);
// The same for one to three triangles or quads in general (a wedge's near faces, say): when each
// is strictly convex, no two overlap and their areas add up to that of their hull, they tile the
// hull, and it is their outline.
bool TiledOutline(const ScreenPoint* const* polygons, const int* counts, int n,
                  NearOutline& outline);
// Whether every point lies within the outline or on its edges.
bool Within(const ScreenPoint* points, int count, const NearOutline& outline);
