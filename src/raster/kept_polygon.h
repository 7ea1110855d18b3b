#pragma once

#include <algorithm>
#include <cstdint>

#include "raster/face_tag.h"
#include "raster/screen_point.h"

class RowCover;

// A polygon as the raster canvas keeps it until it draws the picture: its points in surface
// pixels, its round pen and its brush as 32-bit pixels.
struct KeptPolygon {
  static constexpr int kMaxPoints = 8;
  ScreenPoint points[kMaxPoints];
  int count;
  double pen_radius;
  std::uint32_t pen, brush;
  FaceTag tag;          // face 0: none
  bool hidden = false;  // certainly under its cubie's near faces: not drawn
  // Within the outline of a nearer cubie drawn in the same picture: not drawn either. Left out
  // of the comparison, since it depends on the polygons around it, which a layer image drawn
  // once for a turn does not keep.
  bool under_nearer = false;

  // Two polygons draw the same pixels (the tag only names the face).
  friend bool operator==(const KeptPolygon& a, const KeptPolygon& b) {
    return a.count == b.count && a.pen_radius == b.pen_radius && a.pen == b.pen &&
           a.brush == b.brush && a.hidden == b.hidden &&
           std::equal(a.points, a.points + a.count, b.points);
  }
};

// Draws the polygons [begin, end) that are not hidden into the surface of `cover`, on rows
// y0..y1, under what it covers already: each pixel gets the colour of the last polygon over
// it (the outline over the fill), and is written once. The last polygon is drawn first.
void DrawNearestFirst(const KeptPolygon* begin, const KeptPolygon* end, RowCover& cover, int y0,
                      int y1);

// Whether DrawNearestFirst uses its SSE4.1 row code: on x86-64 processors that have SSE4.1,
// unless the environment variable ZEKOR_PLAIN_RASTER is set (to anything but "" or "0"), which
// selects the portable code that other processors run, so that tests cover it here too. Read
// once, at the first call.
bool RasterRowsUseSse41();
